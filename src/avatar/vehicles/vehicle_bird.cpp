/*
 * Moves a bird in one of three ways each physics step: docked, it rolls with its rider; free, it
 * keeps beside the player or flies off until it destroys itself. Both free flights follow
 * animation clips, whose sampled distances are laid out from the player's waypoint or from the
 * point of departure. UpdateFlying is separate: it needs an avatar and turns flaps, hovering and
 * fuel into the rider's velocity. Leaving is one way, since following is set only when the bird
 * wakes.
 */
#include "avatar/vehicles/vehicle_bird.h"

#include <algorithm>

#include "audio/sound_channel.h"
#include "audio/sound_manager.h"
#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/vehicles/bird_manager.h"
#include "avatar/vehicles/vehicle_bird_animation_sample.h"
#include "character/char_helper.h"
#include "core/math/math_utils.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "run/layer_constants.h"
#include "track/chunks/track_chunk.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {

REGISTER_COMPONENT(VehicleBird);

namespace {

/// Seconds that "flap" stays on after a flap.
constexpr float FLAP_SHOW_TIME = 0.2f;
/// Above this height over the track a flap only holds the rider up.
constexpr float MAX_CLIMB_HEIGHT = 100.0f;
/// Metres ahead of the rider that a ceiling makes the bird leave.
constexpr float CEILING_LOOK_AHEAD = 200.0f;
constexpr float MIN_DIRECTION = 0.00001f;

PlayerAvatar* Player() {
    return CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
}

bool InsidePortal() {
    return TrackManager::IsAvailable() && TrackManager::Instance()->InsidePortal();
}

// A nearly vertical direction gives ZERO, not a division by almost nothing: (0, 1, 0) becomes
// ZERO, and (3, 5, 4) becomes (0.6, 0, 0.8).
Vec3 FlatNormalized(Vec3 direction) {
    direction.y = 0.0f;
    return Length(direction) < MIN_DIRECTION ? ZERO : Normalized(direction);
}

}  // namespace

void VehicleBird::Describe(Fields& fields) {
    Vehicle::Describe(fields);
    fields.Add("birdAnimator", birdAnimator);
    fields.Add("flyAnimation", flyAnimation);
    fields.Add("flyToPlayerAnimationClip", flyToPlayerAnimationClip);
    fields.Add("flyAwayAnimationClip", flyAwayAnimationClip);
    fields.Add("birdAnimationSample", birdAnimationSample);
    fields.Add("flyAcceleration", flyAcceleration);
    fields.Add("flapAcceleration", flapAcceleration);
    fields.Add("flapDuration", flapDuration);
    fields.Add("flapCooldown", flapCooldown);
    fields.Add("flySpeedBirdAlone", flySpeedBirdAlone);
    fields.Add("flyRotationSpeedBirdAlone", flyRotationSpeedBirdAlone);
    fields.Add("flapHoveringTime", flapHoveringTime);
    fields.Add("maxDescentSpeed", maxDescentSpeed);
    fields.Add("floorHoveringDistance", floorHoveringDistance);
    fields.Add("flyRollMaxAngle", flyRollMaxAngle);
    fields.Add("flyRollRotationSpeed", flyRollRotationSpeed);
    fields.Add("raycastBirdWidth", raycastBirdWidth);
    fields.Add("raycastBirdLen", raycastBirdLen);
    fields.Add("squawkMinTime", squawkMinTime);
    fields.Add("squawkMaxTime", squawkMaxTime);
    fields.Add("birdFuel", birdFuel);
}

void VehicleBird::OnVehicleAwake() {
    trans = &GetTransform();
    // The rider's contact test has to see a bird that he flies into.
    if (RigidBody* body = GetComponent<RigidBody>()) {
        body->SetKinematic(true);
    }
    if (Collider* collider = GetComponent<Collider>()) {
        collider->SetTrigger(true);
    }
    // The clip's first frame and the side must both be there before the bird is placed, because
    // the placement reads them. Passing true as `firstTime` sets it straight on its target, with
    // no flight from where it was made.
    PlayPath(flyToPlayerAnimationClip);
    flySide = BirdManager::BirdRandom().Value() > 0.5f ? 1.0f : -1.0f;
    UpdateBirdPositionFromAnimation(true, false);
    state = BirdState::FollowingPlayer;
    nextSquawkTime = BirdManager::BirdRandom().Range(squawkMinTime, squawkMaxTime);
}

void VehicleBird::PlayPath(const std::shared_ptr<AnimationClip>& clip) {
    if (!flyAnimation || !clip) {
        return;
    }
    flyAnimation->Stop();
    flyAnimation->Play(clip->Name);
    flyAnimation->SetClipTime(0.0f);
    // Applied at once, so that a placement right after this call does not use distances from the
    // previous clip.
    flyAnimation->Sample();
}

