/*
 * Runs the states of riding a snowmobile and poses the machine and the rider together. The shared
 * base finds or equips the snowmobile on entry, records the resting pose and burns nitro each
 * frame. Floor states then lean the pair to the track, and air states turn the nose along the path
 * flown. In both cases physics moves the avatar before the pose is worked out. Every exit restores
 * the resting pose, and the snowmobile is given up only when the next state lies outside the
 * family.
 */
#include "avatar/actions/vehicles/snowmobile_actions.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_channel.h"
#include "audio/sound_manager.h"
#include "avatar/actions/riding_feedback.h"
#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/vehicles/vehicle_snowmobile.h"
#include "character/effects/particle_system_manager.h"
#include "core/math/math_utils.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

namespace {

constexpr float LOOP_FADE_ON_EXIT = 0.5f;
constexpr float SIDE_IMPACT_SHAKE = 0.5f;
/// Squared metres that the rider must move in the air before the nose follows.
constexpr float MIN_PITCH_MOVE = 0.1f;

}  // namespace

ActSnowmobile::ActSnowmobile(Avatar& avatar, ActionCode code) : IAction(avatar, code) {}

// Tells whether the snowmobile is kept through a change of state. The range test depends on the
// order of ActionCode: a code placed between SNOWMOBILE_SLIDING and SNOWMOBILE_SIDE_IMPACT joins
// the family, and one moved out of that range leaves it.
bool ActSnowmobile::IsSnowballState(ActionCode code) {
    using enum ActionCode;
    return code == WARP || code == PORTAL_ENTER || code == PORTAL_EXIT ||
           (ToIndex(code) >= ToIndex(SNOWMOBILE_SLIDING) && ToIndex(code) <= ToIndex(SNOWMOBILE_SIDE_IMPACT));
}

void ActSnowmobile::GetIn(const ActionArgs*) {
    const bool pickedUp = flags->vehicleHit && flags->vehicleHitVehicleType == VehicleType::Snowmobile;
    // VehicleActivated is called only when the snowmobile was not yet the active vehicle. A second
    // one picked up while riding goes through EquipVehicle again, but without a new activation.
    if (avatar->ActiveVehicleType() == VehicleType::Snowmobile) {
        snowmobile = dynamic_cast<VehicleSnowmobile*>(avatar->ActiveVehicle());
        if (pickedUp) {
            snowmobile = dynamic_cast<VehicleSnowmobile*>(avatar->EquipVehicle(VehicleType::Snowmobile));
            flags->vehicleHit = false;
        }
    } else {
        snowmobile = dynamic_cast<VehicleSnowmobile*>(avatar->EquipVehicle(VehicleType::Snowmobile));
        if (snowmobile) {
            snowmobile->VehicleActivated();
        }
        flags->vehicleHit = false;
    }
    // Without a snowmobile there is no pose to keep: the destroyed test sends the rider back to the board.
    if (!snowmobile || !avatar->avatarSceneObject) {
        snowmobileTransform = nullptr;
        avatarBodyTransform = nullptr;
        return;
    }
    snowmobileTransform = &snowmobile->GetTransform();
    // This is the height that later poses are offset from and that ResetRotation restores. It is a
    // true resting position only if the previous state has already put its pose back; otherwise
    // the offsets would add up from state to state.
    snowmobilePosition = snowmobileTransform->LocalPosition();
    avatarBodyTransform = &avatar->avatarSceneObject->GetTransform();
    // The rider's place is stored in the snowmobile's own space, so TransformPoint can put the
    // body back on the seat after any lean or turn.
    avatarPositionInSnowmobile = snowmobileTransform->InverseTransformPoint(avatarBodyTransform->Position());
    lastPosition = avatar->GetTransform().Position();
    lastRotation = avatar->GetTransform().Rotation();
}

void ActSnowmobile::Update(float dt) {
    if (snowmobile) {
        snowmobile->UpdateSnowmobile(dt);
    }
    if (flags->nitroFuel > 0.0f) {
        flags->nitroFuel = std::max(flags->nitroFuel - attributes->NitroFuelConsumptionRate * dt, 0.0f);
    }
}

void ActSnowmobile::GetOut() {
    // Must come before the family test, since staying in the family also needs a level pose for
    // the next entry, and before snowmobileTransform is cleared, since the reset uses it.
    ResetRotation();
    if (IsSnowballState(stateMahcine->GetNextActionState())) {
        return;
    }
    if (snowmobile) {
        snowmobile->VehicleDeactivated();
    }
    snowmobile = nullptr;
    snowmobileTransform = nullptr;
    avatar->UnequipVehicle();
    // Losing the snowmobile gives a living rider a spell without damage; a dead one gets none.
    if (avatar->Alive()) {
        flags->SetDamageInvulnerabilityTime(attributes->VehicleLostInvulnerabilityTime);
    }
}

