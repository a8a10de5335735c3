/*
 * Holds what the mounts share: the link to the rider, fuel, wear, the active flag and the fall of
 * a dropped mount. Public calls such as AddedToAvatar and VehicleActivated keep this state in
 * order and pass on to virtual hooks, where a mount adds its own part. Attaching and activating
 * change the state before the hook runs; detaching runs the hook first, so that it can still reach
 * the rider.
 */
#include "avatar/vehicles/vehicle.h"

#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "challenges/mob_mission_manager.h"
#include "character/char_helper.h"
#include "character/effects/particle_system_manager.h"
#include "character/lighting/lighting_manager.h"
#include "core/startup/loader.h"
#include "engine/base/time.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "run/game_mode_manager.h"
#include "run/layer_constants.h"
#include "shop/shop.h"

namespace vallundo {

namespace {

constexpr float DEFAULT_MAX_FUEL = 100.0f;

}  // namespace

void Vehicle::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("vehicleType", vehicleType);
    fields.Add("dockBone", dockBone);
    fields.Add("dockBoneOffset", dockBoneOffset);
    fields.Add("dockBoneRotation", dockBoneRotation);
    fields.Add("fuelConsumptionRate", fuelConsumptionRate);
    fields.Add("inputMode", inputMode);
    fields.Add("allowBraking", allowBraking);
    fields.Add("allowJumping", allowJumping);
    fields.Add("allowStomping", allowStomping);
    fields.Add("resistsHitWall", resistsHitWall);
    fields.Add("minSpeedMultiplier", minSpeedMultiplier);
    fields.Add("maxSpeedMultiplier", maxSpeedMultiplier);
    fields.Add("accelerationMultiplier", accelerationMultiplier);
    fields.Add("magnetRadiusMultiplier", magnetRadiusMultiplier);
    fields.Add("highQualityMaterial", highQualityMaterial);
    fields.Add("vehicleRenderers", vehicleRenderers);
}

float Vehicle::MaxFuel() {
    if (!Shop::IsAvailable()) {
        return DEFAULT_MAX_FUEL;
    }
    return Shop::Instance()->GetItemUpgradeVal(GetShopItemId(), DEFAULT_MAX_FUEL);
}

// Without a rider the hook is skipped, but the object is destroyed all the same.
void Vehicle::Unequip() {
    if (avatar) {
        OnRemovedFromAvatar();
        avatar = nullptr;
    }
    vallundo::Destroy(&Object());
}

float Vehicle::GetAvatarMaxSpeed() {
    return avatar->GetAttributes()->MaxSpeed * avatar->GetFlags()->maxSpeedMultiplier * maxSpeedMultiplier;
}

float Vehicle::GetAvatarMinSpeed() {
    // Unlike the greatest speed and the acceleration, the least speed takes no multiplier from the
    // avatar's flags.
    return avatar->GetAttributes()->MinSpeed * minSpeedMultiplier;
}

float Vehicle::GetAvatarAcceleration() {
    return avatar->GetAttributes()->Acceleration * avatar->GetFlags()->accelerationMultiplier * accelerationMultiplier;
}

void Vehicle::AddedToAvatar(Avatar& newAvatar) {
    avatar = &newAvatar;
    fuel = MaxFuel();
    damageResistance = MaxDamageResistance();
    // A height hold left from an earlier rider must not carry over to this one.
    lockPositionYTime = 0.0f;
    OnAddedToAvatar();
}

void Vehicle::RemovedFromAvatar() {
    // The hook comes before the reference is cleared, because an override may still need the
    // rider.
    OnRemovedFromAvatar();
    avatar = nullptr;
}

void Vehicle::VehicleActivated() {
    if (vehicleActive) {
        return;
    }
    vehicleActive = true;
    if (avatar) {
        // Each ride measures its distance from its own start.
        avatar->GetFlags()->vehicleDistance = 0.0f;
    }
    OnVehicleActivated();
}

void Vehicle::VehicleDeactivated() {
    if (!vehicleActive) {
        return;
    }
    vehicleActive = false;
    lastVehicleActiveTime = Time::GameTime();
    if (avatar) {
        if (auto* player = dynamic_cast<PlayerAvatar*>(avatar.Get())) {
            // The report has to come before the reset below, or the distance of this ride would be
            // lost. Riders other than the player report nothing.
            player->DispatchVehicleDistanceEvent();
        }
        avatar->GetFlags()->vehicleDistance = 0.0f;
    }
    OnVehicleDeactivated();
}

bool Vehicle::ChallengeKeepsVehiclesWhole() {
    const PimoMobRequirements* requirements = MobMissionManager::RunRequirements();
    return requirements != nullptr && requirements->VehicleIndestructible;
}

bool Vehicle::ChallengeRequires(VehicleType type) {
    const PimoMobRequirements* requirements = MobMissionManager::RunRequirements();
    // None is ruled out first: a requirement without a mount maps to None in RequiredBy and would
    // otherwise match a vehicle of type None.
    return type != VehicleType::None && requirements != nullptr && RequiredBy(requirements->Vehicle) == type;
}

VehicleType Vehicle::RequiredBy(PimoMobVehicleType vehicle) {
    switch (vehicle) {
        case PimoMobVehicleType::JETPACK:
            return VehicleType::Jetpack;
        case PimoMobVehicleType::SNOWBALL:
            return VehicleType::Snowball;
        case PimoMobVehicleType::SNOWMOBILE:
            return VehicleType::Snowmobile;
        case PimoMobVehicleType::BIRD:
            return VehicleType::Bird;
        default:
            return VehicleType::None;
    }
}

