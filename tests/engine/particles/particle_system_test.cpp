#include "engine/particles/particle_system.h"

#include "support/engine_test.h"
#include "support/near.h"

namespace vallundo {
namespace {

class ParticleSystemTest : public EngineTest {};

TEST_F(ParticleSystemTest, ABurstComesAtTheNextUpdateAndLivesOnThroughItsChildren) {
    ParticleSystem& system = *Spawn(R"({"components": {"ParticleSystem": {"PlayOnActivate": false, "Loop": false,
        "Duration": 0.1, "Bursts": [{"Count": 12}], "StartLifetime": 0.5, "StartSpeed": 0}},
        "children": [{"components": {"ParticleSystem": {"PlayOnActivate": false, "Loop": false, "Duration": 0.1,
            "Bursts": [{"Count": 1}], "StartLifetime": 2}}}]})")
                                  .GetComponent<ParticleSystem>();
    system.Play();
    system.GetTransform().SetPosition({0, 0, 100});
    EXPECT_EQ(system.ParticleCount(), 0);
    RunFrames(2);
    EXPECT_EQ(system.ParticleCount(), 12);
    EXPECT_THAT(system.WorldBounds().Center, IsNear({0, 0, 100}));

    RunSeconds(1.0);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    system.Clear();
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, TheEmissionSwitchSparesLiveParticlesAndOnlyLocalOnesFollow) {
    for (const bool worldSpace : {true, false}) {
        ParticleSystem& system = CreateObject("Spray").AddComponent<ParticleSystem>();
        system.WorldSpace = worldSpace;
        system.EmissionRate = 30.0f;
        system.StartSpeed = 0.0f;
        system.StartLifetime = 5.0f;
        RunSeconds(1.0);
        system.EmissionEnabled = false;
        system.GetTransform().SetPosition({9, 0, 0});
        RunSeconds(1.0);
        EXPECT_NEAR(system.ParticleCount(), 30, 1);
        EXPECT_THAT(system.WorldBounds().Center, IsNear({worldSpace ? 0 : 9, 0, 0}));
    }
}

}  // namespace
}  // namespace vallundo
