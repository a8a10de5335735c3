#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

class BodyProxy;

/// Lets the simulation move its object, with the colliders on it and below it, down to the next body. Bodies may be
/// nested; each moves in world space. Writing the transform, or one above it, teleports the body. Everything here can
/// be set while the object is inactive; deactivating it stops the body.
/// In files: "Mass", "IsKinematic", "UseGravity", "FreezeRotation" and the public fields.
class RigidBody final : public Component {
public:
    float Drag = 0.0f;                ///< The share of its speed that it loses in a second, roughly.
    float AngularDrag = 0.05f;        ///< The same for its spin.
    float MaxAngularVelocity = 7.0f;  ///< Radians a second. A faster spin is cut to this at the next step.
    /// The share of its speed into a surface that it keeps when it bounces off, from 0 (none) to 1. Of two that touch,
    /// the bouncier counts. Read when the body enters the world, and when its colliders change.
    float Bounciness = 0.0f;

    RigidBody();
    ~RigidBody() override;

    void Describe(Fields& fields) override;

    /// Kilograms.
    float Mass() const { return mass; }
    void SetMass(float kilograms);
    /// A kinematic body goes only where its transform is put, and drags along what is jointed to it.
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool kinematic);
    bool UsesGravity() const { return usesGravity; }
    void SetUseGravity(bool use);
    /// Contacts and joints cannot turn a frozen body, and it has no spin.
    bool IsRotationFrozen() const { return rotationFrozen; }
    void SetFreezeRotation(bool freeze);

    /// Metres a second.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    /// Radians a second, about the world's axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);

    /// These act during the next physics step, in world space, at the centre of mass.
    void AddForce(Vec3 newtons);
    void AddAcceleration(Vec3 acceleration);
    void AddTorque(Vec3 newtonMetres);

    /// A body at rest falls asleep and costs nothing until something disturbs it.
    bool IsSleeping() const;

private:
    friend class BodyProxy;

    void OnActivated() override;
    void OnDeactivated() override;
    void OnTransformChanged() override;
    void OnParentChanged() override;

    std::unique_ptr<BodyProxy> proxy;
    float mass = 1.0f;
    bool isKinematic = false;
    bool usesGravity = true;
    bool rotationFrozen = false;
};

}  // namespace vallundo
