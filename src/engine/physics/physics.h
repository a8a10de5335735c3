#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

namespace vallundo {

struct RaycastHit {
    Ref<vallundo::Collider> Collider;
    Vec3 Point;             ///< On the collider.
    Vec3 Normal;            ///< Out of the collider.
    float Distance = 0.0f;  ///< How far the ray, or the sphere's centre, went.
};

/// Questions to the colliders of the scene, and the settings of the simulation, which assets/physics.json gives.
///
/// Queries see every change made so far, at any time scale, and report triggers too. Rays and casts miss back faces
/// and skip the colliders that they start inside. Their direction need not have unit length; a zero one hits nothing.
/// None sees the colliders on the layers that physics.json calls unqueried: only bodies bump into those.
/// The forms that fill a list clear it first: keep the list, and they allocate nothing.
class Physics {
public:
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = UNLIMITED,
                                             LayerMask mask = ALL_LAYERS);
    /// One hit for each collider, the nearest first.
    static void RaycastAll(const Ray& ray, float maxDistance, LayerMask mask, std::vector<RaycastHit>& hits);
    static std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, LayerMask mask = ALL_LAYERS);

    static std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = UNLIMITED,
                                                LayerMask mask = ALL_LAYERS);
    /// One hit for each collider, the nearest first.
    static void SphereCastAll(const Ray& ray, float radius, float maxDistance, LayerMask mask,
                              std::vector<RaycastHit>& hits);

    /// The colliders that the sphere touches.
    static void OverlapSphere(Vec3 center, float radius, LayerMask mask, std::vector<Ref<Collider>>& found);
    static bool CheckSphere(Vec3 center, float radius, LayerMask mask = ALL_LAYERS);

    /// The two neither block nor notice each other, for as long as both exist.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    /// By the collision matrix. Queries take no heed of it.
    static bool LayersMeet(int a, int b);

    /// Metres a second squared, for bodies.
    static Vec3 Gravity();

private:
    friend class FrameLoop;

    /// Simulates, then runs the contact and volume callbacks.
    static void Step(float seconds);
    static void Reset();
};

}  // namespace vallundo
