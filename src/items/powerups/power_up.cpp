/*
 * Spins power-ups, takes them off the track when touched, and dresses a vehicle power-up in a
 * lifeless copy of the vehicle it gives. OnInit first sets the item upright, then the vehicle kind
 * fetches path and skin from PowerUpManager, which fills them in its Reset. On a touch CanTake
 * decides whether the swap is allowed, and the avatar's flags are told the vehicle type.
 */
#include "items/powerups/power_up.h"

#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "avatar/vehicles/vehicle.h"
#include "character/char_builder.h"
#include "character/lighting/light_proxy.h"
#include "character/trails/snow_trail_target.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "items/powerups/power_up_manager.h"

namespace vallundo {

REGISTER_COMPONENT(PowerUpVehicle);

namespace {

constexpr float SHOWN_VEHICLE_SCALE = 0.9f;

// Removes whole objects, children included, but spares the root, since destroying that would take
// the entire copy with it.
template <class T>
void DestroyObjectsWith(SceneObject& root) {
    for (T* component : root.GetComponentsInChildren<T>(Search::IncludeInactive)) {
        if (&component->Object() != &root) {
            vallundo::DestroyImmediate(&component->Object());
        }
    }
}

// Takes off the components alone; their objects stay, so meshes on the same objects survive.
template <class T>
void RemoveAll(SceneObject& root) {
    for (T* component : root.GetComponentsInChildren<T>(Search::IncludeInactive)) {
        vallundo::DestroyImmediate(component);
    }
}

}  // namespace

void PowerUp::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Add("RotationSpeed", RotationSpeed);
    fields.Add("rotateTransform", rotateTransform);
}

// Keeps only the heading, so a power-up placed on a slope still stands upright: angles of (12, 90,
// 5) become (0, 90, 0). The scale goes back to 1 unless it is already there within about 0.00001.
void PowerUp::OnInit() {
    Item::OnInit();
    Transform& transform = GetTransform();
    const Vec3 angles = EulerAngles(transform.Rotation());
    if (angles.x != 0.0f || angles.z != 0.0f) {
        transform.SetRotation(Euler(0.0f, angles.y, 0.0f));
    }
    if (LengthSquared(transform.LocalScale() - ONE) >= 1e-10f) {
        transform.SetLocalScale(ONE);
    }
}

void PowerUp::OnHitByAvatar(Avatar&, Collider*) {
    Object().SetActive(false);
}

void PowerUp::Tick() {
    Transform& spinning = rotateTransform ? *rotateTransform : GetTransform();
    // Multiplying from the left turns the part about its parent's vertical, even if the part
    // itself is tilted. At 360 degrees a second, a frame of 0.1 s turns it by 36 degrees.
    spinning.SetLocalRotation(AngleAxis(RotationSpeed * Time::DeltaTime(), UP) * spinning.LocalRotation());
}

void PowerUpVehicle::Describe(Fields& fields) {
    PowerUp::Describe(fields);
    fields.Add("vehicleTypeToEquip", vehicleTypeToEquip);
    fields.Add("dontLoadModel", dontLoadModel);
}

// On foot or with a jetpack a rider may take anything, and a jetpack may be taken from any
// vehicle. Beyond that only a snowmobile can be swapped, for a bird or another snowmobile. A bird
// rider offered a bird is therefore refused, but offered a jetpack he gets it.
bool PowerUpVehicle::CanTake(VehicleType current, VehicleType offered) {
    if (current == VehicleType::None || current == VehicleType::Jetpack || offered == VehicleType::Jetpack) {
        return true;
    }
    return current == VehicleType::Snowmobile && (offered == VehicleType::Bird || offered == VehicleType::Snowmobile);
}

void PowerUpVehicle::OnInit() {
    PowerUp::OnInit();
    LoadSelectedVehicleMesh();
}

// A refused power-up stays active on the track. An accepted one goes out even if the avatar has no
// flags to tell.
void PowerUpVehicle::OnHitByAvatar(Avatar& avatar, Collider*) {
    if (!CanTake(avatar.ActiveVehicleType(), vehicleTypeToEquip)) {
        return;
    }
    Object().SetActive(false);
    if (avatar.GetFlags() != nullptr) {
        avatar.GetFlags()->VehicleHit(vehicleTypeToEquip);
    }
}

void PowerUpVehicle::LoadSelectedVehicleMesh() {
    if (dontLoadModel || !PowerUpManager::IsAvailable()) {
        return;
    }
    PowerUpManager& manager = *PowerUpManager::Instance();
    const std::string previous = path;
    path = manager.GetVehiclePath(vehicleTypeToEquip);
    const std::shared_ptr<Texture> skin = manager.GetVehicleSkin(vehicleTypeToEquip);
    // When OnInit runs again and the path is unchanged, the copy already shown is kept instead of
    // being built anew.
    if (!previous.empty() && previous == path && shownVehicle) {
        return;
    }
    // This is settled before anything is hidden or destroyed, so a missing template leaves the
    // present model in view.
    const SceneObject* original = !path.empty() && Templates::Exists(path) ? Templates::Find(path) : nullptr;
    if (original == nullptr) {
        Log::Warning("Power-up of {}: no vehicle template at '{}'", NameOf(vehicleTypeToEquip), path);
        return;
    }
    Transform& holder = rotateTransform ? *rotateTransform : GetTransform();
    if (shownVehicle) {
        vallundo::DestroyImmediate(shownVehicle.Get());
    }
    // Made inactive and stripped before it wakes, so that nothing of a working vehicle ever runs: every body,
    // collider and vehicle below its root too, and its lights, which would light the track around the shown model.
    SceneObject& sleeping = CreateObject("Unpacking");
    sleeping.SetActive(false);
    SceneObject& copy = Instantiate(*original, &sleeping.GetTransform());
    RemoveAll<RigidBody>(copy);
    RemoveAll<Collider>(copy);
    RemoveAll<Vehicle>(copy);
    DestroyObjectsWith<Light>(copy);
    DestroyObjectsWith<LightProxy>(copy);
    if (vehicleTypeToEquip == VehicleType::Snowmobile || vehicleTypeToEquip == VehicleType::Snowball) {
        RemoveAll<VehicleTrailTarget>(copy);
    }
    // The holder's own renderers go off before the copy is attached; afterwards this loop would
    // hide the copy as well.
    for (Renderer* renderer : holder.Object().GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        renderer->SetEnabled(false);
    }
    // The copy must leave the sleeping parent before that is destroyed, or it would be destroyed
    // along with it. Under the holder it also spins with rotateTransform.
    copy.GetTransform().SetParent(&holder, KeepPose::Local);
    copy.GetTransform().SetLocalPose(ZERO, Quat());
    copy.GetTransform().SetLocalScale(Vec3(SHOWN_VEHICLE_SCALE));
    vallundo::DestroyImmediate(&sleeping);
    shownVehicle = &copy;
    if (skin) {
        CharBuilder::RecursiveReskin(copy.GetTransform(), skin, false);
    }
}

}  // namespace vallundo
