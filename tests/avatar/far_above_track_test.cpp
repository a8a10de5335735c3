#include <gtest/gtest.h>

#include "avatar/ride_fixture.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

constexpr float CEILING = 100.0f;  ///< The jetpack's, in metres over the track.
constexpr float STRIDE = 2.0f;     ///< Metres a step, at 100 m a second.

class FarAboveTrackTest : public RideFixture {};

// Over the end of a chunk, high up, the planes of the two chunks' ends lean apart; a rider there must still find the
// track below him, or a spent jetpack at its ceiling would count as a fall into the abyss.
TEST_F(FarAboveTrackTest, ARiderHighOverTheSeamsOfTheTrackStillFindsItBelow) {
    for (const int seed : {7, 21, 99}) {
        SCOPED_TRACE(seed);
        Start(seed);
        Ride(0.5f);
        const TrackPath& path = *track->CurrentPath();
        const TrackChunk* first = path.GetFirstChunk().get();
        const TrackChunkHitInfo start = path.GetChunkAheadInfo(first, 0.0f, 0.0f);
        ASSERT_TRUE(start.chunk);
        const float reach =
            path.GetLastChunk()->absoluteDistance + path.GetLastChunk()->Length() - first->absoluteDistance - 50.0f;
        bool placed = false;
        for (float along = 20.0f; along < reach; along += STRIDE) {
            const TrackChunkHitInfo there = path.GetChunkAheadInfo(first, 0.0f, along);
            ASSERT_TRUE(there.chunk);
            const Vec3 high = there.waypoint.position + UP * CEILING;
            if (!placed) {
                avatar->GetTransform().SetPose(high, there.waypoint.rotation);
                physics->UpdateLastChunkBelowInfo();
                ASSERT_TRUE(physics->lastChunkBelowHitInfo.chunk);
                placed = true;
                continue;
            }
            physics->MoveAvatarSimple(high, there.waypoint.rotation, false);
            ASSERT_TRUE(physics->lastChunkBelowHitInfo.chunk) << along << " m along";
            EXPECT_NEAR(physics->lastChunkBelowHitInfo.pathDistanceAbsolute, there.pathDistanceAbsolute, 40.0f);
            EXPECT_GT(physics->lastChunkBelowHitInfo.pathPlaneDistance, CEILING * 0.8f);
        }
    }
}

}  // namespace
}  // namespace vallundo
