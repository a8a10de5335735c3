#include "character/wind/spring_chain.h"

#include "engine/physics/rigid_body.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class SpringChainTest : public EngineTest {
protected:
    /// A knot at the origin and a tail bone on a spring below it, at `tail`.
    SpringChain& Chain(Vec3 tail, std::string_view springFields) {
        const SceneObject& knot = Spawn(fmt::format(
            R"({{"children": [{{"name": "Tail", "position": [{}, {}, {}], "components": {{
                 "RigidBody": {{"UseGravity": false}}, "SpringChain": {{"target": "..", {}}}}}}}]}})",
            tail.x, tail.y, tail.z, springFields));
        Transform& bone = *knot.GetTransform().Find("Tail");
        bone.SetParent(nullptr);
        return *bone.Object().GetComponent<SpringChain>();
    }
};

TEST_F(SpringChainTest, ABoneOnItsTargetStaysFinite) {
    SpringChain& chain = Chain(ZERO, R"("windMagnitude": 0, "windOscillationMagnitude": 0)");
    RunSeconds(0.5);
    EXPECT_TRUE(IsFinite(chain.GetTransform().Position()));
    EXPECT_TRUE(IsFinite(chain.GetComponent<RigidBody>()->Velocity()));
}

TEST_F(SpringChainTest, AStretchedBoneIsPulledBackWithinReachAndSwingsTowardRest) {
    SpringChain& chain = Chain(
        {0, 0, -1.5f}, R"("maxDistance": 1, "restLength": 0.4, "windMagnitude": 0, "windOscillationMagnitude": 0)");
    RunFrames(1);
    EXPECT_LE(Length(chain.GetTransform().Position()), 1.0f + 1e-4f);
    RunSeconds(0.1);
    EXPECT_GT(chain.GetComponent<RigidBody>()->Velocity().z, 0.0f) << "the spring pulls it toward the knot";
}

TEST_F(SpringChainTest, ItsOwnWindLiftsABoneAtRest) {
    SpringChain& chain = Chain({0, 0, -0.4f}, R"("restLength": 0.4, "windOscillationMagnitude": 0)");
    RunSeconds(0.1);
    EXPECT_GT(chain.GetComponent<RigidBody>()->Velocity().y, 0.0f);
}

}  // namespace
}  // namespace vallundo
