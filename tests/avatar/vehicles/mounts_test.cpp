/*
 * Puts the player on snowmobiles, snowballs, jetpacks and birds and checks how each is made,
 * fuelled, damaged, dropped and finally removed. The fixture builds an initialized player in a
 * chosen level, and a test adds the vehicle factory when it needs mounts made from templates. Most
 * tests then equip a mount, call its methods or let time run, and read back its state. Where a
 * mount is expected to vanish, the test holds it by Ref, which turns false once the object is
 * gone.
 */
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "avatar/vehicles/vehicle_bird.h"
#include "avatar/vehicles/vehicle_factory.h"
#include "avatar/vehicles/vehicle_jetpack.h"
#include "avatar/vehicles/vehicle_jetpack_bomb.h"
#include "avatar/vehicles/vehicle_marker.h"
#include "avatar/vehicles/vehicle_snowball.h"
#include "avatar/vehicles/vehicle_snowmobile.h"
#include "character/character_customization.h"
#include "character/effects/particle_system_manager.h"
#include "character/material_instance_pool.h"
#include "character/quality_manager.h"
#include "core/events/game_events.h"
#include "engine/animation/animation_clip.h"
#include "engine/base/time.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/platform/stored_prefs.h"
#include "engine/render/renderer.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "run/level_start_preferences.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class MountsTest : public EngineTest {
protected:
    MountsTest() {
        // The location is chosen before the game mode manager and the player are spawned, so both
        // come up in a level already settled.
        LevelStartPreferences::SelectLocation(LocationType::FrozenLane, DifficultyType::Easy);
        Spawn(R"({"components": {"GameModeManager": {}}})");
        player = Spawn(R"({"template": "Character/Player_Base"})").GetComponent<PlayerAvatar>();
        player->Initialize();
        // Disabled once initialized, so that the mounts are driven by the tests' own calls.
        player->SetEnabled(false);
    }

    // Kept out of the constructor because one test must equip a mount while there is no factory.
    void AddFactory() { Spawn(R"({"template": "Run/Vehicles"})"); }

    PlayerAvatar* player = nullptr;
};

TEST_F(MountsTest, WithoutAFactoryOrATemplateNothingIsDockedAndNothingCrashes) {
    EXPECT_EQ(player->EquipVehicle(VehicleType::Snowmobile), nullptr);
    EXPECT_EQ(player->GetVehicle(), nullptr);

    AddFactory();
    // The alias alone does not rebuild anything here; ReloadVehicles follows so that the new name
    // is looked up before the ball is equipped.
    VehicleFactory::Instance()->SetVehicleAliasSkinId(VehicleType::Snowball, "Missing");
    VehicleFactory::Instance()->ReloadVehicles();
    // The missing one falls back to the default template.
    EXPECT_NE(player->EquipVehicle(VehicleType::Snowball), nullptr);
}

TEST_F(MountsTest, EquippingATypeMakesOneOnceAndThenRefuelsIt) {
    AddFactory();
    Vehicle* first = player->EquipVehicle(VehicleType::Snowmobile);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(player->ActiveVehicleType(), VehicleType::Snowmobile);
    // Drained below the maximum first, or the refuel by the second EquipVehicle could not be seen.
    first->SetFuel(3.0f);
    EXPECT_EQ(player->EquipVehicle(VehicleType::Snowmobile), first);
    EXPECT_EQ(first->Fuel(), first->MaxFuel());

    // A jetpack goes in its own slot, beside the snowmobile.
    Vehicle* jetpack = player->EquipVehicle(VehicleType::Jetpack);
    ASSERT_NE(jetpack, nullptr);
    EXPECT_EQ(player->GetVehicleJetpack(), jetpack);
    EXPECT_EQ(player->GetVehicle(), first);
}

