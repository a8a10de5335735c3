/*
 * Drives the rider's floor actions, from sliding and sprinting to braking, slaloming, pad boosts
 * and side knocks. Each GetIn prepares sounds and shared flags, Update adjusts timers or
 * multipliers and then lets the physics move the body, and GetOut undoes what must not leak into
 * the next action. Rivals go through the same movement, while the sounds and camera shake are kept
 * for the player.
 */
#include "avatar/actions/ground_actions.h"

#include <algorithm>

#include "audio/sound_channel.h"
#include "audio/sound_manager.h"
#include "avatar/actions/riding_feedback.h"
#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "character/effects/particle_system_manager.h"
#include "core/events/mission_event_factory.h"
#include "core/math/math_utils.h"
#include "engine/base/time.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

namespace {

/// A push is heard only while the rider is this far below his top speed.
constexpr float SLIDING_PUSH_BELOW = 0.66f;
// Compared with the normalized speed: at 0.8 a sprinting player still makes push sounds, while a
// sliding one does not.
constexpr float SPRINTING_PUSH_BELOW = 0.9f;
constexpr float BRAKE_SOUND_ABOVE = 0.66f;
constexpr float LOOP_FADE_ON_EXIT = 0.5f;
constexpr float SIDE_IMPACT_IMMUNITY = 1.0f;
constexpr float SIDE_IMPACT_SHAKE = 0.5f;
/// The accelerator eases back to normal over its last half second.
constexpr float ACCELERATOR_EASE_OUT = 0.5f;

}  // namespace

// Sliding.

ActSliding::ActSliding(Avatar& avatar) : IAction(avatar, ActionCode::SLIDING) {}

// For a rival the channel stays null, which GetOut relies on to skip the fade.
void ActSliding::GetIn(const ActionArgs*) {
    if (!avatar->IsPlayer()) {
        return;
    }
    soundChannelSliding = SoundManager::PlayFx(SndIdInGame::SND_SLIDING);
    if (soundChannelSliding) {
        // The long fade begins at once, and its callback drops the reference, so GetOut does not
        // fade a channel that has already finished.
        soundChannelSliding->FadeOut(SLIDING_FADE_OUT_TIME, {this, &ActSliding::OnSlidingFadeOutComplete});
    }
}

void ActSliding::GetOut() {
    if (soundChannelSliding) {
        // Leaving early replaces the long fade with a short one, so the sliding sound does not
        // linger into the next action.
        soundChannelSliding->FadeOut(LOOP_FADE_ON_EXIT);
        soundChannelSliding = nullptr;
    }
}

void ActSliding::Update(float dt) {
    // Pushes are spaced in real time: after one at 10.0 the next must wait until past 10.5. The
    // very low starting value of lastAccelerateSoundTime lets the first one through at once.
    if (avatar->IsPlayer() && physics->GetNormalizedSpeed() < SLIDING_PUSH_BELOW &&
        Time::RealTime() - lastAccelerateSoundTime > ACCELERATE_SOUND_DURATION) {
        SoundManager::PlayFx(SndIdInGame::SND_ACCELERATE);
        lastAccelerateSoundTime = Time::RealTime();
    }
    physics->MoveAvatarOnFloor(dt);
}

// Sprinting.

ActSpriting::ActSpriting(Avatar& avatar) : IAction(avatar, ActionCode::SPRINTING) {}

void ActSpriting::GetIn(const ActionArgs*) {
    if (avatar->IsPlayer()) {
        soundChannelSprinting = SoundManager::PlayFx(SndIdInGame::SND_SPRINTING_LOOP);
        if (soundChannelSprinting) {
            soundChannelSprinting->FadeOut(SPRINTING_FADE_OUT_TIME, {this, &ActSpriting::OnSprintingFadeOutComplete});
        }
    }
    // Cleared for rivals too, outside the player check, so each sprint measures from zero.
    flags->sprintingDistance = 0.0f;
    flags->sprintingDistancePartial = 0.0f;
}

