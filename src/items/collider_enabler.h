#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

class Collider;
class Renderer;
class SphereCollider;

/// Keeps an item's costly colliders out of the physics scene until a rider comes within its detection sphere.
class ColliderEnabler final : public Component {
public:
    std::vector<Ref<Collider>> colliders;
    Ref<SphereCollider> sphereCollider;  ///< The detection sphere, on while the colliders are off.

    void Describe(Fields& fields) override;

    /// Repeated calls do nothing.
    void EnableColliders();
    void DisableColliders();
    bool CollidersEnabled() const { return collidersEnabled; }
    /// A rider has entered the detection sphere.
    void Hit() { EnableColliders(); }

    /// Switches on every enabler whose detection sphere (on the collider enablers' layer) lies within the radius.
    /// The spheres have a layer of their own: on the riders' layers a sphere would itself count as a rider.
    static void ActivateAllInRange(Vec3 position, float radius);
    /// The enabler whose detection sphere this is, on its own object or one above; null for any other collider.
    static ColliderEnabler* OfDetectionSphere(const Collider& collider);

protected:
    void OnActivated() override;

private:
    bool collidersEnabled = true;
};

/// Hides its node's renderer until the player comes within `maxDistance`; once shown it stays so until the node is
/// activated again.
class ActivateObjectBasedOnDistance final : public Component {
public:
    float maxDistance = 50.0f;

    void Describe(Fields& fields) override;

protected:
    void OnActivated() override;
    void OnFirstFrame() override;
    void Tick() override;

private:
    Ref<Transform> playerTransform;
    Ref<Renderer> shownRenderer;
};

}  // namespace vallundo
