/*
 * Checks how transforms turn local into world coordinates, even under mirrored and zero scales,
 * and how the drawn position follows an object that moves in physics steps.
 */
#include "support/engine_test.h"
#include "support/near.h"

namespace vallundo {
namespace {

class TransformTest : public EngineTest {};

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseEvenUnderAMirror) {
    Transform& mirror = Spawn(R"({"position": [5, 0, 1], "rotation": [0, 90, 0], "scale": [-2, 2, 2]})").GetTransform();
    Transform& child = Spawn(R"({"position": [1, 2, 3], "rotation": [10, 20, 30]})").GetTransform();
    const Vec3 corner = child.TransformPoint(ONE);

    child.SetParent(&mirror);
    EXPECT_THAT(child.TransformPoint(ONE), IsNear(corner));
    EXPECT_THAT(child.InverseTransformPoint(corner), IsNear(ONE));
    EXPECT_THAT(child.EulerAngles(), IsNear({10, 20, 30}));
    // RIGHT scaled by -2 is (-2, 0, 0), turned by 90 degrees (0, 0, 2), and moved by (5, 0, 1)
    // gives (5, 0, 3).
    EXPECT_THAT(mirror.TransformPoint(RIGHT), IsNear({5, 0, 3}));

    // A zero scale cannot be inverted, so placing the child in world space must not divide by it.
    mirror.SetLocalScale(ZERO);
    child.SetPosition(ONE);
    EXPECT_TRUE(IsFinite(child.Position()));
}

class Runner final : public Component {
public:
    float StepLength = 1.0f;

private:
    void PhysicsTick() override { GetTransform().SetPosition(GetTransform().Position() + FORWARD * StepLength); }
};

TEST_F(TransformTest, WhatMovesInStepsIsDrawnEvenlyFarFromTheOriginAndTeleportsAreNotSmeared) {
    Runner& runner = Spawn(R"({"position": [0, 0, 30000], "children": [{"name": "Hat"}]})").AddComponent<Runner>();
    const Transform& hat = *runner.GetTransform().Find("Hat");
    RunFrames(2);
    for (int frame = 0; frame < 30; ++frame) {
        // Near 30000 a float moves in steps of about 0.002, too coarse for the tolerance of
        // 0.0001.
        const double before = hat.DrawPlacement().Position.z;
        RunFrames();
        // Fifty steps a second of one unit, spread over 60 frames.
        EXPECT_NEAR(hat.DrawPlacement().Position.z - before, 50.0 / 60.0, 1e-4);
        EXPECT_EQ(hat.Position().z, std::round(hat.Position().z)) << "the game reads whole steps";
    }
    runner.StepLength = 100.0f;
    RunFrames(3);
    EXPECT_EQ(hat.DrawPosition(), hat.Position());
}

}  // namespace
}  // namespace vallundo