float VehicleBird::PathTime() const {
    return flyAnimation ? flyAnimation->ClipTime() : 0.0f;
}

float VehicleBird::PathLength(const std::shared_ptr<AnimationClip>& clip) const {
    // A missing clip is a path already at its end: a following bird leaves at its next step, and a
    // leaving bird is destroyed at its next one.
    return clip ? clip->Length : 0.0f;
}

void VehicleBird::OnAddedToAvatar() {
    // With both timers at 0 a new rider can flap at once and starts without a leftover hover.
    flapTimer = 0.0f;
    hoveringTime = 0.0f;
    if (avatar->IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_VEHICLE_BIRD_EQUIP);
    }
}

void VehicleBird::OnRemovedFromAvatar() {
    FlyAwayFromTrack();
}

// The bird is not destroyed here as other mounts are by the base. It lets go, flies its path away
// and destroys itself when that ends.
void VehicleBird::Unequip() {
    if (avatar) {
        OnRemovedFromAvatar();
        avatar = nullptr;
    }
    GetTransform().SetParent(nullptr);
}

void VehicleBird::Flap() {
    // Renewed by each call, so a free bird, which calls this every physics step, keeps "flap" on
    // as long as steps are shorter than 0.2 seconds.
    flapTime = FLAP_SHOW_TIME;
    if (birdAnimator) {
        birdAnimator->SetBool("flap", true);
    }
    hoveringTime = flapHoveringTime;
}

bool VehicleBird::ChunkWithCeilingAhead() const {
    const PlayerAvatar* player = Player();
    // A missing player, chunk, track manager or path counts as no ceiling, so the bird is kept.
    if (player == nullptr || !player->GetPhysics()->lastChunkBelowHitInfo.chunk || !TrackManager::IsAvailable()) {
        return false;
    }
    const TrackPath* path = TrackManager::Instance()->CurrentPath();
    if (path == nullptr) {
        return false;
    }
    const TrackChunkHitInfo& below = player->GetPhysics()->lastChunkBelowHitInfo;
    const TrackChunkHitInfo ahead =
        path->GetChunkAheadInfo(below.chunk.get(), below.waypoint.trackDistanceAbsolute, CEILING_LOOK_AHEAD);
    return ahead.chunk && ahead.chunk->sidewallMeshGenerator && ahead.chunk->sidewallMeshGenerator->HasCeiling();
}

bool VehicleBird::ShouldUnequipBird() const {
    return ChunkWithCeilingAhead() || InsidePortal();
}

bool VehicleBird::CheckCollision() const {
    const Ray probe{trans->Position(), trans->Forward()};
    // The player's layer is left out, so that flying close to him is not taken for a collision.
    constexpr LayerMask ALL_BUT_RIDERS = ~MaskOf(LayerConstants::LAYER_PLAYER);
    return Physics::SphereCast(probe, raycastBirdWidth, raycastBirdLen, ALL_BUT_RIDERS).has_value();
}

void VehicleBird::UpdateBirdPositionFromAnimation(bool firstTime, bool flyAway) {
    const PlayerAvatar* player = Player();
    // This holds for leaving too: with no chunk below the player the bird stays where it is, while
    // its clip runs on.
    if (player == nullptr || !player->GetPhysics()->lastChunkBelowHitInfo.chunk || !birdAnimationSample) {
        return;
    }
    Vec3 origin;
    Vec3 forward;
    Vec3 side;
    if (flyAway) {
        // The departure pose stays fixed, so the path away no longer follows the player or the
        // bends of the track.
        origin = flyAwayPosition;
        forward = flyAwayRotation * FORWARD;
        side = flyAwayRotation * RIGHT;
    } else {
        const TrackChunkHitInfo& below = player->GetPhysics()->lastChunkBelowHitInfo;
        // A copy, because the gap case below changes it and the player's own hit information must
        // stay as it is.
        TrackWaypoint waypoint = below.waypoint;
        if (below.chunk->HasFloor()) {
            lastWaypointOnChunkWithFloor = waypoint;
        } else {
            // Over a gap the bird keeps the height of the last floor.
            const Vec3 here = waypoint.position;
            // Direction and height come from the last floor, and just x and z from here. If that
            // floor lay at height 4 and this waypoint at 0, the bird is still placed from 4.
            waypoint = lastWaypointOnChunkWithFloor;
            waypoint.position.x = here.x;
            waypoint.position.z = here.z;
        }
        side = FlatNormalized(waypoint.Tangent());
        forward = waypoint.Forward();
        origin = waypoint.position;
    }
    const VehicleBirdAnimationSample& sample = *birdAnimationSample;
    // Only the sideways part is mirrored, so one clip serves both sides. Distances of 10 forward,
    // 3 lateral and 2 high with a `flySide` of -1 give a point 10 ahead, 3 against the tangent and
    // 2 up.
    const Vec3 target = origin + forward * sample.forwardDistance + side * (sample.lateralDistance * flySide) +
                        UP * sample.heightDistance;

    const Vec3 position = trans->Position();
    Quat heading = trans->Rotation();
    if (flyAway) {
        const Vec3 toTarget = target - position;
        // Closer than 0.00001 to the target there is no usable direction, so the old heading is
        // kept.
        if (Dot(toTarget, toTarget) >= 1e-10f) {
            heading = LookRotation(toTarget, UP);
        }
    } else {
        // Aims at a point beyond the target, so that a bird which has arrived looks along the
        // track.
        heading = LookRotation(target + forward - position, UP);
    }
    if (firstTime) {
        trans->SetPose(target, heading);
        return;
    }
    const float dt = Time::DeltaTime();
    // Limited to a step's worth of flight: at a speed of 20 and a step of 0.02 seconds it moves at
    // most 0.4, so it can trail behind a fast target.
    trans->SetPosition(MoveTowards(position, target, flySpeedBirdAlone * dt));
    trans->SetRotation(MathUtils::RotateTowards(trans->Rotation(), heading, flyRotationSpeedBirdAlone * dt));
}

