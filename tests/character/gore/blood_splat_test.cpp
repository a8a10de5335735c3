#include "character/gore/blood_splat.h"

#include "core/pools/pool.h"
#include "engine/base/allocations.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/templates.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// The game's own splat template, on a quad that the splat lays out itself.
class BloodSplatTest : public EngineTest {
protected:
    BloodSplat& Splat() {
        BloodSplat& splat = *Instantiate(*Templates::Find("Character/Gore/BloodSplat")).GetComponent<BloodSplat>();
        splat.Object().SetActive(true);
        splat.Reset();
        return splat;
    }
};

TEST_F(BloodSplatTest, FadesInHoldsAndFadesOutWithThePhaseLengths) {
    struct Case {
        const char* use;
        bool pool;
        double holdSeconds;  ///< Until the fade-out begins.
        double goneSeconds;  ///< Until it has stopped.
    };
    for (const Case& c : {Case{"plain", false, 1.0, 2.0}, Case{"pool", true, 5.0, 10.0}}) {
        BloodSplat& splat = Splat();
        splat.pool = c.pool;
        splat.BeginSplat();
        RunSeconds(0.2);
        EXPECT_GT(splat.Alpha(), 0) << c.use;
        EXPECT_FALSE(splat.FadingOut()) << c.use;
        RunSeconds(c.holdSeconds);
        EXPECT_TRUE(splat.FadingOut()) << c.use;
        RunSeconds(c.goneSeconds - c.holdSeconds + 0.2);
        EXPECT_FALSE(splat.Running()) << c.use;
        // Taken again as a plain stain, a former pool fades with the plain lengths.
        splat.Reset();
        splat.BeginSplat();
        RunSeconds(1.2);
        EXPECT_TRUE(splat.FadingOut()) << c.use << " used again";
    }
}

TEST_F(BloodSplatTest, GivesTheFourCornersOfTheAskedCell) {
    Mesh mesh;
    const Vec3 corners[4] = {ZERO, ZERO, ZERO, ZERO};
    mesh.SetVertices(corners);
    BloodSplat::LayQuad(mesh);
    BloodSplat::RandomizeUVs(mesh, 0.5f, 0.5f, 0.5f, 0.5f, 2, 2, 1, 0);
    // Top-left, top-right, bottom-left, bottom-right of the cell u 0.75..1, v 0.5..0.75.
    ASSERT_EQ(mesh.Uvs().size(), 4u);
    EXPECT_EQ(mesh.Uvs()[0], Vec2(0.75f, 0.75f));
    EXPECT_EQ(mesh.Uvs()[1], Vec2(1.0f, 0.75f));
    EXPECT_EQ(mesh.Uvs()[2], Vec2(0.75f, 0.5f));
    EXPECT_EQ(mesh.Uvs()[3], Vec2(1.0f, 0.5f));
    EXPECT_EQ(mesh.Vertices()[0], Vec3(-1.0f, 0.0f, 1.0f));
    EXPECT_EQ(mesh.Vertices()[3], Vec3(1.0f, 0.0f, -1.0f));
}

// A long trail repeats its middle cell once for each strip length instead of stretching one cell, which shows as a
// red pole; taken again, it starts as a single quad.
TEST_F(BloodSplatTest, ALongTrailRepeatsItsMiddleCellAndStartsOverWhenTakenAgain) {
    auto& trail =
        *Instantiate(*Templates::Find("Character/Gore/StretchableBloodSplat")).GetComponent<StretchableBloodSplat>();
    trail.Object().SetActive(true);
    for (int use = 0; use < 2; ++use) {
        trail.Reset();
        trail.BeginSplat();
        trail.Stretch(Vec3(0.5f, 0.5f, 1.0f), trail.GetTransform().Position());
        const Mesh& middle = *trail.midObject->GetComponent<MeshRenderer>()->SharedMesh();
        EXPECT_EQ(middle.VertexCount(), 4) << use;
        const std::vector<Vec2> cell = middle.Uvs();
        // 20 m at the length scale that the first stretch left, a third of 1, are 60 units: the two end strips take
        // 4 of them and the middle repeats its 2-unit cell 28 times.
        trail.Stretch(Vec3(0.5f, 0.5f, 5.0f), trail.GetTransform().Position() + trail.GetTransform().Forward() * 20.0f);
        EXPECT_NEAR(trail.TileLength(), 2.0f, 0.1f) << use;
        ASSERT_EQ(middle.VertexCount(), 4 * 28) << use;
        for (int vertex = 0; vertex < middle.VertexCount(); ++vertex) {
            EXPECT_EQ(middle.Uvs()[vertex], cell[vertex % 4]) << use << " vertex " << vertex;
        }
        RunFrames(3);
        // Once the strips' colours have room for every tile, a fade step rewrites them without allocating.
        const std::int64_t before = AllocationCount();
        RunSeconds(0.3);
        EXPECT_EQ(AllocationCount() - before, 0) << use;
        EXPECT_EQ(middle.Colors().size(), middle.Vertices().size()) << use << ": every tile fades";
        EXPECT_GT(middle.Colors().back().a, 0) << use;
    }
}

TEST_F(BloodSplatTest, AnOldStainShowsWholeEachTimeItIsTakenAndFadesBackIntoItsPool) {
    SceneObject& pools = Spawn(R"({"components": {"Pool": {"Template": "Stain", "Count": 1}},
        "children": [{"name": "Stain", "active": false, "components": {
            "MeshRenderer": {"Mesh": "Models/Shapes/flat_quad", "Materials": ["Effects/BloodSplat"]},
            "BloodSplatOld": {"AliveTime": 2}}}]})");
    Pool& pool = *pools.GetComponent<Pool>();
    for (int use = 0; use < 2; ++use) {
        PoolSceneObject* taken = pool.Create();
        ASSERT_NE(taken, nullptr) << use;
        const BloodSplatOld& stain = *taken->GetComponent<BloodSplatOld>();
        const Renderer& renderer = *taken->GetComponent<Renderer>();
        EXPECT_FLOAT_EQ(renderer.SharedMaterial()->GetColor("_TintColor").a, 1.0f) << use;
        RunSeconds(1.0);
        EXPECT_NEAR(stain.Alpha(), 0.5f, 0.02f) << use;
        EXPECT_NEAR(renderer.SharedMaterial()->GetColor("_TintColor").a, 0.5f, 0.02f) << use;
        RunSeconds(1.1);
        EXPECT_FALSE(pool.IsEmpty()) << use << ": back in its pool";
    }
}

}  // namespace
}  // namespace vallundo
