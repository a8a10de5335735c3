/*
 * Checks where pickup slots fall, when a kind of pickup is due and whether the shine reaches the
 * pickups' materials. The distance tests call static functions on a chunk built by hand, so their
 * results can be worked out on paper. The tests of a whole manager spawn one and call Reset()
 * before they ask it anything. The shine test loads the real templates and moves the shine on with
 * Step(), not with the clock.
 */
#include "items/pickups/pickup_spawner_manager.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "support/engine_test.h"
#include "track/chunks/track_chunk.h"
#include "track/segments/item_reference.h"

namespace vallundo {
namespace {

class PickupSpawnerTest : public EngineTest {
protected:
    PickupSpawnerTest() {
        // The chunk begins 900 m into the track, and its end waypoint ties the normalized distance
        // 1 to 20 m.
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
        // A slot keeps its place as a share of the chunk, so the divisor must match the 20 m of
        // the end waypoint: 12.7 m becomes 0.635.
        ItemReference slot;
        slot.trackDistance = metres / 20.0f;
        return slot;
    }

    TrackChunk chunk;
};

TEST_F(PickupSpawnerTest, ASlotIsPlacedInWholeMetres) {
    // 900 + 0.635 * 20 is 912.7. The fraction is dropped, where rounding would give 913.
    EXPECT_EQ(PickupSpawnerManager::SlotDistance(SlotAt(12.7f), chunk), 912.0f);
}

TEST_F(PickupSpawnerTest, AKindIsDueOnlyFromItsNextDistanceAndThenMovesOn) {
    float next = 913.0f;
    EXPECT_FALSE(PickupSpawnerManager::ShouldCreateTest(SlotAt(12.7f), chunk, next, 100, 200));
    EXPECT_EQ(next, 913.0f) << "a failed test leaves it";
    // Equality is enough: a slot at 912 is due when the next distance is 912, but not at 913.
    // Success then moves the caller's variable on by 100 to 200, to between 1012 and 1112.
    next = 912.0f;
    EXPECT_TRUE(PickupSpawnerManager::ShouldCreateTest(SlotAt(12.7f), chunk, next, 100, 200));
    EXPECT_GE(next, 1012.0f);
    EXPECT_LE(next, 1112.0f);
}

TEST_F(PickupSpawnerTest, TheResetRollsTheRunsBucksAndBoxesAndSpacesEveryKind) {
    // Probabilities of 0 and 1 make both rolls certain, whatever the random numbers are.
    SceneObject& object = Spawn(R"({"name": "Slots", "components": {"PickupSpawnerManager": {
        "BuckProbabilityMatch": 0, "MysteryBoxProbabilityMatch": 1}}})");
    PickupSpawnerManager& slots = *object.GetComponent<PickupSpawnerManager>();
    slots.Reset(1000.0f);
    EXPECT_FALSE(slots.CreateBuck());
    EXPECT_TRUE(slots.CreateMysteryBox());
    EXPECT_EQ(slots.BucksSpawned(), 0);
    // Seen from the reset at 1000, bucks wait at least 3000 more and shields at least 4000, while
    // points are due within 500.
    EXPECT_GE(slots.NextBuckDistance(), 4000.0f);
    EXPECT_GE(slots.NextShieldDistance(), 5000.0f);
    EXPECT_LE(slots.NextPointsDistance(), 1500.0f);
}

TEST_F(PickupSpawnerTest, WithoutAPlayerEverySlotStaysEmpty) {
    SceneObject& object = Spawn(R"({"name": "Slots", "components": {"PickupSpawnerManager": {}}})");
    PickupSpawnerManager& slots = *object.GetComponent<PickupSpawnerManager>();
    slots.Reset(0.0f);
    // The slot lies at 910 m in a run reset at 0, and no avatar was spawned.
    EXPECT_EQ(slots.GetNextItemId(SlotAt(10), chunk), "");
}

/// The run's own shine, with what its file names, over the pickups that the track hands out.
TEST_F(PickupSpawnerTest, TheRunsShineSweepsOverEveryPickup) {
    PickupManager& shine = *Spawn(R"({"template": "Run/Weather"})").GetComponent<PickupManager>();
    ASSERT_FALSE(shine.pickupMaterials.empty());
    for (const char* pickup : {"skully", "buck", "mysterybox", "shield", "life", "treasure"}) {
        SceneObject& item = Spawn(fmt::format(R"({{"template": "Items/Pickups/{}"}})", pickup));
        const std::vector<MeshRenderer*> renderers = item.GetComponentsInChildren<MeshRenderer>();
        ASSERT_FALSE(renderers.empty()) << pickup;
        for (const MeshRenderer* renderer : renderers) {
            // The pointers are compared, because the shine writes into these very materials and a
            // renderer with an equal copy would stay dark. A count of exactly one also rules out a
            // material listed twice.
            EXPECT_TRUE(std::ranges::count(shine.pickupMaterials, renderer->SharedMaterial()) == 1)
                << pickup << " is drawn with a material that the shine does not reach";
        }
    }
    for (const std::shared_ptr<Material>& material : shine.pickupMaterials) {
        // A material can hold both values while its shader ignores them, so the define is checked
        // as well.
        EXPECT_TRUE(material->HasProperty("_ShineValue") && material->HasProperty("_ShineTex"));
        const std::vector<std::string>& defines = material->GetShader()->GetSettings().Defines;
        EXPECT_TRUE(std::ranges::count(defines, "SWEEP") == 1) << "its shader draws no band";
    }

    shine.StartShine();
    shine.Step(0.05f);
    for (const std::shared_ptr<Material>& material : shine.pickupMaterials) {
        EXPECT_NEAR(material->GetFloat("_ShineValue"), 1.0f, 1e-4f) << "the curve's peak halfway through";
        EXPECT_NEAR(material->TextureOffset("_ShineTex").x, 0.5f, 1e-4f);
    }
    // If 0.05 s is halfway, a sweep takes 0.1 s, and 0.05 + 0.06 = 0.11 s is just past its end.
    shine.Step(0.06f);
    EXPECT_FALSE(shine.Shining());
    EXPECT_EQ(shine.pickupMaterials[0]->GetFloat("_ShineValue"), 0.0f) << "it ends dark";
}

}  // namespace
}  // namespace vallundo