void VehicleBird::FlyAwayFromTrack() {
    // A second call must not restart the clip or move the point of departure.
    if (state == BirdState::FlyingAway) {
        return;
    }
    state = BirdState::FlyingAway;
    flyAwayPosition = trans->Position();
    // Flattened, so that the path away is laid out level even if the bird was climbing or diving.
    flyAwayRotation = LookRotation(FlatNormalized(trans->Forward()), UP);
    Flap();
    // Left behind, it is solid again, above the rider.
    if (Collider* collider = GetComponent<Collider>()) {
        collider->SetTrigger(false);
    }
    // The clip is started before the placement, which uses its distances from the first frame on.
    PlayPath(flyAwayAnimationClip);
    UpdateBirdPositionFromAnimation(true, true);
}

// Following goes on only through the return after a clear probe. A missing chunk, a failed
// condition or an obstacle ahead falls through to the departure at the end.
void VehicleBird::UpdateFlyCloseToPlayer() {
    PlayerAvatar* player = Player();
    if (player == nullptr) {
        return;
    }
    const AvatarPhysics& riderPhysics = *player->GetPhysics();
    const ChunkPtr& chunk = riderPhysics.lastChunkBelowHitInfo.chunk;
    if (chunk) {
        const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
        const ChunkPtr next = lastBirdChunk && path != nullptr ? path->GetNextChunk(lastBirdChunk.get()) : nullptr;
        // The player may stay on the bird's chunk or move to the next one. On another chunk the
        // bird's place would jump, so it leaves. On the first step no chunk is remembered and the
        // test is skipped.
        if (lastBirdChunk && chunk != lastBirdChunk && chunk != next) {
            FlyAwayFromTrack();
            return;
        }
        const AvatarFlags& riderFlags = *player->GetFlags();
        const ActionCode riderState = player->GetStateMachine()->GetCurrentState();
        const bool tutorial = TrackManager::IsAvailable() && TrackManager::Instance()->TutorialActive();
        // A boost, a warp, death, a wall hit, a ride on a bird, the clip's end, a portal or the
        // tutorial each ends the approach.
        if (riderFlags.acceleratorTime <= 0.0f && riderFlags.warpTime <= 0.0f && player->Alive() &&
            riderState != ActionCode::HIT_WALL && riderState != ActionCode::USING_BIRD &&
            PathTime() < PathLength(flyToPlayerAnimationClip) && !InsidePortal() && !tutorial) {
            lastBirdChunk = chunk;
            Flap();
            // The approach waits for a rider who has slowed down.
            if (flyAnimation) {
                flyAnimation->SetPaused(riderPhysics.GetSpeed() < riderPhysics.GetAverageSpeed());
            }
            UpdateBirdPositionFromAnimation(false, false);
            // Probed after the move, so that the test starts from the bird's new place and
            // heading.
            if (!CheckCollision()) {
                return;
            }
        }
    }
    FlyAwayFromTrack();
}

void VehicleBird::UpdateFlyAway() {
    Flap();
    UpdateBirdPositionFromAnimation(false, true);
    // The clip's length decides how long a leaving bird lives, whether or not it got far.
    if (PathTime() >= PathLength(flyAwayAnimationClip)) {
        vallundo::Destroy(&Object());
    }
}

