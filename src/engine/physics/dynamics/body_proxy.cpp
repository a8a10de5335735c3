/*
 * Carries a rigid body through a physics step and passes poses both ways between its transform and
 * Bullet. BeginStep either rebuilds the solver's body from the transform and colliders, or turns a
 * kinematic body's new transform into a velocity. BeginSubstep then applies gravity, pushes and
 * drag to an awake body, and EndStep writes the solved pose back. Changes that arrive between
 * steps are gathered in isChanged and the push sums, which the step uses up. While EndStep writes,
 * the shared flag writingPoses keeps the resulting change notes apart from those of the game.
 */
#include "engine/physics/dynamics/body_proxy.h"

#include <utility>

#include <LinearMath/btTransformUtil.h>

#include "engine/physics/dynamics/simulation.h"
#include "engine/physics/physics.h"

namespace vallundo {
namespace {

/// Metres a second and radians a second. A body that stays below both for two seconds falls asleep.
constexpr double RESTING_SPEED = 0.2;
constexpr double RESTING_SPIN = 0.6;
/// Square metres. A thin limb, or a hand with no collider, turns no more easily than this: joints would shiver.
constexpr double LEAST_INERTIA_PER_KILOGRAM = 0.02;
// Bullet takes a mass of zero for a body that cannot move, so a simulated one must keep a little.
constexpr double LEAST_MASS = 1e-4;
/// Metres. A kinematic body that goes farther in one step has been teleported.
constexpr double LONGEST_DRIVE = 6.0;

/// True while a step's poses go into the transforms: those changes are not the game's.
bool writingPoses = false;

// Measures the box around the shape, not the shape: a sphere of radius 1 counts as 8 cubic metres.
// This serves as a weight between the parts of one body.
double BoxVolumeOf(const btCollisionShape& shape) {
    btVector3 min;
    btVector3 max;
    shape.getAabb(btTransform::getIdentity(), min, max);
    const btVector3 size = max - min;
    return size.x() * size.y() * size.z();
}

}  // namespace

// The mass of 1 only fills the place until the first step, when Rebuild sets the real one. World
// gravity is off because BeginSubstep adds it for each body.
BodyProxy::BodyProxy(RigidBody& body) : owner(body), solver(1.0, nullptr, &compound) {
    solver.setFlags(BT_DISABLE_WORLD_GRAVITY);
    solver.setSleepingThresholds(RESTING_SPEED, RESTING_SPIN);
}

// Both spaces have the same axes, so only the origin shifts: with the centre of mass at (0, 1, 0),
// a frame at (0, 1.5, 0) comes to (0, 0.5, 0).
btTransform BodyProxy::ToSolverSpace(const btTransform& frame) const {
    return btTransform(frame.getBasis(), frame.getOrigin() - centerOfMass);
}

// The body is only listed here. It gets into Bullet's world at the next BeginStep, through
// Rebuild.
void BodyProxy::Enter() {
    isChanged = true;
    Wake();
    NoteCollidersBelow();
    Simulation::Instance().Add(*this);
}

void BodyProxy::Leave() {
    Simulation::Instance().Remove(*this);
    NoteCollidersBelow();
    // Motion and pending pushes are dropped, so a body that enters again starts at rest.
    solver.setLinearVelocity({0.0, 0.0, 0.0});
    solver.setAngularVelocity({0.0, 0.0, 0.0});
    acceleration = torque = stepTravel = {};
}

void BodyProxy::NoteChange() {
    (writingPoses ? isCarriedOff : isChanged) = true;
}

// Pushes add up until EndStep clears them, and act in each substep until then. A sleeping body
// must wake, as BeginSubstep passes it over.
void BodyProxy::Push(DVec3 addedAcceleration, DVec3 addedTorque) {
    acceleration += addedAcceleration;
    torque += addedTorque;
    Wake();
}

void BodyProxy::BeginStep(double seconds) {
    const bool staysKinematic = !IsSimulated() && solver.isKinematicObject() && solver.isInWorld();
    if (staysKinematic) {
        DriveToTransform(seconds);
    } else if (isChanged) {
        Rebuild();
    }
    // Cleared only now, since DriveToTransform still reads it.
    isChanged = false;
    // Taken after a rebuild, so that a jump made by the game does not count as travel of the step.
    stepStart = FromBullet(solver.getCenterOfMassPosition());
}

void BodyProxy::BeginSubstep(double seconds) {
    // The solver should see a driven body where it is at the start of a substep. With two substeps
    // of 0.01 s the lags are 0 and 0.01: it stands at its start, then one substep on. The last
    // stretch is made up by the next DriveToTransform, which starts from drivenTo.
    if (isDriven) {
        btTransform pose;
        solver.predictIntegratedTransform(std::exchange(driveLag, seconds), pose);
        solver.setWorldTransform(pose);
    }
    if (!IsAwake()) {
        return;
    }
    const DVec3 pull = acceleration + DVec3(owner.UsesGravity() ? Physics::Gravity() : ZERO);
    // Dividing by the drag, instead of subtracting it, slows a body without turning it round
    // however great the drag: 10 m/s with a drag of 5 over 0.01 s gives 10 / 1.05, about 9.52 m/s.
    solver.setLinearVelocity((solver.getLinearVelocity() + ToBullet(pull * seconds)) / (1.0 + owner.Drag * seconds));

    btVector3 spin = solver.getAngularVelocity() + solver.getInvInertiaTensorWorld() * ToBullet(torque * seconds);
    spin /= 1.0 + owner.AngularDrag * seconds;
    const double mostSpin = owner.IsRotationFrozen() ? 0.0 : std::max(owner.MaxAngularVelocity, 0.0f);
    // The comparison is strict, so a spin of zero under a limit of zero is not divided by its
    // length.
    solver.setAngularVelocity(spin.length() > mostSpin ? spin * (mostSpin / spin.length()) : spin);
}

void BodyProxy::EndStep() {
    acceleration = torque = {};
    stepTravel = IsSimulated() ? FromBullet(solver.getCenterOfMassPosition()) - stepStart : DVec3();
    Transform& transform = owner.GetTransform();
    if (!IsSimulated()) {
        // A kinematic body carried along by one above it is treated as moved by the game, and the
        // next step drives it there.
        isChanged = isChanged || isCarriedOff;
    } else if (IsAwake() || stepTravel != DVec3() || isCarriedOff) {
        // A body that fell asleep during this step still has travel to write. A sleeping one whose
        // parent moved must have its own pose written again, or it would be dragged along.
        const btTransform& pose = solver.getWorldTransform();
        writingPoses = true;
        transform.SetPose(FromBullet(pose * -centerOfMass), FromBullet(pose.getRotation()));
        writingPoses = false;
    }
    isCarriedOff = false;
    // Only a pose that has been read reports its next change.
    transform.LocalToWorld();
}

// Mass and shape may change only outside the solver, so the body is taken out first, which also
// releases its joints. The colliders come before the compound, and that before the inertia, which
// is measured on it.
void BodyProxy::Rebuild() {
    Simulation& simulation = Simulation::Instance();
    simulation.TakeOutOfSolver(*this);
    GatherSolids();
    const btTransform pose = ObjectPose();
    BuildCompound(pose);

    const double mass = IsSimulated() ? std::max<double>(owner.Mass(), LEAST_MASS) : 0.0;
    solver.setMassProps(mass, Inertia() * mass);
    solver.setRestitution(owner.Bounciness);
    solver.setCollisionFlags(IsSimulated() ? btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK
                                           : btCollisionObject::CF_KINEMATIC_OBJECT);
    drivenTo = btTransform(pose.getBasis(), pose * centerOfMass);
    // Set ahead of the next call, because there Bullet copies a kinematic body's present pose for
    // its interpolation before it takes the new one. That call also renews the world inertia,
    // which BeginSubstep needs for torque.
    solver.setWorldTransform(drivenTo);
    solver.setCenterOfMassTransform(drivenTo);
    // A simulated body keeps its velocity through a rebuild, so a changed collider does not stop
    // it.
    if (!IsSimulated()) {
        solver.setLinearVelocity({0.0, 0.0, 0.0});
        solver.setAngularVelocity({0.0, 0.0, 0.0});
    }
    isDriven = false;
    simulation.PutIntoSolver(*this);
    Wake();
}

void BodyProxy::GatherSolids() {
    solids.clear();
    if (!IsSimulated()) {
        return;
    }
    owner.Object().VisitDeep(Search::ActiveOnly, [this](const SceneObject& object) {
        for (Component* component : object.Components()) {
            const auto* collider = dynamic_cast<Collider*>(component);
            if (collider == nullptr || collider->IsTrigger()) {
                continue;
            }
            ColliderProxy& proxy = ColliderProxy::Of(*collider);
            // A collider below another body that is nested in this one belongs to that body and is
            // left to it.
            if (proxy.Body() == this && !proxy.GetShape().IsEmpty()) {
                solids.push_back(&proxy);
            }
        }
        return true;
    });
}

void BodyProxy::BuildCompound(const btTransform& pose) {
    // The compound holds bare pointers to geometry that `shapes` owns, so its children go before
    // the list is cleared.
    while (compound.getNumChildShapes() > 0) {
        compound.removeChildShapeByIndex(0);
    }
    shapes.clear();
    btVector3 moment(0.0, 0.0, 0.0);
    double volume = 0.0;
    for (ColliderProxy* solid : solids) {
        const ContactShape& shape = shapes.emplace_back(MakeConvexShape(*solid));
        const double share = BoxVolumeOf(*shape.Geometry);
        moment += pose.invXform(shape.Pose.getOrigin()) * share;
        volume += share;
    }
    // The centre is the mean of the parts, weighted by box volume: volumes 1 and 3 at x = 0 and x
    // = 4 give x = 3. Without parts it is the object's origin, and there is no division by zero.
    centerOfMass = shapes.empty() ? moment : moment / volume;
    for (const ContactShape& shape : shapes) {
        compound.addChildShape(ToSolverSpace(pose.inverseTimes(shape.Pose)), shape.Geometry.get());
    }
    // Removing children by index leaves the old bounds, and adding only widens them.
    compound.recalculateLocalAabb();
}

/// For each kilogram. Zero stands for no turning at all.
btVector3 BodyProxy::Inertia() const {
    btVector3 inertia(0.0, 0.0, 0.0);
    if (owner.IsRotationFrozen()) {
        return inertia;
    }
    if (!shapes.empty()) {
        compound.calculateLocalInertia(1.0, inertia);
    }
    // A cube of 0.1 m has about 0.0017 for each kilogram and is raised to 0.02.
    return ToBullet(glm::max(FromBullet(inertia), LEAST_INERTIA_PER_KILOGRAM));
}

void BodyProxy::DriveToTransform(double seconds) {
    // After the last change this runs once more: the target then equals drivenTo, so the body
    // comes to rest exactly there with no velocity.
    if (!isChanged && !isDriven) {
        return;
    }
    // A kinematic body has no solids, so its centre of mass is the object's origin and this pose
    // needs no shift.
    const btTransform target = ObjectPose();
    const bool isTeleport = target.getOrigin().distance(drivenTo.getOrigin()) > LONGEST_DRIVE;
    // A teleport starts at its target and so has no velocity. A move of 3 m in 0.02 s is driven at
    // 150 m/s, while one of 7 m is a jump that sweeps nothing aside.
    const btTransform from = isTeleport ? target : drivenTo;
    btVector3 velocity;
    btVector3 spin;
    btTransformUtil::calculateVelocity(from, target, seconds, velocity, spin);
    solver.setWorldTransform(from);
    solver.setLinearVelocity(velocity);
    solver.setAngularVelocity(spin);
    drivenTo = target;
    driveLag = 0.0;
    isDriven = isChanged;
}

btTransform BodyProxy::ObjectPose() const {
    const Transform& transform = owner.GetTransform();
    return ToBullet(transform.Position(), transform.Rotation());
}

// Inactive objects are visited too, as their colliders would otherwise still count on the old body
// when they are switched on.
void BodyProxy::NoteCollidersBelow() {
    owner.Object().VisitDeep(Search::IncludeInactive, [](const SceneObject& object) {
        for (Component* component : object.Components()) {
            if (const auto* collider = dynamic_cast<Collider*>(component)) {
                ColliderProxy::Of(*collider).NoteNewBody();
            }
        }
        return true;
    });
}

}  // namespace vallundo