TEST_F(MountsTest, AnAvatarWithGearOfItsOwnRidesItAndThePlayerRidesHisChoice) {
    AddFactory();
    auto ghostGear = std::make_shared<CharacterCustomization>();
    ghostGear->snowmobileTemplate = Templates::Find("Character/Snowmobile/HotRod");
    ASSERT_NE(ghostGear->snowmobileTemplate, nullptr);
    player->characterCustomization = ghostGear;
    const Vehicle* ridden = player->EquipVehicle(VehicleType::Snowmobile);
    ASSERT_NE(ridden, nullptr);
    EXPECT_EQ(ridden->Object().Name(), "HotRod");
    // The first mount has to go before the gear changes: equipping a type already ridden hands
    // back the same vehicle, and the HotRod would stay.
    player->UnequipVehicle();

    player->characterCustomization = nullptr;
    ridden = player->EquipVehicle(VehicleType::Snowmobile);
    ASSERT_NE(ridden, nullptr);
    EXPECT_EQ(ridden->Object().Name(), "BasicSnowmobile");
}

TEST_F(MountsTest, ADroppedJetpackFallsLooseAndExplodesAfterItsTime) {
    AddFactory();
    auto* jetpack = dynamic_cast<VehicleJetpack*>(player->EquipVehicle(VehicleType::Jetpack));
    ASSERT_NE(jetpack, nullptr);
    // Taken while the jetpack is still held, because the raw pointer cannot tell whether the
    // object still exists. The jetpack must last 4.5 seconds after the drop and be gone by 5.5.
    const Ref<VehicleJetpack> held = jetpack;
    player->UnequipJetpack();
    EXPECT_TRUE(held->IsDropped());
    EXPECT_EQ(held->GetTransform().Parent(), nullptr);
    RunSeconds(4.5);
    EXPECT_TRUE(held);
    RunSeconds(1.0);
    EXPECT_FALSE(held);
}

TEST_F(MountsTest, SnowmobileSideImpactsCostFuelUnlessNitroIsLeftAndABrokenOneGoesAtOnce) {
    AddFactory();
    auto* snowmobile = dynamic_cast<VehicleSnowmobile*>(player->EquipVehicle(VehicleType::Snowmobile));
    ASSERT_NE(snowmobile, nullptr);
    // An impact costs one unit: 0.5 becomes -0.5. With nitro left the second impact costs nothing,
    // so the fuel stays at -0.5.
    snowmobile->SetFuel(0.5f);
    snowmobile->VehicleSideImpact();
    EXPECT_EQ(snowmobile->Fuel(), -0.5f) << "no lower bound";
    player->GetFlags()->nitroFuel = 10.0f;
    snowmobile->VehicleSideImpact();
    EXPECT_EQ(snowmobile->Fuel(), -0.5f);

    // Broken, without tracks to reset: it is removed at once, not dropped.
    snowmobile->tracksMaterial = nullptr;
    snowmobile->VehicleDamaged();
    const Ref<VehicleSnowmobile> held = snowmobile;
    player->UnequipVehicle();
    // The removal shows only after a frame has run, so the Ref is checked after one frame rather
    // than right after UnequipVehicle.
    RunFrames(1);
    EXPECT_FALSE(held);
}

TEST_F(MountsTest, ASnowmobileScrollsItsOwnTracksAndDroppedWholeRollsOnThenTakesItsSmokeWithIt) {
    // The smoke of a dropped mount is shown at the standard quality.
    StoredPrefs::SetInt("Quality", 1);
    QualityManager::ReloadQuality();
    AddFactory();
    Spawn(R"({"template": "Run/Characters"})");
    auto* snowmobile = dynamic_cast<VehicleSnowmobile*>(player->EquipVehicle(VehicleType::Snowmobile));
    ASSERT_NE(snowmobile, nullptr);
    ASSERT_NE(snowmobile->tracksMaterial, nullptr);
    // Scrolling writes to the material, so the snowmobile needs an instance of its own; on a
    // shared one, the tracks of others would move too. The renderer must show that same instance,
    // or the scrolling would not be seen.
    EXPECT_TRUE(MaterialInstancePool::Instance()->MaterialIsInstance(snowmobile->tracksMaterial));
    const Transform* tracks = snowmobile->GetTransform().FindDeep("Tracks");
    ASSERT_NE(tracks, nullptr);
    EXPECT_EQ(tracks->Object().GetComponent<Renderer>()->SharedMaterial(), snowmobile->tracksMaterial);

    // Spraying snow as on the floor; dropped, it sprays no more.
    ASSERT_TRUE(snowmobile->fxContainer);
    snowmobile->fxContainer->SetActive(true);
    const Ref<VehicleSnowmobile> held = snowmobile;
    player->UnequipVehicle();
    ASSERT_TRUE(held->IsDropped());
    EXPECT_FALSE(held->fxContainer->ActiveSelf());
    // The smoke belongs to the manager, not to the mount, so it would outlive the snowmobile.
    // Hence the check at the end that it stopped when the mount went.
    const ParticleSystem& smoke = *ParticleSystemManager::Instance()->vehicleSmoke;
    RunFrames(2);
    EXPECT_TRUE(smoke.IsPlaying());
    // A reference into the dropped snowmobile, good only while that exists. It is last read before
    // the long run in which the mount is removed.
    const Transform& wheel = *held->wheels.front();
    const Vec3 before = wheel.LocalEulerAngles();
    RunFrames(10);
    EXPECT_NE(wheel.LocalEulerAngles(), before) << "the wheels of a dropped snowmobile turn on";
    RunSeconds(5.5);
    EXPECT_FALSE(held);
    EXPECT_FALSE(smoke.IsPlaying());
    // The stored quality outlasts the test body, so the key is deleted and the quality read again
    // for the tests that follow.
    StoredPrefs::DeleteKey("Quality");
    QualityManager::ReloadQuality();
}

