/*
 * Holds two bodies, or a body and the world, together by a Bullet constraint. The rest pose is
 * recorded once and outlasts the constraint, which is dropped whenever a body leaves the solver or
 * the layout changes. BeginStep then tries to make it anew in each step until both sides are
 * ready.
 */
#include "engine/physics/dynamics/joint_proxy.h"

#include "engine/physics/dynamics/simulation.h"

namespace vallundo {
namespace {

/// The share of its error that a joint mends in one substep.
constexpr double POSITION_STIFFNESS = 0.6;
constexpr double LIMIT_STIFFNESS = 0.3;

btTransform PoseOf(const Component& component) {
    return ToBullet(component.GetTransform().Position(), component.GetTransform().Rotation());
}

/// The body's proxy, if it takes part in the simulation.
BodyProxy* ActiveProxy(const RigidBody* body) {
    return body != nullptr && body->IsActiveAndEnabled() ? &BodyProxy::Of(*body) : nullptr;
}

/// In the host's space without its scale: x is the axis and y the swing axis.
btTransform JointFrame(const JointLayout& layout, Vec3 hostScale) {
    // The swing axis is made square to the axis first, so a slanted one still gives a proper
    // frame.
    const Quat axes = LookRotation(Cross(layout.Axis, layout.SwingAxis), ProjectOnPlane(layout.SwingAxis, layout.Axis));
    return ToBullet(layout.Anchor * hostScale, axes);
}

}  // namespace

void JointProxy::TakeRestPose() {
    // The old constraint was built from the old rest pose; the next BeginStep builds one from the
    // new.
    LetGo();
    const RigidBody* body = owner.ConnectedBody();
    restPose = body != nullptr ? PoseOf(*body).inverseTimes(PoseOf(owner)) : PoseOf(owner);
}

void JointProxy::Enter() {
    // A rest pose from an earlier spell is kept, so bodies that have moved since are pulled back
    // to it.
    if (!restPose) {
        TakeRestPose();
    }
    Simulation::Instance().Add(*this);
}

void JointProxy::Leave() {
    LetGo();
    Simulation::Instance().Remove(*this);
    if (HoldsToWorld()) {
        // It may come back somewhere else.
        restPose.reset();
    }
}

void JointProxy::BeginStep() {
    // The layout is built into the constraint. Letting go here leads straight to TakeHold below,
    // in the same step.
    if (constraint && owner.Layout() != layout) {
        LetGo();
    }
    if (!constraint) {
        TakeHold();
    } else if (host->IsDriven() || (connected != nullptr && connected->IsDriven())) {
        // Bullet would let a sleeping partner lie while a kinematic body moves away from it.
        WakeBodies();
    }
}

void JointProxy::LetGo() {
    if (!constraint) {
        return;
    }
    // Must come before the pointers are cleared. The host is set whenever there is a constraint.
    WakeBodies();
    Simulation::Instance().Solver().removeConstraint(constraint.get());
    constraint.reset();
    host = connected = nullptr;
}

void JointProxy::TakeHold() {
    BodyProxy* own = ActiveProxy(owner.GetComponent<RigidBody>());
    BodyProxy* other = ActiveProxy(owner.ConnectedBody());
    const bool holdsToWorld = HoldsToWorld();
    if (own == nullptr || own == other || (other == nullptr && !holdsToWorld)) {
        return;
    }
    // At least one side must be able to move. Past the check above, `other` is null only when the
    // joint holds to the world.
    if (!own->IsSimulated() && (holdsToWorld || !other->IsSimulated())) {
        return;
    }
    host = own;
    connected = other;
    layout = owner.Layout();

    const btTransform onHost = JointFrame(layout, owner.GetTransform().WorldScale());
    // The rest pose carries the host's frame over to the other side, so both frames coincide when
    // the bodies stand at rest.
    const btTransform onOther = *restPose * onHost;
    constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
        holdsToWorld ? btTypedConstraint::getFixedBody() : other->Solver(), own->Solver(),
        holdsToWorld ? onOther : other->ToSolverSpace(onOther), own->ToSolverSpace(onHost));
    // The limits for shifting stay at Bullet's default of zero, which locks the anchor. An axis
    // whose low and high limits are equal is locked too.
    constraint->setAngularLowerLimit(ToBullet(layout.LowLimits * DEG_TO_RAD));
    constraint->setAngularUpperLimit(ToBullet(layout.HighLimits * DEG_TO_RAD));
    // Bullet numbers the three shifts 0 to 2 and the three turns 3 to 5.
    for (int axis = 0; axis < 3; ++axis) {
        constraint->setParam(BT_CONSTRAINT_STOP_ERP, POSITION_STIFFNESS, axis);
        constraint->setParam(BT_CONSTRAINT_STOP_ERP, LIMIT_STIFFNESS, axis + 3);
    }
    // The flag stops the two joined bodies from colliding with each other.
    Simulation::Instance().Solver().addConstraint(constraint.get(), true);
    WakeBodies();
}

void JointProxy::WakeBodies() {
    host->Wake();
    if (connected != nullptr) {
        connected->Wake();
    }
}

}  // namespace vallundo
