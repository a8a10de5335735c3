/*
 * Fires the gore explosions over a flat floor and checks which parts, decals and particles show,
 * where they end up and what a reset hides. The manager is reached both through its instance and
 * through static calls that have to find it. An explosion depends on a surface near the point it
 * is fired at and on the shared useGore setting, so the tests vary both. Physics moves the thrown
 * parts, which is why those checks come after some simulated time.
 */
#include "character/gore/explosion_manager.h"

#include "character/gore/blood_splat.h"
#include "character/gore/gore_parts.h"
#include "core/config_params.h"
#include "engine/math/scalar.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// The game's own explosions over a floor that spans the origin, its top at height 0.
class ExplosionTest : public EngineTest {
protected:
    // The box is 1 high and centred at -0.5, which puts its top at 0. It reaches 20 units each way
    // along x and z, so a shot at (12, 3, 12) has floor below it and one at x 100 has none.
    ExplosionTest() {
        Spawn(R"({"name": "Floor", "tag": "Floor", "layer": "Chunk", "position": [0, -0.5, 0],
                  "components": {"BoxCollider": {"Size": [40, 1, 40]}}})");
    }

    ExplosionManager& Manager() {
        ExplosionManager& manager =
            *Instantiate(*Templates::Find("Character/Gore/Explosions")).GetComponent<ExplosionManager>();
        // One frame runs before the manager is handed out, so its parts are in their waiting state
        // when a test reads them.
        RunFrames();
        return manager;
    }

    static int Shown(const std::vector<Ref<SceneObject>>& objects) {
        // Counts by the whole hierarchy, so a part under a switched-off parent is hidden even if
        // its own switch is on.
        return static_cast<int>(
            std::ranges::count_if(objects, [](const Ref<SceneObject>& each) { return each->ActiveInHierarchy(); }));
    }
};

TEST_F(ExplosionTest, AFloorHitThrowsEveryPartWithTheDecalWhichStretchesAndAResetHidesItAll) {
    ExplosionManager& manager = Manager();
    ASSERT_EQ(manager.BodyParts().size(), 8u);
    EXPECT_EQ(manager.BloodPlanes().size(), 5u);
    EXPECT_EQ(Shown(manager.BodyParts()), 0);

    SceneObject* head = manager.Head();
    ASSERT_NE(head, nullptr) << "the scene's object named \"head\"";
    EXPECT_FALSE(head->ActiveInHierarchy());
    EXPECT_NE(head->GetComponent<Joint>(), nullptr);

    // Well away from the manager, where the head waited.
    ExplosionManager::Fire({12, 3, 12});
    EXPECT_EQ(Shown(manager.BodyParts()), 8);
    EXPECT_TRUE(head->ActiveInHierarchy());
    const SceneObject& decal = manager.GetTransform().Find("Floor")->Object();
    const Transform& stain = *decal.GetTransform().Find("Stain");
    EXPECT_TRUE(decal.ActiveInHierarchy());
    // Fired at height 3, yet the decal lies just above the floor's top at 0: it takes its height
    // from the surface that was hit.
    EXPECT_NEAR(decal.GetTransform().Position().y, 0.05f, 1e-4f);
    ASSERT_NE(manager.Burst(), nullptr);
    EXPECT_TRUE(manager.Burst()->ActiveSelf());
    RunSeconds(0.5);
    for (const Ref<SceneObject>& part : manager.BodyParts()) {
        EXPECT_GT(part->GetTransform().Position().y, -0.3f) << part->Name() << " stays above the floor";
    }
    EXPECT_EQ(head->GetComponent<Joint>(), nullptr) << "torn loose";
    // Measured from the floor point below the shot, so the upper bound also catches a head that
    // its joint drags back towards the manager.
    const float flown = Length(head->GetTransform().Position() - Vec3(12, 0, 12));
    EXPECT_GT(flown, 0.5f) << "thrown";
    EXPECT_LT(flown, 6.0f) << "from where it was fired, not pulled back to where it waited";
    EXPECT_GT(head->GetTransform().Position().y, -0.3f);
    // With the half second before, 1.5 seconds have passed, so the stretch is over and must have
    // stopped at 3.
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(stain.LocalScale().z, 3.0f) << "from 2 to 3 over the first second";

    ExplosionManager::ResetExplosions();
    EXPECT_EQ(Shown(manager.BodyParts()), 0);
    EXPECT_FALSE(decal.ActiveInHierarchy());
    EXPECT_FALSE(manager.Burst()->ActiveSelf());
    EXPECT_TRUE(head->ActiveInHierarchy()) << "the head lies where it fell";
}

