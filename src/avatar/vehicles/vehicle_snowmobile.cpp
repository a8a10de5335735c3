/*
 * Runs a snowmobile through two phases, carried and dropped, with unequiped choosing between them
 * in Tick. While it is carried, the rider's floor contact and action state drive the track
 * texture, the spray and the wheel speed; mounting must first give the tracks a material of their
 * own, because the scrolling writes into it. Unequip either explodes a broken machine or drops a
 * whole one, and a dropped one only spins its wheels, puts out its light and counts toward its
 * end. Nitro on the rider swaps in other speed and acceleration limits and wards off side impacts.
 */
#include "avatar/vehicles/vehicle_snowmobile.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "character/camera/camera_follow_player.h"
#include "character/camera/camera_shake_effects.h"
#include "character/effects/particle_system_manager.h"
#include "character/lighting/local_lights.h"
#include "character/material_instance_pool.h"
#include "character/quality_manager.h"
#include "core/math/math_utils.h"
#include "engine/base/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(VehicleSnowmobile);

namespace {

constexpr int SNOWMOBILE_ITEM = 104;
constexpr float TRACKS_SPEED_ON_FLOOR = -0.5f;
constexpr float TRACKS_SPEED_ON_AIR = -0.3f;
constexpr float WHEELS_ON_AIR = 0.25f;
/// A dropped snowmobile rolls on, its wheels at full speed.
constexpr float WHEELS_DROPPED = 1.0f;
constexpr float EXPLOSION_SHAKE = 0.5f;
constexpr float SPLASH_AHEAD = 2.5f;
constexpr float SPLASH_UP = 2.0f;
constexpr std::string_view MAIN_TEXTURE = "_MainTex";

ParticleSystemManager* Particles() {
    return ParticleSystemManager::IsAvailable() ? ParticleSystemManager::Instance() : nullptr;
}

}  // namespace

void VehicleSnowmobile::Describe(Fields& fields) {
    Vehicle::Describe(fields);
    fields.Add("autoDestroyTime", autoDestroyTime);
    fields.Add("sideImpactInvulnerabilityTime", sideImpactInvulnerabilityTime);
    fields.Add("fxContainer", fxContainer);
    fields.Add("tracksMaterial", tracksMaterial);
    fields.Add("wheels", wheels);
    fields.Add("rotationAxis", rotationAxis);
    fields.Add("wheelAngularVelocityMultiplier", wheelAngularVelocityMultiplier);
    fields.Add("frontLight", frontLight);
}

int VehicleSnowmobile::MaxDamageResistance() {
    // Three upgrades give 4. Without a shop the result is 1, which is still above the zero at
    // which Unequip explodes the vehicle.
    const int upgrades = Shop::IsAvailable() ? Shop::Instance()->GetItemUpgrades(SNOWMOBILE_ITEM) : 0;
    return upgrades + 1;
}

void VehicleSnowmobile::OnAddedToAvatar() {
    avatar->HideSnowboard();
    if (avatar->IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_VEHICLE_SNOWMOBILE_EQUIP);
    }
    UseOwnTracksMaterial();
    // Only the player's snowmobile lights the way: the scene has few lights to share.
    if (frontLight) {
        frontLight->Object().SetActive(QualityManager::HasHighQualityShading() && avatar->IsPlayer());
    }
}

// Scrolling the shared material would move the tracks of every snowmobile that shows it. Renderers
// already on the copy no longer match the shared one and are left alone; inactive ones are
// searched too, so parts switched on later show the same copy.
void VehicleSnowmobile::UseOwnTracksMaterial() {
    if (!tracksMaterial) {
        return;
    }
    MaterialInstancePool& pool = *MaterialInstancePool::Instance();
    const std::shared_ptr<Material> shared = tracksMaterial;
    const std::vector<Renderer*> renderers = GetComponentsInChildren<Renderer>(Search::IncludeInactive);
    // The reskin may have given the tracks their copy already, made for the mount's skin.
    std::shared_ptr<Material> own;
    for (Renderer* renderer : renderers) {
        if (!own && pool.SourceOf(renderer->SharedMaterial()) == shared) {
            own = renderer->SharedMaterial();
        }
    }
    tracksMaterial = own ? own : pool.GetMaterialInstance(shared);
    for (Renderer* renderer : renderers) {
        if (renderer->SharedMaterial() == shared) {
            renderer->SetSharedMaterial(tracksMaterial);
        }
    }
}

void VehicleSnowmobile::OnRemovedFromAvatar() {
    avatar->ShowSnowboard();
    if (avatar->IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_VEHICLE_SNOWMOBILE_IMPACT);
    }
}

void VehicleSnowmobile::OnVehicleDamaged() {
    if (avatar && avatar->IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_VEHICLE_SNOWMOBILE_IMPACT);
    }
}

void VehicleSnowmobile::OnVehicleDestroyed() {
    // A snowmobile without tracks has nothing to put back.
    if (tracksMaterial) {
        tracksMaterial->SetTextureOffset(MAIN_TEXTURE, {0.0f, 0.0f});
    }
}

void VehicleSnowmobile::VehicleSideImpact() {
    if (ChallengeKeepsVehiclesWhole() || (avatar && avatar->GetFlags()->nitroFuel > 0.0f)) {
        return;
    }
    fuel -= 1.0f;
}