void ActSnowmobile::ResetRotation() {
    avatar->ResetAvatarTransform();
    if (snowmobileTransform) {
        snowmobileTransform->SetLocalRotation(NO_ROTATION);
        snowmobileTransform->SetLocalPosition(snowmobilePosition);
    }
}

// Builds the whole floor pose from the current hit and position. It does not use its time
// argument, so entry code can call it with zero.
void ActSnowmobile::UpdateRollRotationOnFloor(float) {
    if (!snowmobileTransform || !avatarBodyTransform || !physics->lastChunkBelowHitInfo.chunk) {
        return;
    }
    const TrackChunkHitInfo& below = physics->lastChunkBelowHitInfo;
    const Transform& body = avatar->GetTransform();
    // The signed angle between the rider's heading and the track's, measured about the floor's
    // normal, is the steering angle. It is limited to 20 degrees either way.
    const float angle = std::clamp(MathUtils::AngleSigned(body.Forward(), below.hitForward, below.hitNormal),
                                   -MAX_ROLL_ANGLE, MAX_ROLL_ANGLE);
    // Roll follows the angle with its sign, while pitch uses the absolute value, so left and right
    // turns tip the nose the same way. An angle of 10 gives a roll of 10 and a pitch of -5; an
    // angle of 35 is clamped to 20 and gives a pitch of -10.
    const Quat lean =
        AngleAxis(-std::abs(angle / MAX_ROLL_ANGLE) * MAX_ROLL_PITCH_ANGLE, RIGHT) * AngleAxis(angle, FORWARD);
    snowmobileTransform->SetLocalRotation(lean);
    avatarBodyTransform->SetLocalRotation(lean);

    const Vec3 position = body.Position();
    // The wave depends on place, not time, so the bob stops when the rider does. One cycle takes
    // about 78.5 units of x + z, which is 2 pi times 12.5.
    const float wave = std::sin((position.x + position.z) / VERTICAL_OSCILATION_WAVE_LEN);
    // Lifts the machine by the gap between the rider's default height and the dock offset, and
    // never lowers it. The wave then adds between -0.11 and -0.04.
    const float seat = std::max(avatar->AvatarSceneObjectDefaultPosition().y - snowmobile->dockBoneOffset.y, 0.0f);
    snowmobileTransform->SetLocalPosition(snowmobilePosition +
                                          UP * (VERTICAL_OSCILATION_LEN * wave - VERTICAL_OSCILATION_OFFSET + seat));
    // Comes after the snowmobile's rotation and position are both set, because the seat point is
    // worked out from them.
    avatarBodyTransform->SetPosition(snowmobileTransform->TransformPoint(avatarPositionInSnowmobile));
    lastPosition = position;
    lastRotation = snowmobileTransform->Rotation();
}

void ActSnowmobile::UpdatePitchRotationOnAir(float dt) {
    if (!snowmobileTransform || !avatarBodyTransform) {
        return;
    }
    const Vec3 position = avatar->GetTransform().Position();
    const Vec3 moved = position - lastPosition;
    // The limit is on the squared distance, so it is about 0.32 in length. lastPosition is left
    // alone on this return, so small moves add up over several frames until they pass it. That
    // also keeps a zero vector away from Normalized.
    if (Dot(moved, moved) <= MIN_PITCH_MOVE) {
        return;
    }
    const Quat target = LookRotation(Normalized(moved), UP);
    // Turns toward the direction of travel by at most 180 degrees a second, or 3.6 degrees at dt
    // 0.02, so a sudden change of path does not snap the nose round.
    const Quat turned = MathUtils::RotateTowards(lastRotation, target, MAX_PITCH_ROTATION_SPEED * dt);
    snowmobileTransform->SetRotation(turned);
    avatarBodyTransform->SetRotation(turned);
    avatarBodyTransform->SetPosition(snowmobileTransform->TransformPoint(avatarPositionInSnowmobile));
    lastRotation = turned;
    lastPosition = position;
}

void ActSnowmobile::Jump(bool bothSpeeds) {
    const AvatarInput* input = avatar->GetInput();
    // Riders without an input object get a press time of zero.
    flags->lastJumpStartButtonPressedTime = input != nullptr ? input->LastJumpPressedTime : 0.0f;
    const float speed = attributes->JumpSpeed + (bothSpeeds ? attributes->SecondJumpSpeed : 0.0f);
    Vec3& velocity = physics->velocity;
    // A fall is cancelled first so that the jump keeps its full strength, while a climb already
    // under way is added to it.
    velocity.y = std::max(velocity.y, 0.0f);
    velocity += physics->lastChunkBelowHitInfo.hitNormal * speed;
}

// Riding on the floor.