TEST_F(MountsTest, TheSnowballGrowsThenShrinksThroughItsLastSecondOfFuel) {
    AddFactory();
    auto* snowball = dynamic_cast<VehicleSnowball*>(player->EquipVehicle(VehicleType::Snowball));
    ASSERT_NE(snowball, nullptr);
    EXPECT_TRUE(snowball->trailTarget) << "the groove in the snow goes with the ball";
    EXPECT_FLOAT_EQ(snowball->GetTransform().LocalScale().y, snowball->startScale);
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        // Growth cannot come from the argument, which is zero; thirty frames with a call after
        // each bring the ball from startScale to full size.
        snowball->UpdateSnowball(0.0f);
    }
    EXPECT_FLOAT_EQ(snowball->GetTransform().LocalScale().y, 1.0f);

    struct Case {
        float secondsLeft;
        float scale;
    };
    // Fuel is set as seconds times the burn rate, so each case names the time left. The scale runs
    // from 1.0 at one second down to 0.2 at none: half a second gives 0.2 + 0.8 * 0.5 = 0.6.
    for (const Case c : {Case{0.5f, 0.6f}, Case{0.0f, 0.2f}}) {
        snowball->SetFuel(c.secondsLeft * snowball->fuelConsumptionRate);
        snowball->UpdateSnowball(0.0f);
        EXPECT_NEAR(snowball->GetTransform().LocalScale().y, c.scale, 1e-5f) << c.secondsLeft;
    }
}

TEST_F(MountsTest, BombLightsBlinkFasterAndStayRedAtTheEnd) {
    SceneObject& bombObject = CreateObject("Bomb");
    auto& bomb = bombObject.AddComponent<VehicleJetpackBomb>();
    // Built by hand and not from a template, so the bone to dock on is named before the bomb is
    // equipped.
    bomb.dockBone = "player";
    player->EquipJetpack(bomb);
    EXPECT_EQ(bomb.GetLightState(), VehicleJetpackBomb::State::Idle);
    // The lights follow the value passed in: 4.9 blinks, 6.0 returns to idle and 0.4 ends in
    // Exploded. That last state is final, so a later 6.0 no longer resets it.
    bomb.UpdateLights(4.9f);
    EXPECT_EQ(bomb.GetLightState(), VehicleJetpackBomb::State::Blinking);
    bomb.UpdateLights(6.0f);
    EXPECT_EQ(bomb.GetLightState(), VehicleJetpackBomb::State::Idle) << "a refill starts over";
    bomb.UpdateLights(4.0f);
    bomb.UpdateLights(0.4f);
    EXPECT_EQ(bomb.GetLightState(), VehicleJetpackBomb::State::Exploded);
    bomb.UpdateLights(6.0f);
    EXPECT_EQ(bomb.GetLightState(), VehicleJetpackBomb::State::Exploded);
}