TEST_F(ExplosionTest, WithGoreOffNothingIsThrownAndNothingBleeds) {
    ExplosionManager& manager = Manager();
    // The setting belongs to a shared instance, so the test switches it back on at its end.
    ConfigParams::Instance()->useGore = false;
    manager.fire({0, 0, 0});
    manager.fire2({0, 0, 0});
    EXPECT_EQ(Shown(manager.BodyParts()), 0);
    EXPECT_FALSE(manager.Head()->ActiveInHierarchy());
    EXPECT_FALSE(manager.GetTransform().Find("Floor")->Object().ActiveSelf());
    EXPECT_FALSE(manager.Burst()->ActiveSelf());
    ConfigParams::Instance()->useGore = true;
}

TEST_F(ExplosionTest, TheHalfExplosionLeavesTheSecondToSeventhPartsAndAMissOrAMissingManagerDoesNothing) {
    ExplosionManager& manager = Manager();
    manager.fire2({0, 0, 0});
    for (std::size_t index = 0; index < manager.BodyParts().size(); ++index) {
        // Of the eight parts, only indices 0 and 7 are switched on; 1 to 6 stay off.
        EXPECT_EQ(manager.BodyParts()[index]->ActiveSelf(), index == 0 || index >= 7) << index;
    }
    // Clears the parts that the first shot showed, so the zero below speaks for the two misses
    // alone.
    manager.resetExplosions();
    manager.fire2({100, 0, 0});
    manager.fireOnWall({0, 0, 0});
    EXPECT_EQ(Shown(manager.BodyParts()), 0) << "no floor there, no wall ahead";

    vallundo::Destroy(&manager.Object());
    // The static calls come after this frame, once the destruction has gone through. Fire then
    // reports an error that the test takes, and ResetExplosions has to return without a manager.
    RunFrames();
    ExplosionManager::Fire({0, 0, 0});
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("no ExplosionManager"));
    ExplosionManager::ResetExplosions();
}

TEST_F(ExplosionTest, ABloodyPartStainsTheFloorItLandsOnAndTakesNoSplatOverAnAbyss) {
    Spawn(R"({"components": {"BloodSplatPool": {"template": "@Character/Gore/BloodSplat", "poolSize": 2}}})");
    // Taken splats are switched on; the pool's others wait switched off.
    const auto stains = [] { return Count(FindComponents<BloodSplat>()); };
    SceneObject& part = Spawn(R"({"layer": "Ragdoll", "position": [0, 2, 0],
        "components": {"RigidBody": {"Mass": 0.25}, "SphereCollider": {"Radius": 0.2}, "BloodyPart": {}}})");
    RunSeconds(1.0);
    EXPECT_EQ(stains(), 1);

    part.GetTransform().SetPosition({100, 2, 0});
    // The pool holds two splats and one is in use, so a spare is at hand: the count stays at 1
    // because there is no floor below, not because the pool ran dry.
    part.GetComponent<BloodyPart>()->InitializeSplat();
    RunFrames();
    EXPECT_EQ(stains(), 1) << "no second splat over the abyss";
}

TEST_F(ExplosionTest, TheDeathImpactTurnsRedOnlyWithGore) {
    for (const bool gore : {true, false}) {
        // Set before the spawn, so the switcher finds this round's value from its first frame.
        ConfigParams::Instance()->useGore = gore;
        const SceneObject& impact = Spawn(R"({"components": {"DeathImpactColorSwitcher": {},
            "ParticleSystem": {"StartColor": "#F4F9FF", "OtherStartColor": "#A9C4EA"}}})");
        RunFrames();
        const ParticleSystem& particles = *impact.GetComponent<ParticleSystem>();
        // Without gore both colours must come through exactly as they were spawned.
        if (!gore) {
            EXPECT_EQ(particles.StartColor, *Color::Parse("#F4F9FF"));
            EXPECT_EQ(particles.OtherStartColor, *Color::Parse("#A9C4EA"));
            continue;
        }
        // One opaque red, with no snow-blue left beside it.
        EXPECT_EQ(particles.StartColor, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
        EXPECT_FALSE(particles.OtherStartColor.has_value());
    }
    ConfigParams::Instance()->useGore = true;
}

}  // namespace
}  // namespace vallundo
