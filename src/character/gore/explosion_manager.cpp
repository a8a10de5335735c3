/*
 * Turns a request at a position into gore: the static calls forward to the scene's one manager,
 * which casts a ray for the surface, places a decal there and throws the body parts from the hit
 * point. OnFirstFrame makes the copies hidden, so a request only moves and shows objects that
 * already exist. The explode flag links the requests to Tick, which stretches the floor decal's
 * meshes. resetExplosions hides the objects again for the next request.
 */
#include "character/gore/explosion_manager.h"

#include <algorithm>
#include <cmath>

#include "core/config_params.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/math/rotation.h"
#include "engine/math/scalar.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

// Starting 10 above and reaching 25, the ray finds a floor up to 15 below the position, and still
// works when the position lies slightly under the surface.
constexpr float RAY_RISE = 10.0f;
constexpr float FLOOR_RAY_LENGTH = 25.0f;
constexpr float WALL_RAY_LENGTH = 2.0f;
// Keeps the decal off the floor's own plane, where the two surfaces would flicker through each
// other.
constexpr float DECAL_LIFT = 0.05f;
constexpr float FIRE2_DECAL_LIFT = 0.01f;
constexpr float THROW = 100.0f;

void Missing() {
    Log::Error("There is no ExplosionManager in the scene");
}

/// With the blood option off, an explosion throws nothing and stains nothing.
bool GoreOn() {
    // A missing config counts as gore on.
    const KX_ConfigParams* config = KX_ConfigParams::Instance();
    return config == nullptr || config->useGore;
}

}  // namespace

REGISTER_COMPONENT(ExplosionManager);

void ExplosionManager::Describe(Fields& fields) {
    fields.Add("bloodTemplate", bloodTemplate);
    fields.Add("bodyPartsTemplate", bodyPartsTemplate);
    fields.Require("bloodExplosion", bloodExplosion);
    fields.Require("bloodExplosionDown", bloodExplosionDown);
    fields.Require("bloodExplosionPS", bloodExplosionPS);
    fields.Require("plane", plane);
    fields.Add("head", head);
}

void ExplosionManager::Fire(Vec3 position) {
    if (!IsAvailable()) {
        Missing();
        return;
    }
    Instance()->fire(position);
}

void ExplosionManager::FireOnWall(Vec3 position) {
    if (!IsAvailable()) {
        Missing();
        return;
    }
    Instance()->fireOnWall(position);
}

void ExplosionManager::Fire2(Vec3 position) {
    if (!IsAvailable()) {
        Missing();
        return;
    }
    Instance()->fire2(position);
}

// Without a manager there is nothing to hide, so this stays silent where the fire requests log an
// error.
void ExplosionManager::ResetExplosions() {
    if (IsAvailable()) {
        Instance()->resetExplosions();
    }
}

void ExplosionManager::OnFirstFrame() {
    bloodInstances.clear();
    if (plane) {
        for (int index = 0; index < BLOOD_PLANES; ++index) {
            SceneObject& copy = Instantiate(*plane, &GetTransform());
            // With no templates the copies keep the material of the plane itself.
            if (!bloodTemplate.empty()) {
                if (Renderer* renderer = copy.GetComponentInChildren<Renderer>(Search::IncludeInactive)) {
                    renderer->SetSharedMaterial(bloodTemplate[scatter.Range(0, Count(bloodTemplate))]);
                }
            }
            copy.SetName(fmt::format("blood{}", index));
            copy.SetActive(false);
            bloodInstances.push_back(&copy);
        }
    }
    bodyPartsInstances.clear();
    for (const Ref<SceneObject>& part : bodyPartsTemplate) {
        // Empty entries are dropped, so an index into bodyPartsInstances can be lower than the one
        // in bodyPartsTemplate. fire2 picks its parts by the index among the copies.
        if (!part) {
            continue;
        }
        SceneObject& copy = Instantiate(*part, &GetTransform());
        copy.SetName(part->Name());
        copy.SetActive(false);
        bodyPartsInstances.push_back(&copy);
    }
    parts.clear();
    if (bloodExplosion) {
        // Inactive children count too, since the decal may be hidden at this point. Without them
        // the stretch in Tick would miss its meshes.
        for (MeshRenderer* renderer : bloodExplosion->GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive)) {
            parts.push_back(&renderer->GetTransform());
        }
    }
    if (bloodExplosionPS) {
        SceneObject& copy = Instantiate(*bloodExplosionPS);
        copy.SetActive(false);
        bloodExplosionPSObj = &copy;
    }
}

void ExplosionManager::Tick() {
    if (!explode) {
        return;
    }
    accumTime += Time::DeltaTime();
    for (const Ref<Transform>& part : parts) {
        if (!part) {
            continue;
        }
        Vec3 scale = part->LocalScale();
        // The z scale runs from 2 to 3 over one second and then stays there; x and y are kept.
        scale.z = 2.0f + std::min(accumTime, 1.0f);
        part->SetLocalScale(scale);
    }
}

