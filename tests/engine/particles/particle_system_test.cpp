/*
 * Runs particle systems frame by frame and checks when particles appear, how long they live, where
 * their bounds lie and how large the quads built for a camera are. Systems are set up first, since
 * a burst comes at the next update and takes its place from the settings of that moment. The last
 * two tests then ask ShapeFor for a mesh and measure its quads, four vertices for each particle.
 */
#include "engine/particles/particle_system.h"

#include "engine/render/camera.h"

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
    // The child does not play on activation either, so this call on the parent has to start it as
    // well.
    system.Play();
    // Moving after Play but before the first frame shows that the burst starts from where the
    // system is at the update.
    system.GetTransform().SetPosition({0, 0, 100});
    EXPECT_EQ(system.ParticleCount(), 0);
    RunFrames(2);
    EXPECT_EQ(system.ParticleCount(), 12);
    EXPECT_THAT(system.WorldBounds().Center, IsNear({0, 0, 100}));

    RunSeconds(1.0);
    EXPECT_FALSE(system.IsPlaying());
    // The parent's own particles ended after 0.5 s. The child's particle lasts 2 s and keeps the
    // whole system alive until Clear, which must reach the child too.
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
        // Longer than the 2 s of the test, so no particle dies of age and the count stays at 30
        // per second for one second.
        system.StartLifetime = 5.0f;
        RunSeconds(1.0);
        system.EmissionEnabled = false;
        system.GetTransform().SetPosition({9, 0, 0});
        RunSeconds(1.0);
        EXPECT_NEAR(system.ParticleCount(), 30, 1);
        // With no speed the particles stay where they began, at 0 in world space, while local ones
        // move to x = 9 with the system.
        EXPECT_THAT(system.WorldBounds().Center, IsNear({worldSpace ? 0 : 9, 0, 0}));
    }
}

TEST_F(ParticleSystemTest, PuffsNearTheCameraCoverAPictureSquareAtMostAndTheSmallerOnesKeepTheirSize) {
    const Camera& camera = *Spawn(R"({"components": {"Camera": {}}})").GetComponent<Camera>();
    struct Case {
        float nearest;
        float farthest;  ///< The puffs lie at random between the two, along the view.
        bool allKeepTheirSize;
    };
    for (const Case& c : {Case{1.5f, 1.5f, false}, Case{1.0f, 60.0f, false}, Case{80.0f, 80.0f, true}}) {
        ParticleSystem& system = *Spawn(R"({"components": {"ParticleSystem": {"Loop": false, "Duration": 0.1,
            "Bursts": [{"Count": 20}], "StartLifetime": 5, "StartSpeed": 0, "StartSize": 5, "Source": "Box"}}})")
                                      .GetComponent<ParticleSystem>();
        // With the system placed at the middle of the range, the box reaches from nearest to
        // farthest. For 1 and 60 it is 59 m deep around z = 30.5.
        system.BoxSize = {0.0f, 0.0f, c.farthest - c.nearest};
        system.GetTransform().SetPosition({0, 0, (c.nearest + c.farthest) / 2.0f});
        RunFrames(2);
        const View view = camera.CurrentView();
        const Mesh& puffs = *system.ShapeFor(view).Geometry;
        ASSERT_EQ(puffs.VertexCount(), 80);
        float squares = 0.0f;
        float farthestDepth = 0.0f;
        float farthestHalf = 0.0f;
        for (int quad = 0; quad < 20; ++quad) {
            const std::span<const Vec3> corners = std::span(puffs.Vertices()).subspan(4 * quad, 4);
            const float half = Distance(corners[0], corners[1]) / 2.0f;
            // Corners 0 and 2 are opposite, so their mean is the quad's centre. Its z is the depth
            // because the camera was spawned without a position or rotation.
            const float depth = (corners[0].z + corners[2].z) / 2.0f;
            // A quad as high as the picture at its depth counts as 1, one half as high as 0.25.
            // Overlaps are not subtracted.
            squares += Square(half / view.HalfHeightAt(depth));
            EXPECT_TRUE(!c.allKeepTheirSize || std::abs(half - 2.5f) < 0.001f) << half << " m at " << depth << " m";
            if (depth > farthestDepth) {
                farthestDepth = depth;
                farthestHalf = half;
            }
        }
        EXPECT_LE(squares, 1.001f) << "from " << c.nearest << " m";
        // Guards against shrinking too much. Puffs of full size cover least at the farthest depth,
        // so that total, or the full square if it is less, must nearly be reached.
        EXPECT_GT(squares, 0.9f * std::min(1.0f, 20.0f * Square(2.5f / view.HalfHeightAt(c.farthest))));
        if (c.farthest > c.nearest) {
            EXPECT_NEAR(farthestHalf, 2.5f, 0.001f) << "the farthest, at " << farthestDepth << " m, keeps its size";
        }
    }
}

TEST_F(ParticleSystemTest, SparksFarFromTheCameraShrinkAwayAndAreLeftOut) {
    const Camera& camera = *Spawn(R"({"components": {"Camera": {}}})").GetComponent<Camera>();
    ParticleSystem& system = *Spawn(R"({"components": {"ParticleSystem": {"Loop": false, "Duration": 0.1,
        "Bursts": [{"Count": 10}], "StartLifetime": 5, "StartSpeed": 0, "StartSize": 0.4, "WorldSpace": false,
        "FadeFarFromCamera": 160}}})")
                                  .GetComponent<ParticleSystem>();
    struct Case {
        float depth;
        int quads;
        float half;  ///< Of each quad.
    };
    // The sizes fit a fade over the last quarter of the 160 m: full up to 120 m, half of 0.2 m at
    // 140 m, and no quad at all beyond 160 m.
    for (const Case& c :
         {Case{50.0f, 10, 0.2f}, Case{120.0f, 10, 0.2f}, Case{140.0f, 10, 0.1f}, Case{170.0f, 0, 0.0f}}) {
        // The particles are local and live 5 s, so the single burst follows the system through all
        // four depths.
        system.GetTransform().SetPosition({0, 0, c.depth});
        RunFrames(2);
        const Mesh& sparks = *system.ShapeFor(camera.CurrentView()).Geometry;
        ASSERT_EQ(sparks.VertexCount(), 4 * c.quads) << c.depth << " m";
        // A mesh without quads has no vertices to index.
        if (c.quads > 0) {
            EXPECT_NEAR(Distance(sparks.Vertices()[0], sparks.Vertices()[1]) / 2.0f, c.half, 0.001f) << c.depth << " m";
        }
    }
}

}  // namespace
}  // namespace vallundo
