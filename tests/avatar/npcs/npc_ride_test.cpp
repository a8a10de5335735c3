#include <gtest/gtest.h>

#include <cmath>

#include "avatar/avatar_flags.h"
#include "avatar/npcs/npc_avatar.h"
#include "avatar/npcs/npc_avatar_input.h"
#include "avatar/ride_fixture.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "items/item.h"
#include "run/layer_constants.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

/// A rival let go on the run's streamed track, ahead of the fixture's rider, who keeps the track coming.
class NpcRideTest : public RideFixture {
protected:
    NpcAvatar& LetGo(float ahead) {
        SceneObject& made = Spawn(R"({"template": "Character/Npc/Eskimo"})");
        auto& npc = *made.GetComponent<NpcAvatar>();
        npc.Initialize();
        const TrackPath& path = *track->CurrentPath();
        const TrackChunkHitInfo& below = physics->lastChunkBelowHitInfo;
        const TrackChunkHitInfo there =
            path.GetChunkAheadInfo(below.chunk.get(), below.waypoint.trackDistanceAbsolute, ahead);
        made.GetTransform().SetPose(there.waypoint.position + there.waypoint.Normal() * 1.1f, there.waypoint.rotation);
        npc.Reset(true, true);
        return npc;
    }
};

// A wall across his line, with room beside it and above: once it is within his sight he jumps or swerves.
TEST_F(NpcRideTest, ARivalJumpsOrSwervesForAnObstacleInHisLine) {
    for (const int seed : {7, 21, 99, 123}) {
        SCOPED_TRACE(seed);
        Start(seed);
        Ride(0.2f);
        NpcAvatar& npc = LetGo(10.0f);
        auto& input = dynamic_cast<NpcAvatarInput&>(*npc.GetInput());
        Ride(0.3f);
        ASSERT_TRUE(npc.GetPhysics()->lastChunkBelowHitInfo.chunk);
        const float startSide = npc.GetPhysics()->lastChunkBelowHitInfo.pathTangetDistance;
        PlaceBoxAhead(npc, 40.0f, 0.0f, {2.5f, 1.5f, 1.0f});
        bool saw = false;
        bool reacted = false;
        for (int frame = 0; frame < 60 * 1.2 && !(saw && reacted); ++frame) {
            RunFrames();
            saw = saw || input.Blackboard().avoidingObstacle;
            const ActionCode state = npc.GetStateMachine()->GetCurrentState();
            const float side = npc.GetPhysics()->lastChunkBelowHitInfo.pathTangetDistance;
            reacted = reacted || state == ActionCode::JUMPING || std::abs(side - startSide) > 1.0f;
            ASSERT_TRUE(npc.Alive()) << "after " << frame << " frames";
        }
        EXPECT_TRUE(saw);
        EXPECT_TRUE(reacted);
        vallundo::Destroy(&npc.Object());
        RunFrames();
    }
}

// A trigger across his line is in his way only if it harms him or he would bounce off it: a portal's unseen exit
// spans the track, and he rides on through it without a jump or a swerve.
TEST_F(NpcRideTest, OfTheTriggersARivalShiesOnlyFromThoseThatHarmOrStopHim) {
    struct Case {
        const char* name;
        int layer;
        ItemType itemType;
        bool seen;
    };
    for (const Case& c : {Case{"an unseen marker", LayerConstants::LAYER_DEFAULT, ItemType::None, false},
                          Case{"a portal's ring", LayerConstants::LAYER_DEFAULT, ItemType::Portal, false},
                          Case{"a harmful part", LayerConstants::LAYER_DAMAGE, ItemType::None, true},
                          Case{"a trap", LayerConstants::LAYER_DEFAULT, ItemType::Trap, true},
                          Case{"a breakable", LayerConstants::LAYER_DEFAULT, ItemType::Breakable, true}}) {
        SCOPED_TRACE(c.name);
        Start(7);
        Ride(0.2f);
        NpcAvatar& npc = LetGo(10.0f);
        auto& input = dynamic_cast<NpcAvatarInput&>(*npc.GetInput());
        Ride(0.3f);
        SceneObject& box = PlaceBoxAhead(npc, 40.0f, 0.0f, {8.0f, 3.0f, 1.0f});
        box.GetComponent<BoxCollider>()->SetTrigger(true);
        box.SetLayer(c.layer);
        box.AddComponent<Item>().itemType = c.itemType;
        bool saw = false;
        for (int frame = 0; frame < 60 * 1.2 && !saw; ++frame) {
            RunFrames();
            saw = input.Blackboard().avoidingObstacle;
        }
        EXPECT_EQ(saw, c.seen);
        vallundo::Destroy(&npc.Object());
        vallundo::Destroy(&box);
        RunFrames();
    }
}

// Off the track's edge he would fall: near it he is sent back in, and none of his looks leave him out there.
TEST_F(NpcRideTest, ARivalNearTheEdgeRidesBackTowardTheMiddle) {
    Start(21);
    Ride(0.2f);
    NpcAvatar& npc = LetGo(10.0f);
    Ride(0.3f);
    const TrackChunkHitInfo& below = npc.GetPhysics()->lastChunkBelowHitInfo;
    ASSERT_TRUE(below.chunk);
    npc.GetTransform().SetPosition(npc.GetTransform().Position() +
                                   below.waypoint.Tangent() * (below.waypoint.halfWidth * 0.95f));
    npc.GetPhysics()->UpdateLastChunkBelowInfo();
    Ride(2.0f);
    ASSERT_TRUE(npc.Alive());
    EXPECT_LT(std::abs(npc.GetPhysics()->lastChunkBelowHitInfo.pathTangetDistance),
              npc.GetPhysics()->lastChunkBelowHitInfo.waypoint.halfWidth * 0.5f);
}

}  // namespace
}  // namespace vallundo