void Vehicle::VehicleDamaged() {
    if (ChallengeKeepsVehiclesWhole()) {
        return;
    }
    // Stops at 0, yet the hook runs on further hits too. With a resistance of 1 the first hit
    // gives 0, and a second leaves it at 0 and still calls OnVehicleDamaged.
    damageResistance = std::max(damageResistance - 1, 0);
    OnVehicleDamaged();
}

void Vehicle::ConsumeFuel(float seconds) {
    if (GameModeManager::VehiclesConsumeFuel()) {
        // At a rate of 5, a step of 0.02 seconds burns 0.1. The tank can reach 0, but HasFuel
        // already says no below 1.
        fuel = std::max(fuel - fuelConsumptionRate * seconds, 0.0f);
    }
}

float Vehicle::ReaminingFuelTime() const {
    // A full tank of 100 at a rate of 5 gives 20 seconds; the test keeps a rate of 0 from being
    // divided by.
    return fuelConsumptionRate == 0.0f ? 0.0f : fuel / fuelConsumptionRate;
}

void Vehicle::Refuel() {
    damageResistance = MaxDamageResistance();
    fuel = MaxFuel();
}

void Vehicle::Hide() {
    if (visible) {
        Object().SetActive(false);
        visible = false;
    }
}

void Vehicle::Show() {
    if (!visible) {
        Object().SetActive(true);
        visible = true;
    }
}

void Vehicle::LockPositionY(float positionY, float lockTime) {
    if (!CanFly()) {
        return;
    }
    lockPositionY = positionY;
    lockPositionYTime = lockTime;
}

void Vehicle::IgnoreCollisionsWithPlayer() {
    Collider* own = GetComponent<Collider>();
    // The pair is ignored only when both colliders exist, are enabled and belong to active
    // objects; otherwise the call does nothing and has to be repeated later.
    if (own == nullptr || !Object().ActiveInHierarchy() || !own->Enabled()) {
        return;
    }
    PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    if (player == nullptr || !player->Object().ActiveInHierarchy()) {
        return;
    }
    Collider* players = player->GetComponent<Collider>();
    if (players != nullptr && players->Enabled()) {
        Physics::IgnoreCollision(*own, *players);
    }
}

void Vehicle::RegisterUsedMaterialsInLightningManager() {
    if (!SceneUtils::IsCurrentSceneInGame() || !LightingManager::IsAvailable()) {
        return;
    }
    // Inactive children are included, so that parts shown later in the run are tinted as well.
    // Particle systems count as renderers here and are left out.
    for (const Renderer* renderer : GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        if (dynamic_cast<const ParticleSystem*>(renderer) == nullptr && renderer->SharedMaterial()) {
            LightingManager::Instance()->AddCharacterMaterial(renderer->SharedMaterial());
        }
    }
}

void Vehicle::OnCreated() {
    RegisterUsedMaterialsInLightningManager();
    OnVehicleAwake();
}

void Vehicle::OnDestroyed() {
    OnVehicleDestroyed();
}

// Without a rider the mount merely comes loose and falls; the velocity, the hook and the smoke are
// for a mount that was being ridden.
void Vehicle::DropFromAvatar() {
    GetTransform().SetParent(nullptr);
    if (Collider* collider = GetComponent<Collider>()) {
        collider->SetEnabled(true);
    }
    RigidBody* body = GetComponent<RigidBody>();
    if (body != nullptr) {
        body->SetKinematic(false);
    }
    Object().SetLayer(LayerConstants::LAYER_DEFAULT);
    if (!avatar) {
        return;
    }
    if (body != nullptr) {
        // Read while the avatar is still set, since RemovedFromAvatar clears it below.
        const Vec3 riderVelocity = avatar->GetPhysics()->velocity;
        // The mount keeps the rider's pace but not his rise: (2, 5, 10) becomes (2, 0, 10), while
        // a fall of -3 stays -3.
        body->SetVelocity({riderVelocity.x, std::min(riderVelocity.y, 0.0f), riderVelocity.z});
    }
    RemovedFromAvatar();
    if (ParticleSystemManager::IsAvailable()) {
        ParticleSystemManager::Instance()->PlaySnowmobileSmokeEffect(GetTransform());
    }
    // Has to follow the enabling of the collider above, because a disabled one makes this call
    // return early.
    IgnoreCollisionsWithPlayer();
}

void Vehicle::TickDropped(float& destroyTime, float autoDestroyTime) {
    destroyTime += Time::DeltaTime();
    if (destroyTime <= autoDestroyTime) {
        // Repeated each frame while the mount lies there, so that it takes hold as soon as both
        // colliders are ready.
        IgnoreCollisionsWithPlayer();
        return;
    }
    if (ParticleSystemManager::IsAvailable()) {
        // The explosion takes its position from the mount, so it is started before the object is
        // destroyed.
        ParticleSystemManager::Instance()->PlayExplosion(GetTransform().Position());
        ParticleSystemManager::Instance()->StopSnowmobileSmokeEffect();
    }
    vallundo::Destroy(&Object());
}

void Vehicle::Tick() {
    // An override has to call this, as the bird's does, or a height hold would not run out by
    // itself.
    lockPositionYTime -= Time::DeltaTime();
}

}  // namespace vallundo
