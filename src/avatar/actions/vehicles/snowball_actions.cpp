/*
 * Runs the states of rolling in a snowball: sliding, jumping, being in the air and picking up a
 * jetpack. The shared base finds or equips the ball on entry, updates it each frame, and on exit
 * keeps it if the next state belongs to the family. The derived states call the base first and
 * then add their own movement, sound or jump impulse. Each state object holds its own pointer to
 * the ball, so entry looks it up again through the avatar.
 */
#include "avatar/actions/vehicles/snowball_actions.h"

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
#include "avatar/vehicles/vehicle_snowball.h"

namespace vallundo {

namespace {

constexpr float ROLLING_SHAKE = 0.5f;
constexpr float LOOP_FADE_ON_EXIT = 0.5f;

}  // namespace

ActSnowball::ActSnowball(Avatar& avatar, ActionCode code) : IAction(avatar, code) {}

// Decides whether the ball survives a change of state. The warp and the portals count as family,
// so passing through them does not take the ball away.
bool ActSnowball::IsSnowballState(ActionCode code) {
    using enum ActionCode;
    switch (code) {
        case WARP:
        case PORTAL_ENTER:
        case PORTAL_EXIT:
        case SNOWBALL_SLIDING:
        case SNOWBALL_JUMPING:
        case SNOWBALL_ON_AIR:
        case SNOWBALL_EQUIP_JETPACK:
            return true;
        default:
            return false;
    }
}

void ActSnowball::GetIn(const ActionArgs*) {
    const bool pickedUp = flags->vehicleHit && flags->vehicleHitVehicleType == VehicleType::Snowball;
    // A ball already ridden is not activated again. Only the path below, which equips a ball in
    // place of something else or nothing, calls VehicleActivated.
    if (avatar->ActiveVehicleType() == VehicleType::Snowball) {
        snowball = dynamic_cast<VehicleSnowball*>(avatar->ActiveVehicle());
        if (pickedUp) {
            // Another ball fills the one ridden.
            snowball = dynamic_cast<VehicleSnowball*>(avatar->EquipVehicle(VehicleType::Snowball));
            flags->vehicleHit = false;
        }
        return;
    }
    snowball = dynamic_cast<VehicleSnowball*>(avatar->EquipVehicle(VehicleType::Snowball));
    if (snowball) {
        snowball->VehicleActivated();
    }
    flags->vehicleHit = false;
}

void ActSnowball::Update(float dt) {
    if (!snowball) {
        return;
    }
    snowball->UpdateSnowball(dt);
    if (avatar->IsPlayer()) {
        RidingFeedback::ShakeCamera(ROLLING_SHAKE, 2.0f * dt);
    }
}

void ActSnowball::GetOut() {
    // The state machine must already know the next state when this runs. Going from
    // SNOWBALL_SLIDING to SNOWBALL_JUMPING returns here, with the ball still equipped and active.
    if (IsSnowballState(stateMahcine->GetNextActionState())) {
        return;
    }
    if (snowball) {
        snowball->VehicleDeactivated();
    }
    snowball = nullptr;
    avatar->UnequipVehicle();
    avatar->ResetAvatarTransform();
}

void ActSnowballSliding::GetIn(const ActionArgs* list) {
    ActSnowball::GetIn(list);
    if (!avatar->IsPlayer()) {
        return;
    }
    soundChannelSliding = SoundManager::PlayFx(SndIdInGame::SND_VEHICLE_SNOWBALL_LOOP);
    if (soundChannelSliding) {
        // The loop begins its long fade at once. The callback drops the pointer when the fade
        // ends, so GetOut touches the channel only while it is still held.
        soundChannelSliding->FadeOut(SLIDING_FADE_OUT_TIME, {this, &ActSnowballSliding::OnSlidingFadeOutComplete});
    }
    const ActionCode before = stateMahcine->GetPrevActionState();
    // The landing sound belongs to arrivals from the air; entering from any other state starts
    // just the loop.
    if (before == ActionCode::SNOWBALL_JUMPING || before == ActionCode::SNOWBALL_ON_AIR) {
        SoundManager::PlayFx(SndIdInGame::SND_LAND_HARD);
    }
}

void ActSnowballSliding::GetOut() {
    ActSnowball::GetOut();
    // Runs even when the base kept the ball, so the loop does not carry on into a jump.
    if (soundChannelSliding) {
        soundChannelSliding->FadeOut(LOOP_FADE_ON_EXIT);
        soundChannelSliding = nullptr;
    }
}

void ActSnowballSliding::Update(float dt) {
    ActSnowball::Update(dt);
    physics->MoveAvatarOnFloor(dt);
}

void ActSnowballJumping::GetIn(const ActionArgs* list) {
    ActSnowball::GetIn(list);
    const AvatarInput* input = avatar->GetInput();
    flags->lastJumpStartButtonPressedTime = input != nullptr ? input->LastJumpPressedTime : 0.0f;
    Vec3& velocity = physics->velocity;
    // Cancels a fall before the impulse, or it would eat into the jump: -6 becomes 0, while an
    // upward 3 is kept. The impulse follows the floor's normal, so a slope also pushes the avatar
    // along the track or sideways.
    velocity.y = std::max(velocity.y, 0.0f);
    velocity += physics->lastChunkBelowHitInfo.hitNormal * (attributes->JumpSpeed + attributes->SecondJumpSpeed);
}

void ActSnowballJumping::Update(float dt) {
    ActSnowball::Update(dt);
    physics->MoveAvatarOnAir(dt);
}

void ActSnowballOnAir::Update(float dt) {
    ActSnowball::Update(dt);
    physics->MoveAvatarOnAir(dt);
}

ActSnowballEquipJetpack::ActSnowballEquipJetpack(Avatar& avatar)
    : ActSnowball(avatar, ActionCode::SNOWBALL_EQUIP_JETPACK) {
    instantAction = true;
}

void ActSnowballEquipJetpack::GetIn(const ActionArgs* list) {
    // The base entry runs first so that the ball is held before the jetpack is equipped. It leaves
    // a jetpack hit unhandled when a ball is already ridden, hence the clearing of vehicleHit
    // below.
    ActSnowball::GetIn(list);
    avatar->EquipVehicle(VehicleType::Jetpack);
    flags->vehicleHit = false;
}

}  // namespace vallundo
