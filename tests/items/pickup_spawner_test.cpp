#include "items/pickups/pickup_spawner_manager.h"
#include "support/engine_test.h"
#include "track/chunks/track_chunk.h"
#include "track/segments/item_reference.h"

namespace vallundo {
namespace {

class PickupSpawnerTest : public EngineTest {
protected:
    PickupSpawnerTest() {
        chunk.absoluteDistance = 900.0f;
        TrackWaypoint start;
        TrackWaypoint end;
        end.position = {0, 0, 20};
        end.trackDistanceAbsolute = 20.0f;
        end.trackDistanceNormalized = 1.0f;
        chunk.waypoints = {start, end};
    }

    /// A slot so many metres into the chunk.
    ItemReference SlotAt(float metres) const {
        ItemReference slot;
        slot.trackDistance = metres / 20.0f;
        return slot;
    }

    TrackChunk chunk;
};

TEST_F(PickupSpawnerTest, ASlotIsPlacedInWholeMetres) {
    EXPECT_EQ(PickupSpawnerManager::SlotDistance(SlotAt(12.7f), chunk), 912.0f);
}

TEST_F(PickupSpawnerTest, AKindIsDueOnlyFromItsNextDistanceAndThenMovesOn) {
    float next = 913.0f;
    EXPECT_FALSE(PickupSpawnerManager::ShouldCreateTest(SlotAt(12.7f), chunk, next, 100, 200));
    EXPECT_EQ(next, 913.0f) << "a failed test leaves it";
    next = 912.0f;
    EXPECT_TRUE(PickupSpawnerManager::ShouldCreateTest(SlotAt(12.7f), chunk, next, 100, 200));
    EXPECT_GE(next, 1012.0f);
    EXPECT_LE(next, 1112.0f);
}

TEST_F(PickupSpawnerTest, TheResetRollsTheRunsBucksAndBoxesAndSpacesEveryKind) {
    SceneObject& object = Spawn(R"({"name": "Slots", "components": {"PickupSpawnerManager": {
        "BuckProbabilityMatch": 0, "MysteryBoxProbabilityMatch": 1}}})");
    PickupSpawnerManager& slots = *object.GetComponent<PickupSpawnerManager>();
    slots.Reset(1000.0f);
    EXPECT_FALSE(slots.CreateBuck());
    EXPECT_TRUE(slots.CreateMysteryBox());
    EXPECT_EQ(slots.BucksSpawned(), 0);
    EXPECT_GE(slots.NextBuckDistance(), 4000.0f);
    EXPECT_GE(slots.NextShieldDistance(), 5000.0f);
    EXPECT_LE(slots.NextPointsDistance(), 1500.0f);
}

TEST_F(PickupSpawnerTest, WithoutAPlayerEverySlotStaysEmpty) {
    SceneObject& object = Spawn(R"({"name": "Slots", "components": {"PickupSpawnerManager": {}}})");
    PickupSpawnerManager& slots = *object.GetComponent<PickupSpawnerManager>();
    slots.Reset(0.0f);
    EXPECT_EQ(slots.GetNextItemId(SlotAt(10), chunk), "");
}

}  // namespace
}  // namespace vallundo
