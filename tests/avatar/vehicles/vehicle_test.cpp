/*
 * Checks what the Vehicle base class does for its mounts: fuel, damage, the height hold and the
 * distance report. A bare TestMount is docked on an initialized but disabled player, and each test
 * calls the base methods directly and reads the result from the mount or the player's flags.
 */
#include "avatar/vehicles/vehicle.h"
#include "avatar/avatar_flags.h"
#include "avatar/player/player_avatar.h"
#include "core/events/game_events.h"
#include "run/level_start_preferences.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class TestMount final : public Vehicle {
public:
    bool Flies = false;
    int Damaged = 0;

    // No shop item stands behind this mount, so it gets the default tank of 100 units.
    int GetShopItemId() override { return -1; }
    bool CanFly() override { return Flies; }

private:
    void OnVehicleDamaged() override { ++Damaged; }
};

class VehicleTest : public EngineTest {
protected:
    VehicleTest() {
        LevelStartPreferences::SelectLocation(LocationType::FrozenLane, DifficultyType::Easy);
        Spawn(R"({"components": {"GameModeManager": {}}})");
        player = Spawn(R"({"template": "Character/Player_Base"})").GetComponent<PlayerAvatar>();
        player->Initialize();
        player->SetEnabled(false);
        mount = &CreateObject("Mount").AddComponent<TestMount>();
        mount->dockBone = "player";
        // Ten units a second make the sums easy: a full tank of 100 lasts 10 seconds.
        mount->fuelConsumptionRate = 10.0f;
    }

    PlayerAvatar* player = nullptr;
    TestMount* mount = nullptr;
};

TEST_F(VehicleTest, MountingFillsTheTankWhichBurnsDownToNothingAndHasFuelFromOneUnit) {
    player->EquipVehicle(*mount);
    EXPECT_EQ(mount->Fuel(), 100.0f) << "no shop item: the default tank";
    EXPECT_EQ(mount->DamageResistance(), 1);
    EXPECT_EQ(mount->ReaminingFuelTime(), 10.0f);

    mount->SetFuel(7.0f);
    // Half a second burns 5 units: 7 leaves 2, and the next half second stops at 0 instead of -3.
    // With 0.99 left the mount already counts as empty.
    mount->ConsumeFuel(0.5f);
    EXPECT_EQ(mount->Fuel(), 2.0f);
    mount->ConsumeFuel(0.5f);
    EXPECT_EQ(mount->Fuel(), 0.0f);
    mount->SetFuel(0.99f);
    EXPECT_FALSE(mount->HasFuel());
    mount->Refuel();
    EXPECT_TRUE(mount->HasFuel());
}

TEST_F(VehicleTest, DamageStopsAtNoneButIsStillReported) {
    player->EquipVehicle(*mount);
    mount->VehicleDamaged();
    mount->VehicleDamaged();
    EXPECT_EQ(mount->DamageResistance(), 0);
    EXPECT_EQ(mount->Damaged, 2);
}

TEST_F(VehicleTest, OnlyAFlyingMountHoldsTheRidersHeight) {
    // Refused while the mount cannot fly: the same call takes hold once Flies is set.
    mount->LockPositionY(12.0f, 1.0f);
    EXPECT_FALSE(mount->IsLockedPositionY());
    mount->Flies = true;
    mount->LockPositionY(12.0f, 0.5f);
    EXPECT_TRUE(mount->IsLockedPositionY());
    EXPECT_EQ(mount->LockedPositionY(), 12.0f);
    RunSeconds(0.6);
    EXPECT_FALSE(mount->IsLockedPositionY()) << "the hold runs out frame by frame";
}

TEST_F(VehicleTest, EndingARideTwiceReportsItsDistanceOnce) {
    int reports = 0;
    const OnGameEvent count{[&reports](const Referable*, const GameEvent&) { ++reports; }};
    GameEventDispatcher::AddListener(MissionDistanceEvent::VEHICLE_DISTANCE, count);
    player->EquipVehicle(*mount);
    mount->VehicleActivated();
    player->GetFlags()->vehicleDistance = 80.0f;
    // The first call reports the 80 and sets the distance to zero; the second then has nothing to
    // report.
    mount->VehicleDeactivated();
    mount->VehicleDeactivated();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(player->GetFlags()->vehicleDistance, 0.0f);
    // The listener refers to the local counter, so it must be gone before the test returns.
    GameEventDispatcher::RemoveListenerNow(MissionDistanceEvent::VEHICLE_DISTANCE, count);
}

}  // namespace
}  // namespace vallundo
