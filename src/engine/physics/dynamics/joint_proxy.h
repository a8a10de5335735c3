#pragma once

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "engine/physics/dynamics/body_proxy.h"
#include "engine/physics/joint.h"

namespace vallundo {

/// Where a joint sits on its host and how far it turns. The default is a weld.
struct JointLayout {
    Vec3 Anchor;
    Vec3 Axis = RIGHT;
    Vec3 SwingAxis = UP;
    Vec3 LowLimits;  ///< Degrees about the axis, the swing axis and the one across both.
    Vec3 HighLimits;

    bool operator==(const JointLayout&) const = default;
};

/// The physics' own side of a joint. Its constraint exists only while both bodies are in the solver.
class JointProxy {
public:
    explicit JointProxy(Joint& joint) : owner(joint) {}

    /// Takes the two bodies as they stand now for the rest pose.
    void TakeRestPose();
    void Enter();
    void Leave();

    bool Holds(const BodyProxy& body) const { return &body == host || &body == connected; }
    /// Whether it holds a body that is awake.
    bool IsWorking() const { return constraint && (host->IsAwake() || (connected != nullptr && connected->IsAwake())); }

    /// After the bodies have begun theirs.
    void BeginStep();
    /// Removes the constraint; the next step makes it again if it can.
    void LetGo();

private:
    /// A connected body that was destroyed does not count as the world.
    bool HoldsToWorld() const { return !owner.connectedBody.Life().IsSet(); }
    void TakeHold();
    void WakeBodies();

    Joint& owner;
    std::optional<btTransform> restPose;  ///< Of the host, in the connected body's space without its scale.
    JointLayout layout;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    BodyProxy* host = nullptr;
    BodyProxy* connected = nullptr;
};

}  // namespace vallundo
