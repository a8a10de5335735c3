#include "avatar/vehicles/vehicle_bird.h"

#include <algorithm>

#include "audio/sound_channel.h"
#include "audio/sound_manager.h"
#include "avatar/avatar.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_physics.h"
#include "engine/animation/animator.h"
#include "engine/base/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

REGISTER_COMPONENT(VehicleBird);

namespace {

/// Seconds that "flap" stays on after a flap.
constexpr float FLAP_SHOW_TIME = 0.2f;
/// Above this height over the track a flap only holds the rider up.
constexpr float MAX_CLIMB_HEIGHT = 100.0f;
/// Leaving, it climbs one metre for every metre aside.
constexpr float FLY_AWAY_CLIMB = 1.0f;

}  // namespace

void VehicleBird::Describe(Fields& fields) {
    Vehicle::Describe(fields);
    fields.Add("birdAnimator", birdAnimator);
    fields.Add("flyAcceleration", flyAcceleration);
    fields.Add("flapAcceleration", flapAcceleration);
    fields.Add("flapDuration", flapDuration);
    fields.Add("flapCooldown", flapCooldown);
    fields.Add("flapHoveringTime", flapHoveringTime);
    fields.Add("maxDescentSpeed", maxDescentSpeed);
    fields.Add("floorHoveringDistance", floorHoveringDistance);
    fields.Add("flyRollMaxAngle", flyRollMaxAngle);
    fields.Add("flyRollRotationSpeed", flyRollRotationSpeed);
    fields.Add("flyAwaySpeed", flyAwaySpeed);
    fields.Add("flyAwayTime", flyAwayTime);
    fields.Add("birdFuel", birdFuel);
}

void VehicleBird::OnVehicleAwake() {
    // The rider's contact test has to see a bird that he flies into.
    if (RigidBody* body = GetComponent<RigidBody>()) {
        body->SetKinematic(true);
    }
    if (Collider* collider = GetComponent<Collider>()) {
        collider->SetTrigger(true);
    }
    state = BirdState::FollowingPlayer;
}

void VehicleBird::OnAddedToAvatar() {
    flapTimer = 0.0f;
    hoveringTime = 0.0f;
    if (avatar->IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_VEHICLE_BIRD_EQUIP);
    }
}

void VehicleBird::OnRemovedFromAvatar() {
    FlyAwayFromTrack();
}

void VehicleBird::Unequip() {
    if (avatar) {
        OnRemovedFromAvatar();
        avatar = nullptr;
    }
    GetTransform().SetParent(nullptr);
}

void VehicleBird::Flap() {
    flapTime = FLAP_SHOW_TIME;
    if (birdAnimator) {
        birdAnimator->SetBool("flap", true);
    }
    hoveringTime = flapHoveringTime;
}

void VehicleBird::FlyAwayFromTrack() {
    if (state == BirdState::FlyingAway) {
        return;
    }
    state = BirdState::FlyingAway;
    Vec3 ahead = GetTransform().Forward();
    ahead.y = 0.0f;
    ahead = Length(ahead) > 0.00001f ? Normalized(ahead) : FORWARD;
    const Vec3 aside = Cross(UP, ahead);
    flyAwayDirection = Normalized(ahead + aside + UP * FLY_AWAY_CLIMB);
    flyAwayClock = 0.0f;
    Flap();
    // Left behind, it is solid again, above the rider.
    if (Collider* collider = GetComponent<Collider>()) {
        collider->SetTrigger(false);
    }
}

void VehicleBird::UpdateFlying(float dt) {
    ConsumeFuel(dt);
    flapTimer -= dt;
    hoveringTime -= dt;
    AvatarPhysics& physics = *avatar->GetPhysics();
    if (!IsLockedPositionY()) {
        float acceleration = 0.0f;
        if (floorHoveringDistance > 0.0f && physics.lastChunkBelowHitInfo.chunk &&
            physics.lastChunkBelowHitInfo.hitDistance < floorHoveringDistance) {
            if (!flapSound) {
                flapSound = SoundManager::PlayFx(SndIdInGame::SND_VEHICLE_BIRD_FLAP);
            }
            Flap();
            acceleration = flyAcceleration;
        }
        const AvatarInput* input = avatar->GetInput();
        if (input != nullptr && (input->UseVehicle || input->JumpDown) && flapTimer <= 0.0f) {
            flapSound = SoundManager::PlayFx(SndIdInGame::SND_VEHICLE_BIRD_FLAP);
            Flap();
            flapTimer = flapDuration + flapCooldown;
        }
        if (flapTimer > flapCooldown) {
            acceleration = flapAcceleration;
        }
        if (acceleration != 0.0f && physics.lastChunkBelowHitInfo.pathPlaneDistance < MAX_CLIMB_HEIGHT) {
            physics.velocity.y += acceleration * dt;
        } else if (hoveringTime > 0.0f) {
            physics.velocity.y = std::max(physics.velocity.y, 0.0f);
        }
        physics.velocity.y = std::max(physics.velocity.y, maxDescentSpeed);
    }
    physics.IncreaseForwardSpeed(avatar->GetTransform().Forward(), dt);
}

void VehicleBird::PhysicsTick() {
    if (state == BirdState::FlyingAway && !avatar) {
        Flap();
        GetTransform().SetPosition(GetTransform().Position() + flyAwayDirection * (flyAwaySpeed * Time::DeltaTime()));
        GetTransform().SetRotation(LookRotation(flyAwayDirection, UP));
        flyAwayClock += Time::DeltaTime();
        if (flyAwayClock >= flyAwayTime) {
            vallundo::Destroy(&Object());
        }
        return;
    }
    if (!avatar || !avatar->GetPhysics()->lastChunkBelowHitInfo.chunk) {
        return;
    }
    const AvatarPhysics& physics = *avatar->GetPhysics();
    const float maxSpeed = std::max(physics.GetMaxSpeed(), 1.0f);
    const float sideways = Dot(physics.velocity, physics.lastChunkBelowHitInfo.waypoint.Tangent());
    const float roll = std::clamp(flyRollMaxAngle * sideways / (maxSpeed * -0.5f), -flyRollMaxAngle, flyRollMaxAngle);
    const Quat target = AngleAxis(roll, FORWARD);
    GetTransform().SetLocalRotation(
        RotateTowards(GetTransform().LocalRotation(), target, flyRollRotationSpeed * Time::DeltaTime()));
}

void VehicleBird::Tick() {
    Vehicle::Tick();
    flapTime -= Time::DeltaTime();
    flapSlowTime -= Time::DeltaTime();
    if (birdAnimator) {
        birdAnimator->SetBool("flap", flapTime >= 0.0f);
        birdAnimator->SetBool("flapSlow", flapSlowTime >= 0.0f);
    }
    if (flapSound && !flapSound->IsPlaying()) {
        flapSound = nullptr;
    }
}

}  // namespace vallundo