void ActSpriting::GetOut() {
    if (PlayerAvatar* player = RidingFeedback::Player(*avatar)) {
        // Must come before the counters are zeroed below, while they still describe this sprint.
        player->DispatchSprintingDistanceEvent();
    }
    if (soundChannelSprinting) {
        soundChannelSprinting->FadeOut(LOOP_FADE_ON_EXIT);
        soundChannelSprinting = nullptr;
    }
    flags->sprintingDistance = 0.0f;
    flags->sprintingDistancePartial = 0.0f;
}

void ActSpriting::Update(float dt) {
    if (avatar->IsPlayer() && physics->GetNormalizedSpeed() < SPRINTING_PUSH_BELOW &&
        Time::RealTime() - lastAccelerateSoundTime > ACCELERATE_SOUND_DURATION) {
        SoundManager::PlayFx(SndIdInGame::SND_ACCELERATE);
        lastAccelerateSoundTime = Time::RealTime();
    }
    if (flags->nitroFuel > 0.0f) {
        // Clamped so the last step cannot go negative: with 0.01 left and 0.02 to burn, the fuel
        // becomes 0. Running dry does not end the sprint here.
        flags->nitroFuel = std::max(0.0f, flags->nitroFuel - attributes->NitroFuelConsumptionRate * dt);
    }
    flags->sprintingTimer += Time::DeltaTime();
    physics->MoveAvatarOnFloor(dt);
}

// Braking.

ActBraking::ActBraking(Avatar& avatar) : IAction(avatar, ActionCode::BRAKING) {}

void ActBraking::GetIn(const ActionArgs*) {
    flags->brakingTime = 0.0f;
    // Zero stands for braking straight; slaloming uses 1 or -1 in the same field.
    flags->brakingDirection = 0.0f;
    if (avatar->IsPlayer() && physics->GetNormalizedSpeed() > BRAKE_SOUND_ABOVE) {
        SoundManager::PlayFx(SndIdInGame::SND_BRAKE);
    }
}

void ActBraking::Update(float dt) {
    // Advanced before the move, so even the first step brakes with a time above zero.
    flags->brakingTime += dt;
    physics->MoveAvatarBraking(dt);
}

// Slaloming.

ActSlaloming::ActSlaloming(Avatar& avatar) : IAction(avatar, ActionCode::SLALOMING) {}

void ActSlaloming::GetIn(const ActionArgs*) {
    flags->brakingTime = 0.0f;
    const AvatarInput* input = avatar->GetInput();
    // The side is chosen once and kept for the whole slalom. A rotation of 0.3 gives 1; a rotation
    // of exactly 0, or no input at all, gives -1.
    flags->brakingDirection = input != nullptr && input->HorizontalRotation > 0.0f ? 1.0f : -1.0f;
    if (avatar->IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_BRAKE);
        MissionEventFactory::DispatchMissionEvent(MissionEvent::ACTION_SLALOM, 1);
    }
}

void ActSlaloming::GetOut() {
    // Clears the side so that it does not outlast the slalom.
    flags->brakingDirection = 0.0f;
}

void ActSlaloming::Update(float dt) {
    flags->brakingTime += dt;
    physics->MoveAvatarSlaloming(dt);
}

// The accelerator's boost.

ActAccelerator::ActAccelerator(Avatar& avatar) : IAction(avatar, ActionCode::ACCELERATOR) {}

// Copies the pad's values before AcceleratorHitHandled is called, because the boost goes on long
// after the hit itself has been dealt with.
void ActAccelerator::GetIn(const ActionArgs*) {
    acceleratorMaxSpeedMultiplier = flags->acceleratorHitVelocityMultiplier;
    acceleratorAccelerationMultiplier = flags->acceleratorHitAccelerationMultiplier;
    acceleratorGravityMultiplier = flags->acceleratorHitGravityMultiplier;
    flags->acceleratorTime = flags->acceleratorHitDuration;
    if (flags->acceleratorHitUseNewRotation) {
        Transform& body = avatar->GetTransform();
        body.SetRotation(flags->acceleratorHitNewRotation);
        // Turns the motion without changing the speed: a velocity of (3, 0, 4) becomes 5 along the
        // new forward. The rotation has to be set first, since Forward is read from it.
        physics->velocity = body.Forward() * Length(physics->velocity);
    }
    flags->AcceleratorHitHandled();
}