void VehicleBird::UpdateRoll() {
    const AvatarPhysics& physics = *avatar->GetPhysics();
    if (!physics.lastChunkBelowHitInfo.chunk) {
        return;
    }
    const float maxSpeed = physics.GetMaxSpeed();
    const float sideways = Dot(physics.velocity, physics.lastChunkBelowHitInfo.waypoint.Tangent());
    // Leans against the sideways speed and is full at half the greatest speed. With a limit of 30
    // degrees and a greatest speed of 20, a sideways 5 gives -15, and 10 or more gives -30. A
    // greatest speed of 0 gives no lean.
    const float roll =
        maxSpeed > 0.0f ? std::clamp(flyRollMaxAngle * sideways / (maxSpeed * -0.5f), -flyRollMaxAngle, flyRollMaxAngle)
                        : 0.0f;
    trans->SetLocalRotation(MathUtils::RotateTowards(trans->LocalRotation(), AngleAxis(roll, FORWARD),
                                                     flyRollRotationSpeed * Time::DeltaTime()));
}

void VehicleBird::PhysicsTick() {
    // The rider is asked for first, because `state` is still that of following during a ride; this
    // also lets the removal start the departure.
    if (avatar) {
        UpdateRoll();
    } else if (state == BirdState::FollowingPlayer) {
        UpdateFlyCloseToPlayer();
    } else {
        UpdateFlyAway();
    }
}

void VehicleBird::UpdateFlying(float dt) {
    // A challenge that demands the bird must not run it dry.
    if (!ChallengeRequires(VehicleType::Bird)) {
        ConsumeFuel(dt);
    }
    flapTimer -= dt;
    hoveringTime -= dt;
    AvatarPhysics& physics = *avatar->GetPhysics();
    // A height hold leaves the vertical speed alone here; forward speed still grows below.
    if (!IsLockedPositionY()) {
        float acceleration = 0.0f;
        // Without a floor found below there is no height to hover at.
        if (floorHoveringDistance > 0.0f && physics.lastChunkBelowHitInfo.chunk &&
            physics.lastChunkBelowHitInfo.hitDistance < floorHoveringDistance) {
            // Near the floor this branch runs at each step, so the sound starts only when none is
            // held.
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
            // The timer covers the lift and the pause after it. With a duration of 0.3 and a
            // cooldown of 0.2 it starts at 0.5, lifts while above 0.2 and allows the next flap at
            // 0. A held button then flaps again.
            flapTimer = flapDuration + flapCooldown;
        }
        if (flapTimer > flapCooldown) {
            // Replaces the push from hovering near the floor; the two do not add up.
            acceleration = flapAcceleration;
        }
        // At the ceiling a flap no longer lifts and no longer holds: the rider drops back under it.
        if (acceleration != 0.0f) {
            if (physics.lastChunkBelowHitInfo.pathPlaneDistance < MAX_CLIMB_HEIGHT) {
                physics.velocity.y += acceleration * dt;
            }
        } else if (hoveringTime > 0.0f) {
            // Stops a fall but not a rise: -3 becomes 0, and 2 stays 2.
            physics.velocity.y = std::max(physics.velocity.y, 0.0f);
        }
        // The limit is a signed velocity and has to be negative to allow a descent: with -5, a
        // fall of -8 becomes -5.
        physics.velocity.y = std::max(physics.velocity.y, maxDescentSpeed);
    }
    physics.IncreaseForwardSpeed(avatar->GetTransform().Forward(), dt);
}

void VehicleBird::Tick() {
    Vehicle::Tick();
    const float dt = Time::DeltaTime();
    flapTime -= dt;
    flapSlowTime -= dt;
    if (birdAnimator) {
        // Turns the flag off again once the time set by Flap has run out.
        birdAnimator->SetBool("flap", flapTime >= 0.0f);
        birdAnimator->SetBool("flapSlow", flapSlowTime >= 0.0f);
    }
    nextSquawkTime -= dt;
    if (nextSquawkTime < 0.0f) {
        // Runs for ridden and wild birds alike, and draws from the birds' own source to leave the
        // track's random numbers alone.
        nextSquawkTime = BirdManager::BirdRandom().Range(squawkMinTime, squawkMaxTime);
        SoundManager::PlayFx(SndIdInGame::SND_VEHICLE_BIRD_SQUAWK_DINO);
    }
    if (flapSound && !flapSound->IsPlaying()) {
        // Let go once it has ended, so that hovering near the floor can start the sound anew.
        flapSound = nullptr;
    }
}

}  // namespace vallundo
