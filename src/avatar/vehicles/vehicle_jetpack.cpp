/*
 * Gives the jetpack its flight, speed limits, sounds and flames through the hooks of the base
 * mount. The hooks for use and disuse switch effects and loop sound together, while UpdateFlying
 * burns fuel and changes the rider's velocity. Tick moves only the looks, until Unequip sets
 * `unequiped`; after that it runs the countdown of the dropped body instead. Sounds are played for
 * the player's avatar only, so ghosts fly silently.
 */
#include "avatar/vehicles/vehicle_jetpack.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "character/quality_manager.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/light.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "run/pause_manager.h"

namespace vallundo {

REGISTER_COMPONENT(VehicleJetpack);

namespace {

/// Above this height over the track a jetpack only holds the rider up.
constexpr float MAX_CLIMB_HEIGHT = 100.0f;
constexpr float LIGHT_FLICKER_MIN = 0.5f;
constexpr float LIGHT_FLICKER_MAX = 1.0f;
constexpr float FLAME_SCALE_MIN = 0.85f;
constexpr float FLAME_SCALE_MAX = 1.3f;
constexpr float FLAME_STRETCH = 0.2f;

/// Only looks: a source of its own, so that the flames never change the ride.
RandomSource& Flicker() {
    static RandomSource source(0xF1A3Eu);
    return source;
}

}  // namespace

void VehicleJetpack::Describe(Fields& fields) {
    Vehicle::Describe(fields);
    fields.Add("flyAcceleration", flyAcceleration);
    fields.Add("particleSystems", particleSystems);
    fields.Add("thrusts", thrusts);
    fields.Add("rotors", rotors);
    fields.Add("jetpackLight", jetpackLight);
    fields.Add("rotorsAxis", rotorsAxis);
    fields.Add("rotorVelocityDifferential", rotorVelocityDifferential);
    fields.Add("autoDestroyTime", autoDestroyTime);
}

void VehicleJetpack::OnVehicleAwake() {
    for (const Ref<ParticleSystem>& system : particleSystems) {
        if (system) {
            system->Stop();
            system->Clear();
        }
    }
    // False whenever `jetpackLight` is unset, which lets Tick write to the light without a null
    // test of its own.
    hasLight = QualityManager::HasHighQualityShading() && jetpackLight;
    if (!hasLight && jetpackLight) {
        jetpackLight->Object().SetActive(false);
    }
    thrustScaleArray.clear();
    for (const Ref<SceneObject>& flame : thrusts) {
        // An unset flame still gets an entry, so that indices match those of `thrusts`. Tick
        // scales from these stored sizes; scaling from the current size would compound from frame
        // to frame.
        thrustScaleArray.push_back(flame ? flame->GetTransform().LocalScale() : Vec3(1.0f));
        if (flame) {
            flame->SetActive(false);
        }
    }
}

void VehicleJetpack::OnAddedToAvatar() {
    if (avatar->IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_VEHICLE_JETPACK_EQUIP);
    } else {
        // A ghost's jetpack stays dark.
        hasLight = false;
        if (jetpackLight) {
            jetpackLight->Object().SetActive(false);
        }
    }
}

// Stops the loop here as well as on deactivation, so that it ends whether or not the jetpack was
// switched off before it was taken off.
void VehicleJetpack::OnRemovedFromAvatar() {
    if (avatar && avatar->IsPlayer()) {
        SoundManager::StopFx(SndIdInGame::SND_VEHICLE_JETPACK_LOOP);
    }
}

void VehicleJetpack::ShowThrust(bool show) {
    for (const Ref<ParticleSystem>& system : particleSystems) {
        if (system && show) {
            system->Play();
        } else if (system) {
            system->Stop();
        }
    }
    for (const Ref<SceneObject>& flame : thrusts) {
        if (flame) {
            flame->SetActive(show);
        }
    }
}

void VehicleJetpack::OnVehicleActivated() {
    ShowThrust(true);
    if (avatar && avatar->IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_VEHICLE_JETPACK_LOOP);
    }
}

