#include "engine/math/rotation.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/world.h"
#include "items/warp/bolt.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class WarpBoltTest : public EngineTest {};

// The shells fade over the flight on shared materials; dropping the bolt leaves its sparks with the rider, makes the
// materials opaque again for the next warp, and the sparks take themselves away once they have died out.
TEST_F(WarpBoltTest, TheBoltFadesThenLeavesItsSparksAndCleanMaterials) {
    SceneObject& rider = Spawn(R"({"name": "Rider", "rotation": [0, 90, 0]})");
    SceneObject& boltObject = Spawn(R"({"template": "Character/Misc/Bolt"})");
    boltObject.GetTransform().SetParent(&rider.GetTransform());
    Bolt& bolt = *boltObject.GetComponent<Bolt>();
    ASSERT_TRUE(bolt.innerMaterial && bolt.outerMaterial);
    const Quat outerStart = bolt.outerBolt->GetTransform().LocalRotation();
    RunSeconds(1.0);
    EXPECT_LT(bolt.Alpha(), 1.0f) << "the flight is over for a bolt without a warp";
    EXPECT_FLOAT_EQ(bolt.innerMaterial->GetColor("_TintColor").a, bolt.Alpha());
    EXPECT_NE(bolt.outerBolt->GetTransform().LocalRotation(), outerStart);

    ParticleSystem* sparks = bolt.arrivalParticles.Get();
    const auto innerMaterial = bolt.innerMaterial;
    const auto outerMaterial = bolt.outerMaterial;
    bolt.PlayParticles();
    Destroy(&boltObject);
    RunFrames(1);
    EXPECT_FLOAT_EQ(innerMaterial->GetColor("_TintColor").a, 1.0f);
    EXPECT_FLOAT_EQ(outerMaterial->GetColor("_TintColor").a, 1.0f);
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->GetTransform().Parent(), &rider.GetTransform());
    EXPECT_TRUE(sparks->IsAlive());
    EXPECT_EQ(sparks->StartColor, Color::WHITE);
    EXPECT_FALSE(sparks->OtherStartColor.has_value()) << "every spark starts opaque white";
    EXPECT_LT(Distance(sparks->GetTransform().Position(), Vec3(0.0f, 0.5f, 0.0f)), 1e-4f);
    RunSeconds(2.0);
    EXPECT_TRUE(rider.GetTransform().Children().empty());
}

}  // namespace
}  // namespace vallundo
