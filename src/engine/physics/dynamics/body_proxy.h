#pragma once

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/dynamics/contact_shapes.h"
#include "engine/physics/dynamics/conversions.h"
#include "engine/physics/rigid_body.h"

namespace vallundo {

/// The physics' own side of a rigid body. Its pose is kept in doubles, at the centre of mass; the transform gets a
/// copy after each step, and is read only when the game has changed something.
class BodyProxy {
public:
    explicit BodyProxy(RigidBody& body);

    static BodyProxy& Of(const RigidBody& body) { return *body.proxy; }

    RigidBody& Owner() const { return owner; }
    btRigidBody& Solver() { return solver; }
    const btRigidBody& Solver() const { return solver; }

    bool IsSimulated() const { return !owner.IsKinematic(); }
    bool IsAwake() const { return IsSimulated() && solver.isActive(); }
    /// The colliders that bump into things. None for a kinematic body, whose colliders count as fixed.
    const std::vector<ColliderProxy*>& Solids() const { return solids; }
    /// From the object's space, without its scale, to the solver's, which is centred on the mass.
    btTransform ToSolverSpace(const btTransform& frame) const;
    /// How far the last step moved a simulated body.
    DVec3 StepTravel() const { return stepTravel; }
    /// Whether this step moves a kinematic body.
    bool IsDriven() const { return isDriven; }

    void Enter();
    void Leave();
    /// The game has moved or changed it, or one of its colliders.
    void NoteChange();
    void Wake() { solver.activate(true); }
    /// For the next step.
    void Push(DVec3 addedAcceleration, DVec3 addedTorque);

    /// The phases of a step, in their order.
    void BeginStep(double seconds);
    void BeginSubstep(double seconds);
    /// The bodies above it go first.
    void EndStep();

private:
    /// Reads the transform and the colliders anew.
    void Rebuild();
    void GatherSolids();
    void BuildCompound(const btTransform& pose);
    btVector3 Inertia() const;
    void DriveToTransform(double seconds);
    btTransform ObjectPose() const;
    void NoteCollidersBelow();

    RigidBody& owner;
    btCompoundShape compound{false};
    btRigidBody solver;
    std::vector<ColliderProxy*> solids;
    std::vector<ContactShape> shapes;
    btVector3 centerOfMass{0.0, 0.0, 0.0};  ///< In the object's space, without its scale.

    DVec3 acceleration;
    DVec3 torque;
    DVec3 stepStart;
    DVec3 stepTravel;
    btTransform drivenTo;
    double driveLag = 0.0;  ///< Seconds of the substep that has just been solved.
    bool isDriven = false;
    bool isChanged = true;
    bool isCarriedOff = false;  ///< Writing the pose of a body above has moved its transform.
};

}  // namespace vallundo
