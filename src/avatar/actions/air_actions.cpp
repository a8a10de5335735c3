#include "avatar/actions/air_actions.h"

#include <algorithm>

#include "audio/sound_channel.h"
#include "audio/sound_manager.h"
#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "core/events/mission_event_factory.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

namespace {

constexpr float RAIL_JUMP_SOUND_FADE = 0.75f;
constexpr float RAIL_JUMP_SOUND_FADE_ON_EXIT = 0.25f;
/// Two full turns.
constexpr float RAIL_JUMP_TURN_DEGREES = 720.0f;

/// Landing on the floor, into a ride, is heard; leaving a jump any other way is not.
void PlayLandingSound(const Avatar& avatar, const AvatarStateMachine& machine) {
    if (avatar.IsPlayer() && ToIndex(machine.GetNextActionState()) < ToIndex(ActionCode::JUMPING)) {
        SoundManager::PlayFx(SndIdInGame::SND_LAND_EASY);
    }
}

/// Off the floor along its normal: a jump first cancels a fall, and rises at most twice its speed.
void JumpImpulse(AvatarPhysics& physics, float speed) {
    Vec3& velocity = physics.velocity;
    velocity.y = std::max(velocity.y, 0.0f);
    velocity += physics.lastChunkBelowHitInfo.hitNormal * speed;
    velocity.y = std::min(velocity.y, 2.0f * speed);
}

/// Down against the floor's normal: a dive first cancels a rise.
void DiveImpulse(AvatarPhysics& physics, float speed) {
    Vec3& velocity = physics.velocity;
    velocity.y = std::min(velocity.y, 0.0f);
    velocity -= physics.lastChunkBelowHitInfo.hitNormal * speed;
}

void RecordJumpStart(const Avatar& avatar, AvatarFlags& flags) {
    flags.jumpFromPosition = avatar.GetTransform().Position();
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
    maxDistance = avatar->GetTransform().Position().y;
    if (avatar->IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_STOMP);
        MissionEventFactory::DispatchMissionEvent(MissionEvent::ACTION_STOMP, 1);
    }
}

void ActStomping::GetOut() {
    if (ToIndex(stateMahcine->GetNextActionState()) >= ToIndex(ActionCode::JUMPING)) {
        return;
    }
    if (avatar->IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_LAND_HARD);
        // TODO(player): the camera shake and the splash that hits rivals and items around the landing.
    }
}

void ActStomping::Update(float dt) {
    physics->MoveAvatarOnAir(dt);
    maxDistance = std::max(maxDistance, avatar->GetTransform().Position().y);
}

// The dive alone.

ActStompingFake::ActStompingFake(Avatar& avatar, ActionCode code) : IAction(avatar, code) {}

void ActStompingFake::GetIn(const ActionArgs*) {
    RecordJumpStart(*avatar, *flags);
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
    if (soundChannelJump) {
        soundChannelJump->FadeOut(RAIL_JUMP_SOUND_FADE, {this, &ActGrindingJumping::OnRailJumpFadeOut});
    }
}

void ActGrindingJumping::Update(float dt) {
    physics->MoveAvatarOnAir(dt);
    if (avatarTransform) {
        const float turn = std::clamp(flags->airTime / ROTATION_TIME, 0.0f, 1.0f) * RAIL_JUMP_TURN_DEGREES;
        avatarTransform->SetLocalRotation(AngleAxis(turn, UP) * avatar->AvatarSceneObjectDefaultRotation());
    }
}

void ActGrindingJumping::GetOut() {
    ActJumping::GetOut();
    if (avatarTransform) {
        avatarTransform->SetLocalRotation(avatar->AvatarSceneObjectDefaultRotation());
    }
    avatarTransform = nullptr;
    if (soundChannelJump) {
        soundChannelJump->FadeOut(RAIL_JUMP_SOUND_FADE_ON_EXIT);
        soundChannelJump = nullptr;
    }
}

}  // namespace vallundo
