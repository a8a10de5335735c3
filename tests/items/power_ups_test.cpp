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
    for (const Case& c :
         {Case{None, Bird, true}, Case{Jetpack, Snowball, true}, Case{Snowball, Jetpack, true},
          Case{Snowball, Bird, false}, Case{Bird, Snowmobile, false}, Case{Bird, Jetpack, true},
          Case{Snowmobile, Bird, true}, Case{Snowmobile, Snowmobile, true}, Case{Snowmobile, Snowball, false}}) {
        EXPECT_EQ(PowerUpVehicle::CanTake(c.current, c.offered), c.taken)
            << NameOf(c.current) << " offered " << NameOf(c.offered);
    }
}

}  // namespace
}  // namespace vallundo