void ActSnowmobileSliding::GetIn(const ActionArgs* list) {
    ActSnowmobile::GetIn(list);
    // Sets the lean at entry, so the first frame does not show the level pose that the last exit
    // left behind.
    UpdateRollRotationOnFloor(0.0f);
    if (!avatar->IsPlayer()) {
        return;
    }
    soundChannelSliding = SoundManager::PlayFx(SndIdInGame::SND_VEHICLE_SNOWMOBILE_LOOP);
    if (soundChannelSliding) {
        soundChannelSliding->FadeOut(SLIDING_FADE_OUT_TIME, {this, &ActSnowmobileSliding::OnSlidingFadeOutComplete});
    }
}

void ActSnowmobileSliding::GetOut() {
    ActSnowmobile::GetOut();
    if (soundChannelSliding) {
        soundChannelSliding->FadeOut(LOOP_FADE_ON_EXIT);
        soundChannelSliding = nullptr;
    }
}

void ActSnowmobileSliding::Update(float dt) {
    ActSnowmobile::Update(dt);
    // Movement comes before the pose, which reads the position and the floor hit that physics has
    // just updated.
    physics->MoveAvatarOnFloor(dt);
    UpdateRollRotationOnFloor(dt);
}

// Braking.

void ActSnowmobileBraking::GetIn(const ActionArgs* list) {
    ActSnowmobile::GetIn(list);
    UpdateRollRotationOnFloor(0.0f);
    // Each braking starts from zero; brakingTime is cleared again on exit, so no old time is left
    // for other states.
    flags->brakingTime = 0.0f;
    flags->brakingDirection = 0.0f;
}

void ActSnowmobileBraking::GetOut() {
    flags->brakingTime = 0.0f;
    ActSnowmobile::GetOut();
}

void ActSnowmobileBraking::Update(float dt) {
    ActSnowmobile::Update(dt);
    flags->brakingTime += dt;
    physics->MoveAvatarBraking(dt);
    UpdateRollRotationOnFloor(dt);
}

// In the air.

void ActSnowmobileJumping::GetIn(const ActionArgs* list) {
    ActSnowmobile::GetIn(list);
    // The jump from the floor uses both jump speeds, while the double jump below passes false and
    // gets JumpSpeed alone.
    Jump(true);
}

void ActSnowmobileJumping::Update(float dt) {
    ActSnowmobile::Update(dt);
    physics->MoveAvatarOnAir(dt);
    UpdatePitchRotationOnAir(dt);
}

void ActSnowmobileDoubleJumping::GetIn(const ActionArgs* list) {
    ActSnowmobile::GetIn(list);
    Jump(false);
    if (avatar->IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_JUMP);
    }
}

void ActSnowmobileDoubleJumping::Update(float dt) {
    ActSnowmobile::Update(dt);
    physics->MoveAvatarOnAir(dt);
    UpdatePitchRotationOnAir(dt);
}

void ActSnowmobileOnAir::Update(float dt) {
    ActSnowmobile::Update(dt);
    physics->MoveAvatarOnAir(dt);
    UpdatePitchRotationOnAir(dt);
}

// Instant states.

ActSnowmobileEquipJetpack::ActSnowmobileEquipJetpack(Avatar& avatar)
    : ActSnowmobile(avatar, ActionCode::SNOWMOBILE_EQUIP_JETPACK) {
    instantAction = true;
}

void ActSnowmobileEquipJetpack::GetIn(const ActionArgs* list) {
    ActSnowmobile::GetIn(list);
    // Follows the base entry, which has already taken hold of the snowmobile and, if it was being
    // ridden, left the jetpack's hit flag for the line below to clear.
    avatar->EquipVehicle(VehicleType::Jetpack);
    flags->vehicleHit = false;
}

ActSnowmobileSideImpact::ActSnowmobileSideImpact(Avatar& avatar)
    : ActSnowmobile(avatar, ActionCode::SNOWMOBILE_SIDE_IMPACT) {
    instantAction = true;
}

void ActSnowmobileSideImpact::GetIn(const ActionArgs* list) {
    ActSnowmobile::GetIn(list);
    const Transform& body = avatar->GetTransform();
    // The sign is read before sideImpactSpeed is reset below. A speed of 3 gives -1, so the effect
    // points to the rider's left; -3 points it to the right, and zero counts as positive.
    const float away = flags->sideImpactSpeed >= 0.0f ? -1.0f : 1.0f;
    if (ParticleSystemManager* particles = RidingFeedback::Particles()) {
        particles->PlaySideImpact(body.Position() + body.Forward() * 2.0f, body.Right() * away);
    }
    flags->sideImpactSpeed = 0.0f;
    // The length of the protection comes from the snowmobile, so without one the old value stays.
    if (snowmobile) {
        flags->sideImpactInvulnerabilityTime = snowmobile->sideImpactInvulnerabilityTime;
    }
    if (avatar->IsPlayer()) {
        RidingFeedback::MediumCameraShake(SIDE_IMPACT_SHAKE);
        SoundManager::PlayFx(SndIdInGame::SND_SIDE_IMPACT);
    }
    if (snowmobile) {
        snowmobile->VehicleSideImpact();
    }
}

}  // namespace vallundo
