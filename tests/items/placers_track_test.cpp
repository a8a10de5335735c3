#include <map>

#include "engine/base/time.h"
#include "items/item.h"
#include "items/item_kinds.h"
#include "items/item_pool.h"
#include "run/level_start_preferences.h"
#include "support/engine_test.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/generators/track_generator.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

/// Rides down the middle of the track at a steady speed.
class PlacerTestRider final : public TrackRider {
public:
    float Flown = 0.0f;

    Vec3 Position() const override { return below.waypoint.position + UP; }
    const TrackChunkHitInfo& ChunkBelow() const override { return below; }
    void MoveTo(Vec3 position, Quat, bool) override {
        below = TrackManager::Instance()->CurrentPath()->GetChunkBelowInfo(position, DOWN, FORWARD, 1.0f);
    }

private:
    void Tick() override {
        if (!below.chunk) {
            return;
        }
        const float step = 40.0f * Time::DeltaTime();
        const TrackChunkHitInfo ahead = TrackManager::Instance()->CurrentPath()->GetChunkAheadInfo(
            below.chunk.get(), below.waypoint.trackDistanceAbsolute, step);
        if (ahead.chunk) {
            below = ahead;
            Flown += step;
        }
    }

    TrackChunkHitInfo below;
};

/// The run's items, placers and track in a scene of their own, in an endless run.
class PlacersOnTrackTest : public EngineTest {
protected:
    PlacersOnTrackTest() {
        LevelStartPreferences::SelectLocation(LocationType::FrozenLane, DifficultyType::Easy);
        Spawn(R"({"template": "Run/RunFlow", "components": {"GameLogic": null}})");
        Spawn(R"({"template": "Run/Track"})");
        RunFrames();
        rider = &CreateObject("Rider").AddComponent<PlacerTestRider>();
        TrackManager& track = *TrackManager::Instance();
        track.Rider = rider.Get();
        ItemPool::Instance()->PreInstantiateFixedItems();
        track.Reset();
        track.CurrentPath()->Generator().SetRandomSeed(21);
        track.CurrentPath()->Generator().Reset(0);
        track.SetupPlayerPosition();
        TakeErrors();
    }

    Ref<PlacerTestRider> rider;
};

TEST_F(PlacersOnTrackTest, BreakablesStandApartOnTheFloorAndComeFromAFixedPool) {
    struct Placed {
        Vec3 position;
        float radius = 0.0f;
    };
    // A pooled item comes back on another chunk: each placement is known by both.
    std::map<std::pair<const Item*, int>, Placed> seen;
    while (rider->Flown < 4000.0f) {
        RunFrames();
        for (const TrackChunkBehavior* behavior : TrackManager::Instance()->CurrentPath()->ChunksAlive()) {
            for (const Item* item : behavior->Items()) {
                const TrackChunk& chunk = *behavior->Chunk();
                const std::pair<const Item*, int> key{item, chunk.id};
                if (dynamic_cast<const ItemBreakable*>(item) == nullptr || seen.contains(key)) {
                    continue;
                }
                ASSERT_TRUE(chunk.HasFloor()) << "never over a gap";
                const TrackChunkHitInfo floor = chunk.CalculateHitInfo(item->GetTransform().Position());
                const float margin = std::max(item->spawnerMinSidewallDistance, 0.2f * floor.waypoint.halfWidth);
                EXPECT_LE(std::abs(floor.pathTangetDistance), floor.waypoint.halfWidth - margin + 0.05f)
                    << "kept off the edges";
                EXPECT_LT(std::abs(floor.pathPlaneDistance), 0.3f) << "on the floor";
                const Placed placed{item->GetTransform().Position(),
                                    item->spanwerCheckRadius * item->GetTransform().LocalScale().x};
                for (const auto& [other, earlier] : seen) {
                    if (other.second >= chunk.id - 1) {
                        EXPECT_GE(Distance(earlier.position, placed.position), earlier.radius + placed.radius - 0.01f)
                            << item->itemId << " overlaps " << other.first->itemId;
                    }
                }
                seen[key] = placed;
            }
        }
    }
    EXPECT_GE(seen.size(), 12u) << "groups along 4 km";
    // Three of each kind are made ahead of the run and no more: passed ones come back.
    int instances = 0;
    for (const Transform* child : ItemPool::Instance()->GetTransform().Children()) {
        instances += child->Object().GetComponent<ItemBreakable>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(instances, 12);
    EXPECT_EQ(LoggedWarnings(), "");
}

}  // namespace
}  // namespace vallundo
