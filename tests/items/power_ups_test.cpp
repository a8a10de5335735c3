/*
 * Checks two item rules as plain functions, from tables of inputs and results, with no scene. One
 * decides whether a rider may change vehicles, the other which id a random draw picks.
 */
#include "items/air/item_spawner.h"
#include "items/powerups/power_up.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

TEST(PowerUpVehicleTest, ARiderSwapsOnlyToWhatHisMountAllows) {
    using enum VehicleType;
    struct Case {
        VehicleType current;
        VehicleType offered;
        bool taken;
    };
    // The direction matters: a snowmobile gives way to a bird, but a bird doesn't to a snowmobile.
    for (const Case& c :
         {Case{None, Bird, true}, Case{Jetpack, Snowball, true}, Case{Snowball, Jetpack, true},
          Case{Snowball, Bird, false}, Case{Bird, Snowmobile, false}, Case{Bird, Jetpack, true},
          Case{Snowmobile, Bird, true}, Case{Snowmobile, Snowmobile, true}, Case{Snowmobile, Snowball, false}}) {
        EXPECT_EQ(PowerUpVehicle::CanTake(c.current, c.offered), c.taken)
            << NameOf(c.current) << " offered " << NameOf(c.offered);
    }
}

TEST(ItemSpawnerTest, ADrawWalksTheSharesAndTheLastIdTakesWhatIsLeft) {
    const std::vector<ItemSpawnerProbability> halves{{"skully", 0.5f}, {"buck", 0.5f}};
    const std::vector<ItemSpawnerProbability> short_{{"skully", 0.3f}, {"buck", 0.2f}};
    struct Case {
        const std::vector<ItemSpawnerProbability>* list;
        float draw;
        std::string expected;
    };
    const std::vector<ItemSpawnerProbability> none;
    for (const Case& c : {Case{&halves, 0.0f, "skully"}, Case{&halves, 0.49f, "skully"}, Case{&halves, 0.5f, "buck"},
                          Case{&halves, 1.0f, "buck"}, Case{&short_, 0.9f, "buck"}, Case{&none, 0.2f, ""}}) {
        // Shares add up along the list, and a draw equal to a sum belongs to the next id: 0.49
        // gives skully, 0.5 buck. A draw of 0.9 lies beyond 0.3 + 0.2, so the last id takes it.
        EXPECT_EQ(ItemSpawner::GetNextItemId(*c.list, c.draw), c.expected) << c.draw;
    }
}

}  // namespace
}  // namespace vallundo
