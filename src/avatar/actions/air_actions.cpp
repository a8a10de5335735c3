/*
 * Implements the states in which an avatar is off the floor: jumps, dives, falling and the hop off
 * water. Entering a state sets the velocity, and each Update then leaves the movement to
 * AvatarPhysics::MoveAvatarOnAir. On the way out, several states ask the machine for its next
 * state to tell a landing from a change to another air state. Sounds and mission events are for
 * the player only, while the physics is the same for every avatar.
 */
#include "avatar/actions/air_actions.h"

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
#include "avatar/player/player_collision_broadcaster.h"
#include "character/effects/particle_system_manager.h"
#include "core/events/mission_event_factory.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

namespace {

constexpr float RAIL_JUMP_SOUND_FADE = 0.75f;
constexpr float RAIL_JUMP_SOUND_FADE_ON_EXIT = 0.25f;
constexpr float STOMP_SHAKE = 0.5f;
constexpr float STOMP_SHAKE_GAIN = 0.25f;
constexpr float STOMP_SHAKE_LENGTH = 0.5f;
/// A stomp from this high or higher shakes the most.
constexpr float STOMP_FULL_SHAKE_FALL = 10.0f;
/// Two full turns.
constexpr float RAIL_JUMP_TURN_DEGREES = 720.0f;

/// Landing on the floor, into a ride, is heard; leaving a jump any other way is not.
void PlayLandingSound(const Avatar& avatar, const AvatarStateMachine& machine) {
    // Relies on the numeric order of ActionCode: codes below JUMPING count as being on the floor.
    // Renumbering them changes when landings are heard.
    if (avatar.IsPlayer() && ToIndex(machine.GetNextActionState()) < ToIndex(ActionCode::JUMPING)) {
        SoundManager::PlayFx(SndIdInGame::SND_LAND_EASY);
    }
}

/// Off the floor along its normal: a jump first cancels a fall, and rises at most twice its speed.
void JumpImpulse(AvatarPhysics& physics, float speed) {
    // On level floor with a speed of 10, a fall of -4 is first raised to 0 and ends at 10, while a
    // rise of 15 becomes 25 and is cut to 20. On a slope the normal also pushes sideways, and that
    // part is not limited.
    Vec3& velocity = physics.velocity;
    velocity.y = std::max(velocity.y, 0.0f);
    velocity += physics.lastChunkBelowHitInfo.hitNormal * speed;
    velocity.y = std::min(velocity.y, 2.0f * speed);
}

/// Down against the floor's normal: a dive first cancels a rise.
void DiveImpulse(AvatarPhysics& physics, float speed) {
    // Has no lower limit: on level floor with a speed of 10, a fall of -4 becomes -14.
    Vec3& velocity = physics.velocity;
    velocity.y = std::min(velocity.y, 0.0f);
    velocity -= physics.lastChunkBelowHitInfo.hitNormal * speed;
}

void RecordJumpStart(const Avatar& avatar, AvatarFlags& flags) {
    flags.jumpFromPosition = avatar.GetTransform().Position();
    // Input is asked for on each entry and may be null, in which case the press time is recorded
    // as 0.
    const AvatarInput* input = avatar.GetInput();
    flags.lastJumpStartButtonPressedTime = input != nullptr ? input->LastJumpPressedTime : 0.0f;
}

}  // namespace

// The first jump.

ActJumping::ActJumping(Avatar& avatar, ActionCode code) : IAction(avatar, code) {}

void ActJumping::GetIn(const ActionArgs*) {
    RecordJumpStart(*avatar, *flags);
    JumpImpulse(*physics, attributes->JumpSpeed);
    if (avatar->IsPlayer()) {
        // Virtual, so that ActGrindingJumping can use another sound and keep the rest of this
        // entry.
        PlayJumpingSound();
        MissionEventFactory::DispatchMissionEvent(MissionEvent::ACTION_JUMP, 1);
    }
}

void ActJumping::GetOut() {
    PlayLandingSound(*avatar, *stateMahcine);
}

void ActJumping::Update(float dt) {
    physics->MoveAvatarOnAir(dt);
}

void ActJumping::PlayJumpingSound() {
    SoundManager::PlayFx(SndIdInGame::SND_JUMP);
}

// The second jump.

ActDoubleJumping::ActDoubleJumping(Avatar& avatar) : IAction(avatar, ActionCode::DOUBLE_JUMPING) {}

void ActDoubleJumping::GetIn(const ActionArgs*) {
    // Does not call RecordJumpStart, so the take-off position and press time of the first jump
    // stay in the flags.
    JumpImpulse(*physics, attributes->SecondJumpSpeed);
    if (avatar->IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_DOUBLE_JUMP);
        MissionEventFactory::DispatchMissionEvent(MissionEvent::ACTION_DOUBLEJUMP, 1);
    }
}

void ActDoubleJumping::GetOut() {
    PlayLandingSound(*avatar, *stateMahcine);
}

void ActDoubleJumping::Update(float dt) {
    physics->MoveAvatarOnAir(dt);
}

// The stomp.

ActStomping::ActStomping(Avatar& avatar, ActionCode code) : IAction(avatar, code) {}

void ActStomping::GetIn(const ActionArgs*) {
    RecordJumpStart(*avatar, *flags);
    DiveImpulse(*physics, attributes->StompSpeed);
    // Holds the greatest height reached, not a distance. It must be set on each entry because the
    // action object is reused.
    maxDistance = avatar->GetTransform().Position().y;
    if (avatar->IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_STOMP);
        MissionEventFactory::DispatchMissionEvent(MissionEvent::ACTION_STOMP, 1);
    }
}