float VehicleSnowmobile::GetAvatarMaxSpeed() {
    // Call this only with a rider on, since avatar is read directly. The rider's multiplier and
    // the vehicle's own both apply: 1.5 and 2 together triple the nitro speed.
    const AvatarFlags& riderFlags = *avatar->GetFlags();
    if (riderFlags.nitroFuel > 0.0f) {
        return avatar->GetAttributes()->MaxSpeedNitro * riderFlags.maxSpeedMultiplier * maxSpeedMultiplier;
    }
    return Vehicle::GetAvatarMaxSpeed();
}

float VehicleSnowmobile::GetAvatarAcceleration() {
    const AvatarFlags& riderFlags = *avatar->GetFlags();
    if (riderFlags.nitroFuel > 0.0f) {
        return avatar->GetAttributes()->AccelerationNitro * riderFlags.accelerationMultiplier * accelerationMultiplier;
    }
    return Vehicle::GetAvatarAcceleration();
}

void VehicleSnowmobile::Unequip() {
    // Left behind, the headlight no longer follows the caves: it only flickers out.
    if (frontLight && QualityManager::HasHighQualityShading()) {
        if (auto* caves = frontLight->GetComponent<OccusionByCaves>()) {
            caves->SetEnabled(false);
        }
    }
    // The explosion takes its position before the base class takes the vehicle off the rider. A
    // whole snowmobile is only detached, and the flag hands it to the dropped branch of Tick.
    if (damageResistance <= 0) {
        if (ParticleSystemManager* particles = Particles()) {
            particles->PlayExplosion(GetTransform().Position());
        }
        if (CameraFollowPlayer::IsAvailable()) {
            if (auto* shaker = CameraFollowPlayer::Instance()->GetComponent<CameraShakeEffects>()) {
                shaker->HeavyCameraShake(EXPLOSION_SHAKE);
            }
        }
        Vehicle::Unequip();
    } else {
        DropFromAvatar();
        unequiped = true;
    }
    if (fxContainer) {
        fxContainer->SetActive(false);
    }
}

void VehicleSnowmobile::Tick() {
    Vehicle::Tick();
    if (unequiped) {
        if (frontLight && QualityManager::HasHighQualityShading()) {
            frontLight->TurnOff();
        }
        SmoothWheelSpeed(WHEELS_DROPPED);
        SpinWheels();
        // destroyTime starts at zero and is kept between frames for this countdown alone.
        TickDropped(destroyTime, autoDestroyTime);
        return;
    }
    if (avatar) {
        UpdateCarried();
    }
}

void VehicleSnowmobile::UpdateCarried() {
    const bool onFloor = avatar->GetPhysics()->IsOnFloor();
    const bool waiting = avatar->GetStateMachine()->GetCurrentState() == ActionCode::WAITING_VERSUS_START;
    if (tracksMaterial && !waiting) {
        const float speed = onFloor ? TRACKS_SPEED_ON_FLOOR : TRACKS_SPEED_ON_AIR;
        const float time = Time::GameTime();
        // Only the fraction of the second counts, so the offset stays small however long the game
        // runs: at 12.5 seconds on the floor it is 0.5 * -0.5 = -0.25.
        tracksMaterial->SetTextureOffset(MAIN_TEXTURE, {(time - std::floor(time)) * speed, 0.0f});
    }
    if (fxContainer) {
        if (waiting) {
            fxContainer->SetActive(false);
            // Counting the wait as time in the air makes the first frame on the floor after the
            // start a landing, which switches the spray on.
            wasOnAir = true;
        } else {
            // Acts only on a change between floor and air, so the splash plays once for a landing
            // instead of in every frame on the ground.
            if (onFloor && wasOnAir) {
                fxContainer->SetActive(true);
                if (ParticleSystemManager* particles = Particles()) {
                    const Transform& body = GetTransform();
                    particles->PlayMediumSnowSplash(body.Position() + body.Forward() * SPLASH_AHEAD + UP * SPLASH_UP,
                                                    avatar->IsPlayer());
                }
            } else if (!onFloor && !wasOnAir) {
                fxContainer->SetActive(false);
            }
            wasOnAir = !onFloor;
        }
    }
    if (waiting) {
        rotationVelocity = 0.0f;
    } else {
        SmoothWheelSpeed(onFloor ? 1.0f : WHEELS_ON_AIR);
    }
    SpinWheels();
}

void VehicleSnowmobile::SmoothWheelSpeed(float target) {
    const float dt = Time::DeltaTime();
    // The smoothing time is five frames' worth, so the easing takes about as many frames at any
    // steady frame rate. rotationAcceleration carries the damping speed from one call to the next
    // and must not be reset in between.
    rotationVelocity = MathUtils::SmoothDamp(rotationVelocity, target, rotationAcceleration, 5.0f * dt, UNLIMITED, dt);
}

void VehicleSnowmobile::SpinWheels() {
    // The angle comes from the clock and is not added up: speed 1, multiplier 360 and the z axis
    // give 900 degrees at 2.5 seconds. A velocity of zero, as at a versus start, puts the wheels
    // at angle zero.
    const Vec3 angles = rotationAxis * (wheelAngularVelocityMultiplier * rotationVelocity * Time::GameTime());
    for (const Ref<Transform>& wheel : wheels) {
        if (wheel) {
            wheel->SetLocalEulerAngles(angles);
        }
    }
}

}  // namespace vallundo
