/*
 * Drives effect components through engine frames or direct calls and checks the scales, angles,
 * particle sizes and drops that come out. Each test builds its own objects, from inline JSON, a
 * template or CreateObject. The stretch, magnet and spin tests change something and then let
 * frames run, since their components act as time passes. The landing test hands its heights
 * straight to MeasureLanding and runs no frames.
 */
#include "character/effects/effect_motions.h"

#include "character/effects/magnet_particle_effect.h"
#include "character/effects/player_avatar_effects.h"
#include "engine/particles/particle_system.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class EffectMotionsTest : public EngineTest {};

TEST_F(EffectMotionsTest, AStretchedTrailSnapsBackAtRestAndGrowsOnFromItsStretch) {
    SceneObject& spear = Spawn(R"({"components": {"StretchableBySpeed": {"trail": "Trail", "maxScale": 5}},
                                   "children": [{"name": "Trail", "scale": [1, 1, 3]}]})");
    const Transform& trail = *spear.GetTransform().Find("Trail");
    EXPECT_EQ(trail.LocalScale(), Vec3(1, 1, 0)) << "its length along the axis is what it grows";

    // One unit of travel before each frame keeps the spear's speed above zero for all ten frames.
    for (int frame = 1; frame <= 10; ++frame) {
        spear.GetTransform().SetPosition({0, 0, frame * 1.0f});
        RunFrames(1);
    }
    // Copied by value, because trail is a live reference whose scale the next frames change.
    const float stretched = trail.LocalScale().z;
    EXPECT_GT(stretched, 0.0f);
    EXPECT_LE(stretched, 5.0f);

    RunFrames(1);
    EXPECT_EQ(trail.LocalScale(), Vec3(1, 1, 0)) << "at rest it snaps back";
    spear.GetTransform().SetPosition({0, 0, 11});
    RunFrames(1);
    EXPECT_GT(trail.LocalScale().z, stretched) << "moving again, it goes on from the stretch it had";
}

TEST_F(EffectMotionsTest, ALandingMeasuresTheFallFromTheHighestPointSinceTakeOff) {
    struct Ride {
        std::string_view what;
        std::vector<std::pair<bool, float>> frames;  ///< On the floor, and the height.
        float drop;
    };
    // Only heights since the last take-off count. The long run falls from 100 to 40 on the floor,
    // which adds nothing: its second hop peaks at 41 and lands at 40, so 1. The cliff peaks at 101
    // and lands at 60, so 41.
    const Ride rides[] = {
        {"a hop at the foot of a long run",
         {{true, 100}, {false, 101}, {true, 100}, {true, 40}, {false, 41}, {true, 40}},
         1},
        {"off a cliff", {{true, 100}, {false, 101}, {false, 80}, {true, 60}}, 41},
        {"up and over a gap", {{true, 100}, {false, 105}, {false, 95}, {true, 88}}, 17},
    };
    for (const Ride& ride : rides) {
        // A new component for each ride, so no peak height carries over from the one before.
        PlayerAvatarEffects& effects = CreateObject("Effects").AddComponent<PlayerAvatarEffects>();
        std::optional<float> drop;
        for (const auto& [onFloor, height] : ride.frames) {
            drop = effects.MeasureLanding(onFloor, height);
        }
        ASSERT_TRUE(drop) << ride.what << ": the last frame lands";
        EXPECT_FLOAT_EQ(*drop, ride.drop) << ride.what;
    }
}

TEST_F(EffectMotionsTest, TheRidersMagnetShowsItsLinesAndRingsWhenItDrawsAnItemIn) {
    const SceneObject& container = Spawn(R"({"template": "Character/Misc/fxContainer"})");
    MagnetParticleEffect& magnet = *container.GetComponent<PlayerAvatarEffects>()->magnetFX;
    RunFrames(1);
    ASSERT_FALSE(magnet.Object().ActiveSelf()) << "hidden until the magnet plays it";

    magnet.PlayEffect(4.0f);
    magnet.Object().SetActive(true);
    RunFrames(3);
    EXPECT_TRUE(magnet.lines->IsAlive());
    EXPECT_TRUE(magnet.circles->IsAlive());
    EXPECT_FLOAT_EQ(magnet.circles->StartSize.Least, 5.0f) << "the rings grow with the reach";
    // Nothing plays the effect again here, so its one-second life runs out and it switches its own
    // object off.
    RunSeconds(1.1);
    EXPECT_FALSE(magnet.Object().ActiveSelf()) << "a second after the last item";
}

TEST_F(EffectMotionsTest, ASpinnerTurnsOnTopOfItsFirstRotation) {
    SceneObject& spinner = Spawn(R"({"rotation": [0, 90, 0], "components": {"SimpleRotation": {
                                       "velocity": 2, "rotationVector": [0, 0, 45], "mantainOriginalRotation": true}}})");
    RunFrames(1);
    RunSeconds(0.5);
    const Vec3 angles = spinner.GetTransform().LocalEulerAngles();
    EXPECT_NEAR(angles.y, 90.0f, 0.01f);
    EXPECT_NEAR(angles.z, 45.0f, 2.0f) << "45 degrees a second, twice as fast, for half a second";
}

}  // namespace
}  // namespace vallundo
