/*
 * Covers the shared pool of trail segments and the targets that lay them behind a moving
 * character. Each registered target owns a contiguous block of the pool, described by a node with
 * an offset and a size, and uses that block as a ring. The first tests drive the pool directly
 * through addNode, getNextSegment and removeNode; later ones move a target and read the positions
 * of the active segments. The last test rides the real run scene to see the trail vanish and
 * restart.
 */
#include "character/trails/snow_trail_pool.h"

#include <set>

#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "character/effects/player_avatar_effects.h"
#include "character/trails/snow_trail_target.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using testing::HasSubstr;

class SnowTrailTest : public EngineTest {
protected:
    SnowTrailTest() {
        // Six segments are chosen to suit the tests: two blocks of three fill the pool exactly,
        // while two blocks of four need it to grow.
        Spawn(R"({"components": {"SnowTrailPool": {"trailSegmentTemplate": "@Character/Misc/TrailSegment",
                                                   "trailPoolSize": 6}}})");
        pool = SnowTrailPool::Instance();
    }

    SnowTrailTarget& MakeTarget(int ringSize) {
        SceneObject& object = CreateObject("Target");
        // The object stays inactive until maxTrailSize is set, so the component does not come
        // alive with its default ring size.
        object.SetActive(false);
        SnowTrailTarget& target = object.AddComponent<SnowTrailTarget>();
        target.maxTrailSize = ringSize;
        object.SetActive(true);
        return target;
    }

    // Returns null for a target without a block. The pointer leads into the pool's own list, so
    // look the node up again after addNode or removeNode, which may move or drop entries.
    const SnowTrailPool::Node* NodeOf(const SnowTrailTarget& target) const {
        for (const SnowTrailPool::Node& node : pool->Nodes()) {
            if (node.target == &target) {
                return &node;
            }
        }
        return nullptr;
    }

    std::vector<float> ShownSegmentsZ() const {
        std::vector<float> shown;
        for (const Ref<SceneObject>& segment : pool->Segments()) {
            if (segment && segment->ActiveSelf()) {
                shown.push_back(segment->GetTransform().Position().z);
            }
        }
        // Pool order stops following position once a ring wraps, because the newest segment then
        // sits in the slot of the oldest.
        std::ranges::sort(shown);
        return shown;
    }

    SnowTrailPool* pool = nullptr;
};

TEST_F(SnowTrailTest, BlocksFollowEachOtherAndThePoolGrowsByWhatIsMissing) {
    SnowTrailTarget& first = MakeTarget(4);
    SnowTrailTarget& second = MakeTarget(4);
    pool->addNode(first, 4);
    pool->addNode(second, 4);
    pool->addNode(second, 4);
    ASSERT_NE(NodeOf(second), nullptr);
    EXPECT_EQ(NodeOf(first)->poolOffset, 0);
    EXPECT_EQ(NodeOf(second)->poolOffset, 4);
    // The second block covers slots 4 to 7, so the pool grows from 6 to 8 and not by a whole
    // further block.
    EXPECT_EQ(pool->PoolSize(), 8);
    EXPECT_EQ(pool->Nodes().size(), 2u) << "a second request changes nothing";
}

TEST_F(SnowTrailTest, TheRingReusesItsOldestSegment) {
    SnowTrailTarget& target = MakeTarget(5);
    pool->addNode(target, 5);
    std::vector<SceneObject*> laid;
    for (int i = 0; i < 6; ++i) {
        // Six requests go to a ring of five: slots 0 to 4 are handed out first, and the sixth
        // request returns to slot 0.
        laid.push_back(pool->getNextSegment(target));
    }
    EXPECT_EQ(laid[5], laid[0]);
    EXPECT_EQ(std::set<SceneObject*>(laid.begin(), laid.end()).size(), 5u);
    EXPECT_TRUE(laid[0]->ActiveSelf());
}

TEST_F(SnowTrailTest, AGivenBackBlockIsFilledByTheLastOneWhoseTrailStaysInView) {
    SnowTrailTarget& first = MakeTarget(3);
    SnowTrailTarget& second = MakeTarget(3);
    pool->addNode(first, 3);
    pool->addNode(second, 3);
    SceneObject* firstLaid = pool->getNextSegment(first);
    SceneObject* secondLaid = pool->getNextSegment(second);

    // The first block covers slots 0 to 2 and the second 3 to 5. Removing the first leaves a gap
    // at the front, which the pool closes so that free slots stay together at the end.
    pool->removeNode(first);
    EXPECT_EQ(NodeOf(first), nullptr);
    EXPECT_FALSE(firstLaid->ActiveSelf()) << "the removed trail disappears";
    ASSERT_NE(NodeOf(second), nullptr);
    EXPECT_EQ(NodeOf(second)->poolOffset, 0) << "the last block moved into the gap";
    EXPECT_TRUE(secondLaid->ActiveSelf()) << "the moved trail keeps what it laid";
    // The ring's position has to move along with the block. If it restarted at slot 0, the next
    // request would take back the segment just laid.
    EXPECT_NE(pool->getNextSegment(second), secondLaid) << "and goes on from where it was";
    // The set drops duplicates, so it comes out smaller than the pool if the move copied segments
    // into the gap instead of exchanging them.
    std::set<const SceneObject*> distinct;
    for (const Ref<SceneObject>& segment : pool->Segments()) {
        distinct.insert(segment.Get());
    }
    EXPECT_EQ(distinct.size(), pool->Segments().size()) << "no segment in two places";

    SnowTrailTarget& third = MakeTarget(3);
    pool->addNode(third, 3);
    // Slots 3 to 5 became free when the second block moved to the front, so the third fits without
    // growth.
    EXPECT_EQ(NodeOf(third)->poolOffset, 3);
    EXPECT_EQ(pool->PoolSize(), 6);
}

