#include "engine/physics/joint.h"

#include "engine/physics/dynamics/joint_proxy.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(FixedJoint);
REGISTER_COMPONENT(CharacterJoint);

Joint::Joint() : proxy(std::make_unique<JointProxy>(*this)) {}

Joint::~Joint() = default;

void Joint::Describe(Fields& fields) {
    fields.Add("ConnectedBody", connectedBody);
}

void Joint::SetConnectedBody(RigidBody* body) {
    connectedBody = body;
    proxy->TakeRestPose();
}

void Joint::OnActivated() {
    proxy->Enter();
}

void Joint::OnDeactivated() {
    proxy->Leave();
}

JointLayout FixedJoint::Layout() const {
    return {};
}

void CharacterJoint::Describe(Fields& fields) {
    Joint::Describe(fields);
    fields.Add("Anchor", Anchor);
    fields.Add("Axis", Axis);
    fields.Add("SwingAxis", SwingAxis);
    fields.Add("LowTwistLimit", LowTwistLimit);
    fields.Add("HighTwistLimit", HighTwistLimit);
    fields.Add("Swing1Limit", Swing1Limit);
    fields.Add("Swing2Limit", Swing2Limit);
}

JointLayout CharacterJoint::Layout() const {
    // At a right angle about the swing axis, the other two angles cannot be told apart.
    constexpr float WIDEST_FIRST_SWING = 80.0f;
    // A rig may give the low limit above the high one, as the feet do; the range between them is meant, where the
    // solver would leave an axis whose lower limit passes its upper one free to spin.
    const auto [lowTwist, highTwist] = std::minmax(LowTwistLimit, HighTwistLimit);
    const float swing1 = std::min(std::abs(Swing1Limit), WIDEST_FIRST_SWING);
    const float swing2 = std::abs(Swing2Limit);
    return {Anchor, Axis, SwingAxis, {lowTwist, -swing1, -swing2}, {highTwist, swing1, swing2}};
}

}  // namespace vallundo
