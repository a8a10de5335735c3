/*
 * Answers ray, sphere and overlap queries against the collision scene, and drives the simulation
 * step. A ray is cast as a sphere of radius zero, so the casts all come down to ForEachHit, and
 * both sphere overlaps to ForEachOverlap. Each of these takes the nearby colliders from the scene,
 * drops those on unwanted layers and then tests the shape itself. A step syncs the collision scene
 * before the solver runs, and finishes the touches last.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collision/collision_scene.h"
#include "engine/physics/collision/touches.h"
#include "engine/physics/dynamics/simulation.h"
#include "engine/physics/physics_settings.h"

namespace vallundo {
namespace {

/// Metres. No cast goes farther.
constexpr float LONGEST_CAST = 1e6f;

// The unqueried layers are taken out of the caller's mask first, so not even ALL_LAYERS reaches
// them.
bool IsQueried(LayerMask mask, const ColliderProxy& collider) {
    return MaskHas(mask & ~PhysicsSettings::Get().Unqueried, collider.Layer());
}

/// Calls `visit(const RaycastHit&)` for each collider that the sphere hits.
template <class Visit>
void ForEachHit(const Ray& ray, float radius, float maxDistance, LayerMask mask, Visit&& visit) {
    const DVec3 origin = ray.Origin;
    // An infinite distance is cut to the longest cast here, so that the motion below stays finite.
    const double length = std::min(maxDistance, LONGEST_CAST);
    // The sum is not finite when either vector has such a component, so one test covers both.
    // Written as a negation, the length test also turns away NaN, which fails every comparison
    // with `>`.
    if (!IsFinite(ray.Origin + ray.Direction) || ray.Direction == ZERO || !(length > 0.0)) {
        return;
    }
    const DVec3 motion = glm::normalize(DVec3(ray.Direction)) * length;
    // The search volume keeps some thickness even for a ray of radius 0; the cast itself uses the
    // true radius.
    const Probe probe{origin, DVec3(std::max(radius, TINY_LENGTH)), motion};
    CollisionScene::Instance().ForEachNear(probe, [&](ColliderProxy& collider) {
        if (!IsQueried(mask, collider)) {
            return;
        }
        if (const std::optional<Impact> impact = collider.GetShape().Cast(origin, radius, motion)) {
            // The fraction is a share of the whole motion: 0.25 of a 20 metre cast gives 5 metres.
            const auto distance = static_cast<float>(impact->Fraction * length);
            visit(RaycastHit{&collider.Owner(), impact->At.Point, impact->At.Normal, distance});
        }
    });
}

/// Calls `visit(Collider&)` for each collider that the sphere touches.
template <class Visit>
void ForEachOverlap(Vec3 center, float radius, LayerMask mask, Visit&& visit) {
    const Round sphere{center, center, radius};
    CollisionScene::Instance().ForEachNear(Probe::Around(sphere), [&](ColliderProxy& collider) {
        if (IsQueried(mask, collider) && collider.GetShape().IsTouchedBy(sphere)) {
            visit(collider.Owner());
        }
    });
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    return SphereCast(ray, 0.0f, maxDistance, mask);
}

void Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask, std::vector<RaycastHit>& hits) {
    SphereCastAll(ray, 0.0f, maxDistance, mask, hits);
}

std::optional<RaycastHit> Physics::Linecast(Vec3 from, Vec3 to, LayerMask mask) {
    // The direction may have any length, as ForEachHit normalizes it. Equal ends give a zero
    // direction, and so no hit.
    return Raycast({from, to - from}, Distance(from, to), mask);
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask mask) {
    std::optional<RaycastHit> nearest;
    ForEachHit(ray, radius, maxDistance, mask, [&nearest](const RaycastHit& hit) {
        // Colliders come in no promised order, so each hit is compared; at equal distances the
        // first one visited stays.
        if (!nearest || hit.Distance < nearest->Distance) {
            nearest = hit;
        }
    });
    return nearest;
}

void Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, LayerMask mask,
                            std::vector<RaycastHit>& hits) {
    hits.clear();
    ForEachHit(ray, radius, maxDistance, mask, [&hits](const RaycastHit& hit) {
        // Inserting behind equal distances keeps the list sorted throughout: into 1, 3, 3 a new 2
        // goes second and a new 3 goes last.
        hits.insert(std::ranges::upper_bound(hits, hit.Distance, {}, &RaycastHit::Distance), hit);
    });
}

void Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask, std::vector<Ref<Collider>>& found) {
    found.clear();
    ForEachOverlap(center, radius, mask, [&found](Collider& collider) { found.emplace_back(&collider); });
}

bool Physics::CheckSphere(Vec3 center, float radius, LayerMask mask) {
    bool found = false;
    // The visitor cannot end the walk, so the other nearby colliders are still tested after the
    // first find.
    ForEachOverlap(center, radius, mask, [&found](Collider&) { found = true; });
    return found;
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // Each proxy keeps its own note of the other, so both sides must be set, and cleared,
    // together.
    ColliderProxy::Of(a).SetIgnored(b, ignore);
    ColliderProxy::Of(b).SetIgnored(a, ignore);
}

bool Physics::LayersMeet(int a, int b) {
    // The table is filled in both directions when it is read, so the order of the two layers does
    // not matter. The first is an array index and must be below LAYER_COUNT.
    return MaskHas(PhysicsSettings::Get().LayersMet[a], b);
}

Vec3 Physics::Gravity() {
    return PhysicsSettings::Get().Gravity;
}

void Physics::Step(float seconds) {
    CollisionScene::Instance().Sync();
    Simulation::Instance().Step(seconds);
    Touches::Instance().FinishStep();
}

void Physics::Reset() {
    Simulation::Reset();
    Touches::Instance().Reset();
    CollisionScene::Instance().Reset();
}

}  // namespace vallundo