void VehicleJetpack::OnVehicleDeactivated() {
    ShowThrust(false);
    if (avatar && avatar->IsPlayer()) {
        SoundManager::StopFx(SndIdInGame::SND_VEHICLE_JETPACK_LOOP);
    }
}

void VehicleJetpack::UpdateFlying(float dt) {
    ConsumeFuel(dt);
    AvatarPhysics& physics = *avatar->GetPhysics();
    // A fall is cancelled before the push is added. With an acceleration of 50 and a step of 0.02
    // s, a fall at -12 becomes 0 and then +1. From the height limit on, the push is left out but
    // this line still keeps the rider from sinking.
    physics.velocity.y = std::max(physics.velocity.y, 0.0f);
    if (physics.lastChunkBelowHitInfo.pathPlaneDistance < MAX_CLIMB_HEIGHT) {
        physics.velocity.y += flyAcceleration * dt;
    }
    physics.IncreaseForwardSpeed(avatar->GetTransform().Forward(), dt);
}

void VehicleJetpack::UpdateAnimations(float dt) {
    for (std::size_t i = 0; i < rotors.size(); ++i) {
        if (!rotors[i]) {
            continue;
        }
        // Neighbours spin in opposite directions: rotors 0 and 2 turn negative, rotors 1 and 3
        // positive.
        const float sign = i % 2 == 1 ? 1.0f : -1.0f;
        rotors[i]->GetTransform().RotateLocal(AngleAxis(sign * rotorVelocityDifferential * dt, rotorsAxis));
    }
}

float VehicleJetpack::GetAvatarMaxSpeed() {
    const AvatarAttributes& rider = *avatar->GetAttributes();
    const AvatarFlags& riderFlags = *avatar->GetFlags();
    // The higher limit outlasts the flight by MaxSpeedSprintingDuration, so that the rider is not
    // cut back the moment he stops. GetAvatarAcceleration has no such delay and returns to the
    // base value at once.
    if (vehicleActive || Time::GameTime() - lastVehicleActiveTime < rider.MaxSpeedSprintingDuration) {
        const float limit = riderFlags.nitroFuel > 0.0f ? rider.MaxSpeedNitro : rider.MaxSpeedSprinting;
        return limit * riderFlags.maxSpeedMultiplier;
    }
    return Vehicle::GetAvatarMaxSpeed();
}

float VehicleJetpack::GetAvatarAcceleration() {
    if (!vehicleActive) {
        return Vehicle::GetAvatarAcceleration();
    }
    const AvatarAttributes& rider = *avatar->GetAttributes();
    const AvatarFlags& riderFlags = *avatar->GetFlags();
    const float acceleration = riderFlags.nitroFuel > 0.0f ? rider.AccelerationNitro : rider.AccelerationSprinting;
    return acceleration * riderFlags.accelerationMultiplier;
}

// The object is not destroyed here: the flag makes Tick hand it to TickDropped, which works with
// `autoDestroyTime`.
void VehicleJetpack::Unequip() {
    DropFromAvatar();
    unequiped = true;
}

void VehicleJetpack::Tick() {
    Vehicle::Tick();
    if (unequiped) {
        TickDropped(destroyTime, autoDestroyTime);
        return;
    }
    // Light and flames stand still during a pause.
    if (PauseManager::Pause()) {
        return;
    }
    if (hasLight) {
        jetpackLight->Intensity = Flicker().Range(LIGHT_FLICKER_MIN, LIGHT_FLICKER_MAX);
    }
    for (std::size_t i = 0; i < thrusts.size() && i < thrustScaleArray.size(); ++i) {
        const float grow = Flicker().Range(FLAME_SCALE_MIN, FLAME_SCALE_MAX);
        const float stretch = Flicker().Range(-FLAME_STRETCH, FLAME_STRETCH);
        if (thrusts[i]) {
            // `grow` scales the whole flame and `stretch` is added along FORWARD alone. From a
            // stored size of 1, a grow of 1.2 and a stretch of -0.1 give 1.2 across and 1.1 along.
            thrusts[i]->GetTransform().SetLocalScale(thrustScaleArray[i] * grow + FORWARD * stretch);
        }
    }
}

}  // namespace vallundo