void ExplosionManager::Throw(SceneObject& part) {
    RandomSource& random = scatter;
    part.SetActive(true);
    if (RigidBody* body = part.GetComponent<RigidBody>()) {
        // The push goes up to 100 either way sideways but always 50 to 100 upward, so parts leave
        // the floor rather than being driven into it. A part without a rigid body is only shown.
        body->AddForce({random.Range(-THROW, THROW), random.Range(THROW * 0.5f, THROW), random.Range(-THROW, THROW)});
        body->AddTorque({random.Range(-THROW, THROW), random.Range(-THROW, THROW), random.Range(-THROW, THROW)});
    }
}

void ExplosionManager::fire(Vec3 position) {
    if (!GoreOn()) {
        return;
    }
    // Without a hit the parts, particles and head still go off at the requested position; only the
    // decal needs a floor.
    Vec3 at = position;
    if (const std::optional<RaycastHit> hit = Physics::Raycast({position + UP * RAY_RISE, DOWN}, FLOOR_RAY_LENGTH)) {
        explode = true;
        // A hit on something not tagged as floor leaves the decal as it was, but still moves the
        // throw to the hit point.
        if (bloodExplosion && hit->Collider && hit->Collider->Object().Tag() == "Floor") {
            Vec3 angles = EulerAngles(hit->Collider->GetTransform().Rotation());
            // The decal follows the tilt of the floor's collider, with 270 degrees about x as
            // level: a collider at 280 tilts the decal by 10.
            angles.x -= 270.0f;
            bloodExplosion->GetTransform().SetPose(hit->Point + UP * DECAL_LIFT, Euler(angles));
            bloodExplosion->SetActive(true);
        }
        at = hit->Point;
    }
    for (const Ref<SceneObject>& part : bodyPartsInstances) {
        if (part) {
            part->GetTransform().SetPosition(at);
            Throw(*part);
        }
    }
    if (bloodExplosionPSObj) {
        bloodExplosionPSObj->SetActive(true);
        bloodExplosionPSObj->GetTransform().SetPosition(at);
    }
    // Only this request touches the head. After the first time no joint is found, so the head is
    // just moved and thrown again.
    if (head) {
        head->SetActive(true);
        // At once: a joint left to the frame's end would still hold the head where it waited, and yank it back
        // across the world in the next physics step.
        if (Joint* joint = head->GetComponent<Joint>()) {
            DestroyImmediate(joint);
        }
        head->GetTransform().SetPosition(at);
        Throw(*head);
    }
}

void ExplosionManager::fireOnWall(Vec3 position) {
    if (!GoreOn()) {
        return;
    }
    // The ray runs along the fixed world forward axis from one unit above the position, whichever
    // way a character faces. With no wall within 2 units nothing happens at all, unlike fire.
    const std::optional<RaycastHit> hit = Physics::Raycast({position + UP, FORWARD}, WALL_RAY_LENGTH);
    if (!hit) {
        return;
    }
    explode = true;
    if (bloodExplosionDown) {
        bloodExplosionDown->GetTransform().SetPose(hit->Point + UP * DECAL_LIFT, Euler(270.0f, 0.0f, 0.0f));
        bloodExplosionDown->SetActive(true);
    }
    for (const Ref<SceneObject>& part : bodyPartsInstances) {
        if (part) {
            part->GetTransform().SetPosition(hit->Point);
            Throw(*part);
        }
    }
}

void ExplosionManager::fire2(Vec3 position) {
    if (!GoreOn()) {
        return;
    }
    const std::optional<RaycastHit> hit = Physics::Raycast({position + UP * RAY_RISE, DOWN}, FLOOR_RAY_LENGTH);
    // Here a miss cancels the whole request, where fire would carry on at the given position.
    if (!hit) {
        return;
    }
    explode = true;
    if (bloodExplosion) {
        // Only the position is set, so the decal keeps the rotation it last had, and any surface
        // will do, not just a tagged floor.
        bloodExplosion->GetTransform().SetPosition(hit->Point + UP * FIRE2_DECAL_LIFT);
        bloodExplosion->SetActive(true);
    }
    // The second to seventh stay where they are.
    for (std::size_t index = 0; index < bodyPartsInstances.size(); ++index) {
        SceneObject* part = bodyPartsInstances[index].Get();
        // With nine copies, indices 0, 7 and 8 are thrown. The skipped ones are not switched on
        // either, so they stay hidden unless an earlier request has shown them.
        if (part == nullptr || (index >= 1 && index <= 6)) {
            continue;
        }
        part->GetTransform().SetPosition(hit->Point);
        Throw(*part);
    }
}

void ExplosionManager::resetExplosions() {
    for (const Ref<SceneObject>& blood : bloodInstances) {
        if (blood) {
            blood->SetActive(false);
        }
    }
    for (const Ref<SceneObject>& part : bodyPartsInstances) {
        if (part) {
            part->SetActive(false);
        }
    }
    // Any of the three may be missing, hence the null test. Positions need no reset, as the next
    // request sets them before use.
    for (SceneObject* object : {bloodExplosion.Get(), bloodExplosionDown.Get(), bloodExplosionPSObj.Get()}) {
        if (object != nullptr) {
            object->SetActive(false);
        }
    }
}

}  // namespace vallundo