void ActStomping::GetOut() {
    // Going on to another air state is no landing, so there is no shake, sound, splash or snow.
    if (ToIndex(stateMahcine->GetNextActionState()) >= ToIndex(ActionCode::JUMPING)) {
        return;
    }
    const Transform& body = avatar->GetTransform();
    if (PlayerAvatar* player = RidingFeedback::Player(*avatar)) {
        const float fall = (maxDistance - body.Position().y) / STOMP_FULL_SHAKE_FALL;
        // A drop from height 12 to 7 gives a fall of 0.5 and an intensity of 0.625. From 10 units
        // up it stays at 0.75, and a landing above the recorded peak gets the plain 0.5.
        const float intensity = fall < 0.0f ? STOMP_SHAKE : STOMP_SHAKE + STOMP_SHAKE_GAIN * std::min(fall, 1.0f);
        RidingFeedback::ShakeCamera(intensity, STOMP_SHAKE_LENGTH);
        SoundManager::PlayFx(SndIdInGame::SND_LAND_HARD);
        // The splash knocks over the rivals and the items around the landing.
        if (PlayerCollisionBroadcaster* broadcaster = player->CollisionBroadcaster()) {
            broadcaster->TestCollision(PlayerCollisionLayer::NPC, attributes->StompSplashDamageRadius);
            broadcaster->TestCollision(PlayerCollisionLayer::Item, attributes->StompSplashDamageRadius, "NPC");
        }
    }
    // Stands outside the player's block, so a rival's stomp can throw up snow too.
    if (ParticleSystemManager* particles = RidingFeedback::Particles()) {
        particles->PlayMediumSnowSplash(body.Position() + body.Forward() * 2.5f + body.Up() * 0.5f, true);
    }
}

void ActStomping::Update(float dt) {
    physics->MoveAvatarOnAir(dt);
    // Read after the move, so that a peak reached in this step counts.
    maxDistance = std::max(maxDistance, avatar->GetTransform().Position().y);
}

// The dive alone.

ActStompingFake::ActStompingFake(Avatar& avatar, ActionCode code) : IAction(avatar, code) {}

void ActStompingFake::GetIn(const ActionArgs*) {
    RecordJumpStart(*avatar, *flags);
    // Dives at JumpSpeed, not StompSpeed, and entering it makes no sound and sends no mission
    // event.
    DiveImpulse(*physics, attributes->JumpSpeed);
    maxDistance = avatar->GetTransform().Position().y;
}

void ActStompingFake::Update(float dt) {
    physics->MoveAvatarOnAir(dt);
    maxDistance = std::max(maxDistance, avatar->GetTransform().Position().y);
}

// Falling.

ActOnAir::ActOnAir(Avatar& avatar) : IAction(avatar, ActionCode::ON_AIR) {}

void ActOnAir::GetOut() {
    PlayLandingSound(*avatar, *stateMahcine);
}

void ActOnAir::Update(float dt) {
    physics->MoveAvatarOnAir(dt);
}

// A hop off the water.

ActWaterSkipping::ActWaterSkipping(Avatar& avatar) : IAction(avatar, ActionCode::WATER_SKIPPING) {}

void ActWaterSkipping::GetIn(const ActionArgs*) {
    const AvatarInput* input = avatar->GetInput();
    flags->lastJumpStartButtonPressedTime = input != nullptr ? input->LastJumpPressedTime : 0.0f;
    // Sets the vertical speed outright, so the hop is equally high however fast the avatar came
    // down.
    physics->velocity.y = attributes->JumpSpeed;
}

void ActWaterSkipping::Update(float dt) {
    physics->MoveAvatarOnAir(dt);
}

// The jump off a rail.

ActGrindingJumping::ActGrindingJumping(Avatar& avatar) : ActJumping(avatar, ActionCode::GRINDING_JUMPING) {}

void ActGrindingJumping::GetIn(const ActionArgs* list) {
    ActJumping::GetIn(list);
    avatarTransform = avatar->avatarSceneObject ? &avatar->avatarSceneObject->GetTransform() : nullptr;
}

void ActGrindingJumping::PlayJumpingSound() {
    soundChannelJump = SoundManager::PlayFx(SndIdInGame::SND_RAIL_JUMP);
    // Play answers null when the sound is dropped, so the channel must be tested before the fade.
    if (soundChannelJump) {
        soundChannelJump->FadeOut(RAIL_JUMP_SOUND_FADE, {this, &ActGrindingJumping::OnRailJumpFadeOut});
    }
}

void ActGrindingJumping::Update(float dt) {
    physics->MoveAvatarOnAir(dt);
    if (avatarTransform) {
        // The turn follows air time, not steps: halfway through ROTATION_TIME it is 360 degrees,
        // and from the end on it stays at 720, which looks the same as no turn.
        const float turn = std::clamp(flags->airTime / ROTATION_TIME, 0.0f, 1.0f) * RAIL_JUMP_TURN_DEGREES;
        avatarTransform->SetLocalRotation(AngleAxis(turn, UP) * avatar->AvatarSceneObjectDefaultRotation());
    }
}

void ActGrindingJumping::GetOut() {
    ActJumping::GetOut();
    if (avatarTransform) {
        // The jump may end in mid-turn, and without this the body would stay twisted.
        avatarTransform->SetLocalRotation(avatar->AvatarSceneObjectDefaultRotation());
    }
    // The action is reused, so neither the transform nor the channel may be carried into the next
    // jump.
    avatarTransform = nullptr;
    if (soundChannelJump) {
        soundChannelJump->FadeOut(RAIL_JUMP_SOUND_FADE_ON_EXIT);
        soundChannelJump = nullptr;
    }
}

}  // namespace vallundo
