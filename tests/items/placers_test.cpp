/*
 * Tests how many items are laid and how room for them is kept, without a running track. Spheres
 * mark taken room, a queue hands out placers one item at a time, a bundle gathers its parts from
 * its own data and its marked children, and a group rule turns chunk lengths into item counts. The
 * group rule keeps state: each call adds to the distance covered, so the order of calls decides
 * the results. Seeded generators make the draws repeat.
 */
#include <cmath>
#include <limits>

#include "core/math/random_generator.h"
#include "items/placers/item_placer.h"
#include "items/placers/item_placer_queue.h"
#include "items/placers/item_placer_random_on_track.h"
#include "items/placers/items_bundle.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

// Two spheres overlap when their centres are nearer than the sum of the radii. With radii 2 and 1
// a distance of 3 is free, while 2.99 collides.
TEST(ItemPlacerSpheresTest, OnlyRealOverlapsCollideAndTheOldestSphereMakesRoom) {
    ItemPlacerSpheresCollection spheres(50);
    spheres.AddSphere({0, 0, 0}, 0.0f);
    spheres.AddSphere({0, 0, 0}, -1.0f);
    EXPECT_TRUE(spheres.Spheres().empty()) << "a sphere without size takes no room";

    spheres.AddSphere({0, 0, 0}, 2.0f);
    EXPECT_FALSE(spheres.CheckSphere({3, 0, 0}, 1.0f)) << "touching is no overlap";
    EXPECT_TRUE(spheres.CheckSphere({2.99f, 0, 0}, 1.0f));

    // The sphere at the origin is the oldest one held, since the two without size were never
    // stored. Fifty more exceed the limit of 50 by one, so just that sphere goes; the last stands
    // at 100 * 50 = 5000.
    for (int i = 1; i <= 50; ++i) {
        spheres.AddSphere({100.0f * static_cast<float>(i), 0, 0}, 1.0f);
    }
    EXPECT_EQ(static_cast<int>(spheres.Spheres().size()), 50);
    EXPECT_FALSE(spheres.CheckSphere({0, 0, 0}, 0.5f)) << "the 51st sphere pushed the first out";
    EXPECT_TRUE(spheres.CheckSphere({5000, 0, 0}, 0.5f));
    spheres.Clear();
    EXPECT_FALSE(spheres.CheckSphere({5000, 0, 0}, 0.5f));
}

class ItemPlacerQueueTest : public EngineTest {};

TEST_F(ItemPlacerQueueTest, EntriesAreTakenFrontToBackAndEmptyAmountsAreDropped) {
    ItemPlacer& a = CreateObject("A").AddComponent<ItemPlacer>();
    ItemPlacer& b = CreateObject("B").AddComponent<ItemPlacer>();
    ItemPlacerQueue queue;
    queue.Add(a, 0);
    queue.Add(b, -3);
    EXPECT_TRUE(queue.IsEmpty());
    queue.Add(a, 2);
    queue.Add(b, 1);
    // An entry is handed out as often as its amount: 2 and 1 give a, a, b, then null once the
    // queue is empty.
    EXPECT_EQ(queue.GetNext(), &a);
    EXPECT_EQ(queue.GetNext(), &a);
    EXPECT_EQ(queue.GetNext(), &b);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.GetNext(), nullptr);
}

using ItemsBundleTest = EngineTest;