TEST_F(MountsTest, ABirdLetGoIsSolidCannotBeTakenAgainAndRemovesItselfAtTheEndOfItsPath) {
    AddFactory();
    // A wild bird on its way to the rider is his to catch.
    auto* wild = dynamic_cast<VehicleBird*>(VehicleFactory::Instance()->CreateVehicle(VehicleType::Bird, nullptr));
    ASSERT_NE(wild, nullptr);
    EXPECT_TRUE(wild->CanBeEquipped());
    // The caught bird itself is passed in, unlike the calls by type, which leave the making to the
    // factory.
    auto* bird = dynamic_cast<VehicleBird*>(player->EquipVehicle(*wild));
    ASSERT_NE(bird, nullptr);
    ASSERT_NE(bird->GetComponent<Collider>(), nullptr);
    EXPECT_TRUE(bird->GetComponent<Collider>()->IsTrigger());
    // Ridden, it is no wild bird for another rider to catch.
    EXPECT_FALSE(bird->CanBeEquipped());

    const Ref<VehicleBird> held = bird;
    player->UnequipVehicle();
    EXPECT_EQ(held->GetBirdState(), VehicleBird::BirdState::FlyingAway);
    EXPECT_FALSE(held->CanBeEquipped());
    EXPECT_FALSE(held->GetComponent<Collider>()->IsTrigger());
    EXPECT_EQ(held->GetTransform().Parent(), nullptr);
    // The time comes from the clip, so the test still fits if the flight is made longer; the extra
    // half second leaves room for the removal.
    RunSeconds(held->flyAwayAnimationClip->Length + 0.5);
    EXPECT_FALSE(held);
}

TEST_F(MountsTest, AFlapLiftsARiderBelowTheCeilingAndAtItLetsHimDropBackUnder) {
    AddFactory();
    auto* wild = dynamic_cast<VehicleBird*>(VehicleFactory::Instance()->CreateVehicle(VehicleType::Bird, nullptr));
    ASSERT_NE(wild, nullptr);
    auto* bird = dynamic_cast<VehicleBird*>(player->EquipVehicle(*wild));
    ASSERT_NE(bird, nullptr);
    AvatarPhysics& physics = *player->GetPhysics();
    constexpr float step = 0.02f;
    constexpr float falling = -5.0f;
    struct Case {
        const char* what;
        float aboveTrack;
        float expected;
    };
    const Case cases[] = {
        {"below the ceiling the push lifts", 50.0f, falling + 240.0f * step},
        {"at the ceiling the push neither lifts nor holds", 150.0f, falling},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->GetTransform().SetRotation(NO_ROTATION);
        physics.lastChunkBelowHitInfo.pathPlaneDistance = c.aboveTrack;
        physics.velocity = Vec3(0.0f, falling, 20.0f);
        // Jump is down for a single update, so one flap starts and the later updates only carry it
        // on.
        player->GetInput()->JumpDown = true;
        bird->UpdateFlying(step);
        player->GetInput()->JumpDown = false;
        EXPECT_NEAR(physics.velocity.y, c.expected, 1e-4f);

        // Once the push is over, the flap holds a falling rider level wherever he is.
        bird->UpdateFlying(bird->flapDuration);
        physics.velocity = Vec3(0.0f, falling, 20.0f);
        bird->UpdateFlying(step);
        EXPECT_EQ(physics.velocity.y, 0.0f);
        // Runs out the hover as well, so that the next case starts with a fresh flap.
        bird->UpdateFlying(bird->flapHoveringTime);
    }
}

TEST_F(MountsTest, AVehicleMarkerLiesOnItsSideAndSpinsWithTheClock) {
    SceneObject& marker =
        Spawn(R"({"components": {"VehicleMarker": {"cylinder": "Cylinder"}}, "children": [{"name": "Cylinder"}]})");
    const Transform& cylinder = *marker.GetTransform().Find("Cylinder");
    // The angle is worked out from the game time itself, not added up per frame, so the two uneven
    // waits must both land on it. The small tolerance allows for rounding.
    for (const double seconds : {1.0, 0.5}) {
        RunSeconds(seconds);
        const Quat expected = Euler(VehicleMarker::LIE_DOWN, 0.0f, VehicleMarker::SPIN_SPEED * Time::GameTime());
        EXPECT_LT(Angle(cylinder.Rotation(), expected), 0.05f) << Time::GameTime();
    }
}

}  // namespace
}  // namespace vallundo
