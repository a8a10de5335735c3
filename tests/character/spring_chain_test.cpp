/*
 * Exercises a bone tied by a spring to a knot at the origin, with gravity off so that only spring
 * and wind act on it. Each test places the bone at a telling distance, lets physics run briefly
 * and reads position or velocity. The last one compares the drawn debug lines with the spring
 * formula.
 */
#include "character/wind/spring_chain.h"

#include "engine/physics/rigid_body.h"
#include "engine/render/debug_draw.h"
#include "engine/runtime/application.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class SpringChainTest : public EngineTest {
protected:
    /// A knot at the origin and a tail bone on a spring below it, at `tail`.
    SpringChain& Chain(Vec3 tail, std::string_view springFields) {
        // Doubled braces are literal ones for fmt. A comma precedes springFields, so it must hold
        // at least one member.
        const SceneObject& knot = Spawn(fmt::format(
            R"({{"children": [{{"name": "Tail", "position": [{}, {}, {}], "components": {{
                 "RigidBody": {{"UseGravity": false}}, "SpringChain": {{"target": "..", {}}}}}}}]}})",
            tail.x, tail.y, tail.z, springFields));
        Transform& bone = *knot.GetTransform().Find("Tail");
        // The target ".." names the parent, so the bone has to be spawned as a child. It is
        // detached only afterwards, to move freely of the knot.
        bone.SetParent(nullptr);
        return *bone.Object().GetComponent<SpringChain>();
    }
};

TEST_F(SpringChainTest, ABoneOnItsTargetStaysFinite) {
    // At distance zero the spring has no direction, and dividing by that length would turn
    // position and velocity into NaN.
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
    // The bone starts exactly at its rest length, so the spring adds no pull and the upward speed
    // comes from the wind.
    SpringChain& chain = Chain({0, 0, -0.4f}, R"("restLength": 0.4, "windOscillationMagnitude": 0)");
    RunSeconds(0.1);
    EXPECT_GT(chain.GetComponent<RigidBody>()->Velocity().y, 0.0f);
}

TEST_F(SpringChainTest, ItsDebugShapesShowThePullAndItsUp) {
    Application::SetDeveloper(true);
    SpringChain& chain = Chain({0, 0, -1}, R"("restLength": 0.5, "springForce": 2)");
    RunFrames(1);
    // Drops whatever the frame drew, so that the two lines counted below come from the direct
    // call.
    DebugDraw::Clear();
    static_cast<Component&>(chain).DrawDebugShapes();
    const std::span<const DebugDraw::Segment> lines = DebugDraw::Segments();
    ASSERT_EQ(lines.size(), 2u);
    const Vec3 bone = chain.GetTransform().Position();
    const float length = Length(bone);
    // The pull is the stretch beyond rest length times the force: at distance 1 that is (1 - 0.5)
    // * 2 = 1. The actual length is used because the bone has moved during the frame.
    EXPECT_LT(Distance(lines[0].To - lines[0].From, -bone / length * (length - 0.5f) * 2.0f), 1e-4f)
        << "toward the knot, as long as the spring's pull";
    EXPECT_LT(Distance(lines[1].To - lines[1].From, chain.GetTransform().Up()), 1e-4f);
    DebugDraw::Clear();
    Application::SetDeveloper(false);
}

}  // namespace
}  // namespace vallundo