TEST_F(ItemsBundleTest, MarkedChildrenJoinTheListedMembersAndCheckPointsWithTheirPoses) {
    const ItemsBundle& bundle = *Spawn(R"({"components": {"ItemsBundle": {
        "items": [{"itemId": "crate"}], "checkPointsBelowFloor": [[0, -1, 0]]}},
      "children": [
        {"position": [2, 0, 3], "rotation": [0, 90, 0], "scale": 2,
         "components": {"ItemBundleReference": {"itemId": "bear", "snapToFloor": true}}},
        {"position": [4, -0.5, 3], "components": {"ItemBundleCheckPointBelowFloor": {}}},
        {"position": [9, 9, 9]}
      ]})")
                                     .GetComponent<ItemsBundle>();
    // The listed crate comes first and the marked bear after it. The third child carries neither
    // marker and adds nothing.
    ASSERT_EQ(bundle.items.size(), 2u);
    const ItemBundleReferenceData& marked = bundle.items[1];
    EXPECT_EQ(marked.itemId, "bear");
    EXPECT_TRUE(marked.snapToFloor);
    EXPECT_EQ(marked.position, Vec3(2, 0, 3));
    EXPECT_EQ(marked.scale, Vec3(2.0f));
    EXPECT_NEAR(Angle(marked.rotation * FORWARD, RIGHT), 0.0f, 0.01f);
    EXPECT_EQ(bundle.checkPointsBelowFloor, (std::vector<Vec3>{{0, -1, 0}, {4, -0.5f, 3}}));
}

TEST(ItemPlacerGroupRuleTest, GroupsFollowTheStartGapAndRoundHalvesToEven) {
    struct Case {
        float length;
        int expected;
    };
    // Once past the start, each chunk's group is its length over 80, halves to even, at most 4.
    for (const Case& c : {Case{100, 1}, Case{120, 2}, Case{200, 2}, Case{280, 4}, Case{1000, 4}, Case{30, 0}}) {
        // A fresh rule for each case, as a call moves chunksDistance on. 120 / 80 = 1.5 rounds to
        // 2, and so does 200 / 80 = 2.5; 1000 / 80 = 12.5 is held at 4.
        ItemPlacerGroupRule rule;
        rule.chunksDistance = 200.0f;
        RandomGenerator rnd;
        rnd.Init(7);
        EXPECT_EQ(rule.GetAmountItemsToCreate(rnd, c.length), c.expected) << c.length << " m";
    }

    ItemPlacerGroupRule rule;
    RandomGenerator rnd;
    rnd.Init(7);
    std::vector<float> groupsAt;  // Where each chunk with a group starts.
    for (int chunk = 0; chunk < 20; ++chunk) {
        // Read before the call, which adds this chunk's length to it.
        const float start = rule.chunksDistance;
        if (rule.GetAmountItemsToCreate(rnd, 50.0f) > 0) {
            groupsAt.push_back(start);
        }
    }
    // Twenty chunks start at 0 to 950 m. With the first group at 200 and the next at most 400
    // further on, two must fit.
    ASSERT_GE(groupsAt.size(), 2u);
    EXPECT_EQ(groupsAt[0], 200.0f) << "nothing in the first 200 m";
    // The gap is drawn from the end of the group's chunk, and only chunks that start past it count.
    EXPECT_GE(groupsAt[1] - groupsAt[0], 250.0f);
    EXPECT_LE(groupsAt[1] - groupsAt[0], 400.0f);
    rule.Reset();
    // The chunk's start counts, not its end: this one reaches past 200 m but starts at 0, so it
    // gets none.
    EXPECT_EQ(rule.GetAmountItemsToCreate(rnd, 300.0f), 0) << "a reset starts the count again";
}

TEST(ItemPlacerGroupRuleTest, ASeparationOfZeroMakesNoGroup) {
    ItemPlacerGroupRule rule;
    rule.averageItemSeparationMeters = 0;
    rule.startingDistanceWithoutItems = 0.0f;
    RandomGenerator rnd;
    rnd.Init(3);
    // The separation divides the length: 100 / 0 would be infinite and 0 / 0 not a number, so zero
    // has to be caught before a count is made.
    EXPECT_EQ(rule.GetAmountItemsToCreate(rnd, 100.0f), 0);
    EXPECT_EQ(rule.GetAmountItemsToCreate(rnd, 0.0f), 0);
}

TEST(ItemPlacerRulesTest, AnIndexDrawStaysBelowTheCount) {
    RandomGenerator rnd;
    rnd.Init(11);
    for (int i = 0; i < 1000; ++i) {
        const int index = ItemPlacerRules::DrawIndex(rnd, 3);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
    }
}

}  // namespace
}  // namespace vallundo
