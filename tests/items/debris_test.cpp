#include "avatar/ride_fixture.h"
#include "character/effects/particle_system_manager.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "items/item_gore_part.h"
#include "run/layer_constants.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

/// The run's debris, thrown by a smash on the streamed track.
class DebrisTest : public RideFixture {
protected:
    DebrisTest() {
        Spawn(R"({"components": {"ParticleSystemManager": {"trapGorePartContainer": "Debris"}},
                  "children": [{"name": "Debris", "template": "Character/Gore/ItemDebris"}]})");
        Start();
    }

    /// The pieces in flight, with the height of each above the track's surface straight below it; a piece with no
    /// surface below has fallen through.
    std::vector<float> HeightsOfThrownPieces() {
        std::vector<float> heights;
        for (const ItemGorePart* part : FindComponents<ItemGorePart>()) {
            const Vec3 at = part->GetTransform().Position();
            const std::optional<RaycastHit> floor =
                Physics::Raycast({at + UP * 50.0f, DOWN}, 100.0f, LayerConstants::LAYER_CHUNK_MASK);
            heights.push_back(floor ? at.y - floor->Point.y : -1000.0f);
        }
        return heights;
    }
};

TEST_F(DebrisTest, PiecesLandOnTheSnowAndSlideOnWithoutSinking) {
    // Near the start of the track, which lies within reach of the player's place as the effects know it.
    const TrackChunkHitInfo below = track->CurrentPath()->GetChunkBelowInfo({0, 100, 60}, DOWN, FORWARD, 1.0f);
    ASSERT_TRUE(below.chunk);
    const Vec3 smash = below.hitPoint;
    const Vec3 forward = below.hitForward;
    ParticleSystemManager::Instance()->PlayItemDestroyedByAvatarEffect(smash, forward, 12.0f, ItemGoreType::Woody);
    ASSERT_EQ(HeightsOfThrownPieces().size(), 4u) << "the four splinters fly";

    float lowest = 1000.0f;
    for (int step = 0; step < 18; ++step) {
        RunSeconds(0.1);
        for (const float height : HeightsOfThrownPieces()) {
            lowest = std::min(lowest, height);
        }
    }
    EXPECT_GT(lowest, -0.05f) << "nothing sinks into the track";
    const std::vector<float> landed = HeightsOfThrownPieces();
    ASSERT_EQ(landed.size(), 4u) << "in view of no camera, they shrink on";
    for (const float height : landed) {
        EXPECT_LT(height, 1.0f) << "down on the snow";
    }
    for (const ItemGorePart* part : FindComponents<ItemGorePart>()) {
        EXPECT_GT(Dot(part->GetTransform().Position() - smash, forward), 5.0f) << "thrown and slid on downhill";
    }
    RunSeconds(ItemGorePart::FADEOUT_LENGTH);
    EXPECT_TRUE(HeightsOfThrownPieces().empty()) << "shrunk away, they rest in the pool";
}

}  // namespace
}  // namespace vallundo