TEST_F(SnowTrailTest, ADestroyedTargetGivesItsBlockBack) {
    SnowTrailTarget& target = MakeTarget(4);
    RunFrames(1);
    pool->addNode(target, 4);
    SceneObject* laid = pool->getNextSegment(target);
    // Nothing calls removeNode here: destroying the object alone has to release the block and hide
    // its segments.
    DestroyImmediate(&target.Object());
    EXPECT_TRUE(pool->Nodes().empty());
    EXPECT_FALSE(laid->ActiveSelf());

    // This target was never given to addNode, so the request has no block to draw from and must
    // report that instead of returning another target's segment.
    SnowTrailTarget& stranger = MakeTarget(4);
    EXPECT_EQ(pool->getNextSegment(stranger), nullptr);
    EXPECT_THAT(TakeErrors(), HasSubstr("Trying to get nonexistant key from snow trail map"));
}

TEST_F(SnowTrailTest, SegmentsAreLaidOneLengthApartAndTheRingWrapsAround) {
    SnowTrailTarget& target = MakeTarget(5);
    RunFrames(1);
    // The positions expected below are multiples of this length, so a different mesh would
    // invalidate them all.
    ASSERT_FLOAT_EQ(pool->getMeshLength(), 2.0f);
    pool->addNode(target, 5);

    // From the origin to 10 along z: the groove begins one trail offset behind the target.
    target.GetTransform().SetPosition({0, 0, 10});
    target.UpdateTrailSegments(DOWN);
    EXPECT_THAT(ShownSegmentsZ(), testing::Pointwise(testing::FloatEq(), std::vector<float>{2, 4, 6, 8}));
    // The tail shows before the ring is full, behind the oldest segment by what is left before the head.
    ASSERT_NE(target.TailPiece(), nullptr);
    EXPECT_TRUE(target.TailPiece()->ActiveSelf());
    // The newest segment is at 8 and the head one unit further on, at 9. The tail stands the same
    // unit behind the oldest segment: 2 - 1 = 1.
    EXPECT_FLOAT_EQ(target.TailPiece()->GetTransform().Position().z, 1.0f);

    // Three more: the fifth fills the ring and the sixth takes the oldest.
    target.GetTransform().SetPosition({0, 0, 16});
    target.UpdateTrailSegments(DOWN);
    // The segment at 10 takes the free fifth slot, then those at 12 and 14 take over the ones that
    // lay at 2 and 4. The oldest left is at 6, which puts the tail at 6 - 1 = 5.
    EXPECT_THAT(ShownSegmentsZ(), testing::Pointwise(testing::FloatEq(), std::vector<float>{6, 8, 10, 12, 14}));
    EXPECT_FLOAT_EQ(target.TailPiece()->GetTransform().Position().z, 5.0f);
}

/// The run scene, with the player's own groove.
class SnowTrailInRunTest : public EngineTest {};

TEST_F(SnowTrailInRunTest, ATargetBackNearThePlayerStartsAfreshAsOnTouchingDown) {
    WriteAsset("Run/Introduction.json", R"({"name": "Introduction", "active": false})");
    ASSERT_TRUE(Scenes::LoadNow("InGame"));
    RunSeconds(2.0);
    TakeErrors();  // Loaded straight, the scene has no game mode, which the track reports.
    PlayerAvatar* player = CharHelper::GetAvatar();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->fxContainer);
    Transform* trail = player->fxContainer->GetTransform().Find("Trail");
    ASSERT_NE(trail, nullptr);
    SnowTrailTarget& target = *trail->Object().GetComponent<SnowTrailTarget>();
    const SnowTrailPool& pool = *SnowTrailPool::Instance();
    // Counts active segments in this target's block only. The target check sits in the loop
    // condition, so the blocks of other nodes are passed over, and without a node the count is 0.
    const auto shownOfTarget = [&] {
        int shown = 0;
        for (const SnowTrailPool::Node& node : pool.Nodes()) {
            for (int i = 0; node.target == &target && i < node.size; ++i) {
                shown += pool.Segments()[node.poolOffset + i]->ActiveSelf() ? 1 : 0;
            }
        }
        return shown;
    };
    ASSERT_GT(shownOfTarget(), 0) << "riding, he lays his groove";

    // Out of reach for a second while he rides on, then near again: nothing is laid from where he was last near.
    const float reach = target.enableOnDistance;
    // A reach of zero puts the target out of range without moving it or the player. The old value
    // is kept because the scene's own setting has to come back afterwards.
    target.enableOnDistance = 0.0f;
    RunSeconds(1.0);
    EXPECT_EQ(shownOfTarget(), 0);
    target.enableOnDistance = reach;
    RunFrames();
    // Had the target kept its last position from before the pause, it would now fill the whole
    // second's ride with segments at once.
    EXPECT_EQ(shownOfTarget(), 0);
    RunSeconds(0.5);
    EXPECT_GT(shownOfTarget(), 0);
}

}  // namespace
}  // namespace vallundo
