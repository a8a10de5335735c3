#include "engine/base/time.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// Rides a curve at a speed that changes, in physics steps only, and takes a chasing camera along in the same step,
/// as the run's follow camera does.
class CurveRider final : public Component {
public:
    Ref<Transform> Chaser;

private:
    void PhysicsTick() override {
        const float t = Time::GameTime();
        const float along = 30.0f * t + 2.0f * t * t;
        const float heading = 0.4f * std::sin(0.5f * t);
        const Vec3 position{20.0f * std::sin(along / 200.0f), -0.2f * along, along};
        GetTransform().SetPose(position, Euler(0.0f, heading * RAD_TO_DEG, 0.0f));
        const Vec3 eye = position + Euler(0.0f, heading * RAD_TO_DEG, 0.0f) * Vec3(0.0f, 3.0f, -8.4f);
        Chaser->SetPose(eye, LookRotation(position - eye));
    }
};

class CameraInterpolationTest : public EngineTest {};

TEST_F(CameraInterpolationTest, ARiderAndTheCameraThatChasesHimInStepsMoveEvenlyOnScreenAtSixtyFrames) {
    SceneObject& camera = Spawn(R"({"tag": "MainCamera", "components": {"Camera": {}}})");
    SceneObject& rider = Spawn(R"({"children": [{"name": "Body"}]})");
    rider.AddComponent<CurveRider>().Chaser = &camera.GetTransform();
    const Transform& body = *rider.GetTransform().Find("Body");
    RunFrames(3);

    DVec3 seen[3];
    DVec3 world[3];
    double worstSeen = 0.0;
    double worstWorld = 0.0;
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames();
        const Placement& eye = camera.GetTransform().DrawPlacement();
        world[2] = world[1];
        world[1] = world[0];
        world[0] = body.DrawPlacement().Position;
        seen[2] = seen[1];
        seen[1] = seen[0];
        seen[0] = glm::transpose(glm::dmat3(eye.Basis)) * (world[0] - eye.Position);
        if (frame >= 2) {
            worstWorld = std::max(worstWorld, glm::length(world[0] - 2.0 * world[1] + world[2]));
            worstSeen = std::max(worstSeen, glm::length(seen[0] - 2.0 * seen[1] + seen[2]));
        }
    }
    // Drawn at the steps, a frame would now and then show no move at all: a jolt of half a metre.
    EXPECT_LT(worstWorld, 0.01);
    EXPECT_LT(worstSeen, 0.01);
    EXPECT_NE(body.Position(), body.DrawPosition()) << "the game reads the step's pose";
}

}  // namespace
}  // namespace vallundo