void ActAccelerator::Update(float dt) {
    // Runs before the move, so the physics works with this step's multipliers.
    UpdateAccelerator(dt);
    if (physics->IsOnFloor()) {
        physics->MoveAvatarOnFloor(dt);
    } else {
        physics->MoveAvatarOnAir(dt);
    }
}

// A boost of 2 seconds eases toward the pad's factors until 0.5 is left, then eases back to 1. One
// of half a second or less never reaches the first stage.
void ActAccelerator::UpdateAccelerator(float dt) {
    if (flags->acceleratorTime <= 0.0f) {
        return;
    }
    flags->acceleratorTime -= Time::DeltaTime();
    const float left = flags->acceleratorTime;
    if (left > ACCELERATOR_EASE_OUT) {
        flags->accelerationMultiplier =
            MathUtils::SmoothDamp(flags->accelerationMultiplier, acceleratorAccelerationMultiplier,
                                  acceleratorAccelerationMultiplierT, ACCELERATOR_SMOOTH_TIME, UNLIMITED, dt);
        flags->maxSpeedMultiplier =
            MathUtils::SmoothDamp(flags->maxSpeedMultiplier, acceleratorMaxSpeedMultiplier,
                                  acceleratorMaxSpeedMultiplierT, ACCELERATOR_SMOOTH_TIME, UNLIMITED, dt);
        // Gravity takes the pad's value at once, unlike the two speed factors; only its return to
        // 1 is smoothed.
        flags->gravityMultiplier = acceleratorGravityMultiplier;
    } else if (left > 0.0f) {
        flags->accelerationMultiplier =
            MathUtils::SmoothDamp(flags->accelerationMultiplier, 1.0f, acceleratorAccelerationMultiplierT,
                                  ACCELERATOR_SMOOTH_TIME, UNLIMITED, dt);
        flags->maxSpeedMultiplier = MathUtils::SmoothDamp(
            flags->maxSpeedMultiplier, 1.0f, acceleratorMaxSpeedMultiplierT, ACCELERATOR_SMOOTH_TIME, UNLIMITED, dt);
        flags->gravityMultiplier = MathUtils::SmoothDamp(flags->gravityMultiplier, 1.0f, acceleratorGravityMultiplierT,
                                                         ACCELERATOR_SMOOTH_TIME, UNLIMITED, dt);
    } else {
        // Smoothing only approaches 1, so the end sets it exactly. The zeroed time makes further
        // calls return early, even if the action stays active.
        flags->maxSpeedMultiplier = 1.0f;
        flags->accelerationMultiplier = 1.0f;
        flags->gravityMultiplier = 1.0f;
        flags->acceleratorTime = 0.0f;
    }
}

// A boost can be cut short at any stage, so the factors are restored here as well; otherwise the
// next action would keep them.
void ActAccelerator::GetOut() {
    flags->maxSpeedMultiplier = 1.0f;
    flags->accelerationMultiplier = 1.0f;
    flags->gravityMultiplier = 1.0f;
    flags->acceleratorTime = 0.0f;
}

// A knock from the side.

ActSideImpact::ActSideImpact(Avatar& avatar) : IAction(avatar, ActionCode::SIDE_IMPACT) {
    // All the work is done in GetIn, and Update is empty.
    instantAction = true;
}

void ActSideImpact::GetIn(const ActionArgs*) {
    // Away from the side that the push came from.
    const Transform& body = avatar->GetTransform();
    // A speed of 3 gives -1, which points the effect to the body's left; 0 counts as positive.
    const float away = flags->sideImpactSpeed >= 0.0f ? -1.0f : 1.0f;
    if (ParticleSystemManager* particles = RidingFeedback::Particles()) {
        particles->PlaySideImpact(body.Position() + body.Forward() * 2.0f, body.Right() * away);
    }
    // Granted to rivals as well as the player, unlike the shake and the sound below.
    flags->sideImpactInvulnerabilityTime = SIDE_IMPACT_IMMUNITY;
    if (avatar->IsPlayer()) {
        RidingFeedback::MediumCameraShake(SIDE_IMPACT_SHAKE);
        SoundManager::PlayFx(SndIdInGame::SND_SIDE_IMPACT);
    }
}

}  // namespace vallundo
