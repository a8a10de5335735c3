/*
 * Passes a body's settings and commands on to its BodyProxy, through which the solver is reached.
 * Mass and the flags are stored here and the proxy is told of each change, whereas velocities are
 * held by the solver alone and read back from it. Vectors that are not finite are logged and
 * replaced by zero before they get that far.
 */
#include "engine/physics/rigid_body.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/physics/dynamics/body_proxy.h"
#include "engine/physics/dynamics/simulation.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

/// One value that is no number would spread to all that the body touches.
DVec3 Checked(const RigidBody& body, Vec3 value) {
    if (!IsFinite(value)) {
        Log::Error("{} was given a vector that is no number.", body.ToString());
        return {};
    }
    return value;
}

}  // namespace

REGISTER_COMPONENT(RigidBody);

RigidBody::RigidBody() : proxy(std::make_unique<BodyProxy>(*this)) {}

RigidBody::~RigidBody() = default;

void RigidBody::Describe(Fields& fields) {
    fields.Add("Mass", mass);
    fields.Add("IsKinematic", isKinematic);
    fields.Add("UseGravity", usesGravity);
    fields.Add("FreezeRotation", rotationFrozen);
    fields.Add("Drag", Drag);
    fields.Add("AngularDrag", AngularDrag);
    fields.Add("MaxAngularVelocity", MaxAngularVelocity);
    fields.Add("Bounciness", Bounciness);
}

void RigidBody::SetMass(float kilograms) {
    mass = kilograms;
    proxy->NoteChange();
}

void RigidBody::SetKinematic(bool kinematic) {
    // The new flag is stored before the setters run, and they read it. The body starts from rest
    // after a switch in either direction, while setting the same value again leaves its motion
    // alone.
    if (std::exchange(isKinematic, kinematic) != kinematic) {
        SetVelocity(ZERO);
        SetAngularVelocity(ZERO);
        proxy->NoteChange();
    }
}

void RigidBody::SetUseGravity(bool use) {
    usesGravity = use;
    // A sleeping body would otherwise stay where it is when its gravity is switched on.
    proxy->Wake();
}

void RigidBody::SetFreezeRotation(bool freeze) {
    rotationFrozen = freeze;
    proxy->NoteChange();
}

Vec3 RigidBody::Velocity() const {
    return FromBullet(proxy->Solver().getLinearVelocity());
}

void RigidBody::SetVelocity(Vec3 velocity) {
    // A kinematic body is given zero whatever was asked, and the value is then not checked or
    // logged.
    proxy->Solver().setLinearVelocity(ToBullet(isKinematic ? DVec3() : Checked(*this, velocity)));
    proxy->Wake();
}

Vec3 RigidBody::AngularVelocity() const {
    return FromBullet(proxy->Solver().getAngularVelocity());
}

void RigidBody::SetAngularVelocity(Vec3 velocity) {
    proxy->Solver().setAngularVelocity(ToBullet(isKinematic ? DVec3() : Checked(*this, velocity)));
    proxy->Wake();
}

void RigidBody::AddForce(Vec3 newtons) {
    // The mass counts at the time of the call: 10 newtons on 2 kilograms are passed on as 5 metres
    // a second squared, whatever SetMass does later.
    AddAcceleration(newtons / mass);
}

void RigidBody::AddAcceleration(Vec3 acceleration) {
    proxy->Push(Checked(*this, acceleration), {});
}

void RigidBody::AddTorque(Vec3 newtonMetres) {
    // Unlike a force, the torque is handed over undivided, as the second argument of Push.
    proxy->Push({}, Checked(*this, newtonMetres));
}

bool RigidBody::IsSleeping() const {
    return !proxy->IsAwake();
}

void RigidBody::OnActivated() {
    WatchTransform();
    proxy->Enter();
}

void RigidBody::OnDeactivated() {
    proxy->Leave();
}

void RigidBody::OnTransformChanged() {
    proxy->NoteChange();
}

void RigidBody::OnParentChanged() {
    proxy->NoteChange();
    // Bodies may be nested, so a new parent concerns the simulation's view of the hierarchy as
    // well as this body.
    Simulation::Instance().NoteNewHierarchy();
}

}  // namespace vallundo
