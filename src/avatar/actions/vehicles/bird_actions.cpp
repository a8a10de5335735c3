/*
 * Equips the bird and runs the ride below it. The equip action takes the touched vehicle or asks
 * for a new bird; the riding action then looks up the active vehicle on entry and keeps it until
 * exit. In each frame the bird is updated first, then physics moves the avatar, and last the
 * hanging transform swings, because the swing reads the velocity and floor hit held by physics.
 * Without a bird the avatar still moves through the air, but nothing swings.
 */
#include "avatar/actions/vehicles/bird_actions.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_channel.h"
#include "audio/sound_manager.h"
#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/vehicles/vehicle_bird.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

namespace {

constexpr float LOOP_FADE_ON_EXIT = 0.5f;
/// The swing's reach: sideways and along the track, against the fixed length below.
constexpr float SWING_SIDEWAYS = 2.0f;
constexpr float SWING_ALONG = 0.5f;
constexpr float SWING_LENGTH = 2.0f;
constexpr float SWING_PULL = 16.0f;
constexpr float SWING_MAX_SPEED = 8.0f;
constexpr float SWING_DAMPING = 5.0f;
constexpr float BOB_HEIGHT = 0.2f;
constexpr float BOB_RATE = 2.0f;

// Drops the vertical part and rescales to length one. A direction that is almost straight up or
// down gives ZERO instead of a division by a tiny length.
Vec3 Flattened(Vec3 direction) {
    direction.y = 0.0f;
    return Length(direction) > 0.00001f ? Normalized(direction) : ZERO;
}

}  // namespace

ActEquipBird::ActEquipBird(Avatar& avatar) : IAction(avatar, ActionCode::EQUIP_BIRD) {
    instantAction = true;
}

void ActEquipBird::GetIn(const ActionArgs*) {
    if (Vehicle* touched = flags->vehicleHitVehicle.Get()) {
        avatar->EquipVehicle(*touched);
    } else {
        avatar->EquipVehicle(VehicleType::Bird);
    }
    flags->VehicleHitHandled();
}

ActUsingBird::ActUsingBird(Avatar& avatar) : IAction(avatar, ActionCode::USING_BIRD) {}

void ActUsingBird::GetIn(const ActionArgs*) {
    bird = dynamic_cast<VehicleBird*>(avatar->ActiveVehicle());
    if (bird) {
        bird->VehicleActivated();
    }
    avatar->MoveAvatarInsideFlyingHangingTransform();
    pendulumSpeed = {0.0f, 0.0f};
    pendulumPosition = {0.0f, 0.0f};
    if (avatar->IsPlayer()) {
        soundChannelAirTime = SoundManager::PlayFx(SndIdInGame::SND_VEHICLE_BIRD_LOOP);
        if (soundChannelAirTime) {
            // The ten-second fade starts together with the loop. Its callback clears the pointer,
            // so GetOut does not fade a channel that has already run out.
            soundChannelAirTime->FadeOut(AIR_TIME_FADE_OUT_TIME, {this, &ActUsingBird::OnAirTimeFadeOutComplete});
        }
    }
}

void ActUsingBird::Update(float dt) {
    if (bird) {
        bird->UpdateFlying(dt);
    }
    physics->MoveAvatarOnAir(dt);
    if (bird) {
        MoveSkeletonLikeAPendulum(dt);
    }
}

void ActUsingBird::GetOut() {
    if (soundChannelAirTime) {
        soundChannelAirTime->FadeOut(LOOP_FADE_ON_EXIT);
        soundChannelAirTime = nullptr;
    }
    if (bird) {
        bird->VehicleDeactivated();
        avatar->UnequipVehicle();
        bird = nullptr;
    }
    avatar->ResetAvatarTransform();
}

void ActUsingBird::MoveSkeletonLikeAPendulum(float dt) {
    const float maxSpeed = physics->GetMaxSpeed();
    // Without a chunk below there are no track axes to swing along, and maxSpeed is a divisor
    // further down, so zero must stop here.
    if (!physics->lastChunkBelowHitInfo.chunk || maxSpeed <= 0.0f || !avatar->FlyingHangingTransform) {
        return;
    }
    const TrackWaypoint& waypoint = physics->lastChunkBelowHitInfo.waypoint;
    const Vec3 forward = Flattened(waypoint.Forward());
    const Vec3 tangent = Flattened(waypoint.Tangent());
    const Quat along = LookRotation(forward, UP);

    const Vec3 velocity = physics->velocity;
    // Speed as a share of the maximum sets how far the swing aims. With maxSpeed 20 and 10
    // sideways, x aims at 10 / 20 * 2 = 1.
    const Vec2 target{std::clamp(Dot(tangent, velocity) / maxSpeed * SWING_SIDEWAYS, -SWING_SIDEWAYS, SWING_SIDEWAYS),
                      std::clamp(Dot(forward, velocity) / maxSpeed * SWING_ALONG, -SWING_ALONG, SWING_ALONG)};
    const Vec2 error = target - pendulumPosition;
    // The pull has the same strength at any distance: at dt 0.02 it adds 0.32 of speed toward the
    // target. The length test also keeps the division away from zero.
    if (Length(error) > 0.001f) {
        pendulumSpeed += error / Length(error) * (dt * SWING_PULL);
    }
    if (Length(pendulumSpeed) > SWING_MAX_SPEED) {
        pendulumSpeed = Normalized(pendulumSpeed) * SWING_MAX_SPEED;
    }
    pendulumPosition += pendulumSpeed * dt;

    Transform& hanging = *avatar->FlyingHangingTransform;
    // The offset becomes a direction from a fixed drop of 2, so a sideways offset of 2 tilts the
    // hang by 45 degrees.
    const Vec3 rope = Normalized(Vec3(pendulumPosition.x, -SWING_LENGTH, pendulumPosition.y));
    hanging.SetRotation(along * FromToRotation(-UP, rope));

    const Vec2 damping = pendulumSpeed * (dt * SWING_DAMPING);
    // At dt 0.02 damping removes a tenth of the speed. From dt 0.2 on it would stop or reverse the
    // swing, so the speed is set to zero instead.
    if (Length(pendulumSpeed) - Length(damping) > 0.0f) {
        pendulumSpeed -= damping;
    } else {
        pendulumSpeed = {0.0f, 0.0f};
    }

    birdSmallOscilationTime += dt;
    // Rider and bird get the same bob, up to 0.2 either way about every 3.1 seconds, so it does
    // not change the gap between them.
    const Vec3 bob = UP * (BOB_HEIGHT * std::sin(BOB_RATE * birdSmallOscilationTime));
    hanging.SetLocalPosition(avatar->FlyingHangingTransformDefaultPosition() + bob);
    bird->GetTransform().SetLocalPosition(bird->dockBoneOffset + bob);
}

}  // namespace vallundo
