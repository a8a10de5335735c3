/*
 * Brings a rider back onto the track, either after a death or by a spring that catches his fall.
 * Both actions pick a chunk with RespawnChunk, take its start pose as the target, switch the
 * character controller off and move the body themselves: first to the target's height, then along
 * an arc. They finish by setting him up on the chunk, resetting the avatar, switching the
 * controller on and refreshing the chunk below, in that order. The respawn has two other ways, a
 * ride along the cave track and the exit from a portal, and the latter sets up no chunk.
 */
#include "avatar/actions/respawn_actions.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/reaper/reaper_manager.h"
#include "character/camera/camera_follow_player.h"
#include "character/camera/flash_fx.h"
#include "character/effects/particle_system_manager.h"
#include "character/lighting/lighting_manager.h"
#include "character/ragdoll/avatar_ragdoll.h"
#include "core/events/mission_event_factory.h"
#include "engine/scene/scene_object.h"
#include "run/game_logic.h"
#include "run/run_types.h"
#include "track/generators/default_track_generator.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

constexpr float FLASH_LENGTH = 0.5f;
constexpr Color PORTAL_EXIT_SKYBOX{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float PORTAL_EXIT_SKYBOX_LENGTH = 2.0f;
/// The drop onto the target starts so high above it.
constexpr float FALL_HEIGHT = ActPlayerRespawning::SPEED * 0.5f;
// Compared with a squared length, so it stands for a distance of 0.00001.
constexpr float ARRIVED_SQUARED = 1e-10f;
constexpr float NO_DIRECTION = 1e-5f;
/// Sideways metres within which the cave ride does not correct, and the distance at which it drops.
constexpr float SPLINE_TANGENT_TOLERANCE = 2.0f;
constexpr float SPLINE_NEAR_TARGET = 0.5f;
/// The effect sits a little ahead of the rider and looks a little past him.
constexpr float EFFECT_AHEAD = 0.1f;
constexpr float EFFECT_LOOK_PAST = 0.25f;

// Null in a scene without a track manager, so callers test the result before they use it.
TrackManager* Tracks() {
    return TrackManager::IsAvailable() ? TrackManager::Instance() : nullptr;
}

/// The first live chunk with a floor after `chunk`, or none.
ChunkPtr NextFloorChunk(const TrackPath& path, const TrackChunk* chunk) {
    // The search starts behind the given chunk, which is therefore never the answer itself.
    for (ChunkPtr next = path.GetNextChunk(chunk); next; next = path.GetNextChunk(next.get())) {
        if (next->HasFloor()) {
            return next;
        }
    }
    return nullptr;
}

/// The last chunk he stood on while the path still holds it, else the path's first. After a fall into the abyss it
/// is the next chunk with a floor: the start of the one he fell from would lay the edge or the gap that he missed
/// straight ahead of a rider who starts again from standing.
ChunkPtr RespawnChunk(const AvatarFlags& flags) {
    // Without a track or a current path there is no chunk; both callers then take the rider's own
    // position as the target.
    const TrackManager* tracks = Tracks();
    const TrackPath* path = tracks != nullptr ? tracks->CurrentPath() : nullptr;
    if (path == nullptr) {
        return nullptr;
    }
    if (!flags.lastOnFloorChunk || !path->IsChunkAlive(flags.lastOnFloorChunk.get())) {
        return path->GetFirstChunk();
    }
    if (flags.deathType == AvatarDeathType::FallIntoAbyss) {
        // When no later chunk has a floor, the search gives null and the last chunk he stood on is
        // used after all.
        if (ChunkPtr past = NextFloorChunk(*path, flags.lastOnFloorChunk.get())) {
            return past;
        }
    }
    return flags.lastOnFloorChunk;
}

// The fraction is clamped first, so a time past the end of the arc reads the curve's end. The
// fallback gives 0 at the start, 1 at half way and 0 again at the end.
float RespawnCurve(float fraction) {
    if (!CameraFollowPlayer::IsAvailable()) {
        // Up and down again, as the camera's curve is drawn.
        return std::sin(Clamp01(fraction) * PI);
    }
    return CameraFollowPlayer::Instance()->parabolicRespawnCurve.Evaluate(Clamp01(fraction));
}

Vec3 Horizontal(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

/// Sets up the arc from `from`, at the target's height, to `to`: its time, its upward speed and its top.
void StartArc(Vec3 from, Vec3 to, float& arcTime, float& startSpeedY, float& maxHeight) {
    // Both actions come through here, so the spring's arc also takes its speed and gravity from
    // ActPlayerRespawning. For 200 units on the level the arc lasts 2 s, the upward speed is (40 *
    // 4) / 2 = 80, and the top is 3 * (80 - 40) = 120, three times that of a plain throw. No
    // horizontal distance gives zero for all three.
    const float halfGravity = -ActPlayerRespawning::GRAVITY * 0.5f;
    arcTime = Length(Horizontal(to - from)) / ActPlayerRespawning::SPEED;
    const float half = arcTime * 0.5f;
    startSpeedY = arcTime > 0.0f ? (to.y - from.y + halfGravity * arcTime * arcTime) / arcTime : 0.0f;
    maxHeight = 3.0f * (startSpeedY * half - halfGravity * half * half);
}

/// The arc's point at `time`: straight across at full speed, the height from the curve.
Vec3 ArcPoint(Vec3 from, Vec3 to, float time, float arcTime, float heightFraction, float maxHeight) {
    // Time is not clamped here: a time past arcTime runs beyond the target, so callers check for
    // the end first. In the 200-unit arc with a top of 120, the point at 0.5 s lies 50 units
    // across and, with the sine curve, about 85 up. The height counts from the start, which is why
    // the rise to the target's height has to come before the arc.
    Vec3 across = Horizontal(to - from);
    const float length = Length(across);
    across = length > NO_DIRECTION ? across / length : ZERO;
    Vec3 point = from + across * (ActPlayerRespawning::SPEED * time);
    point.y = from.y + RespawnCurve(arcTime > 0.0f ? heightFraction : 1.0f) * maxHeight;
    return point;
}

}  // namespace

// The respawn.

ActPlayerRespawning::ActPlayerRespawning(Avatar& avatar)
    : IAction(avatar, ActionCode::RESPAWNING), player(dynamic_cast<PlayerAvatar*>(&avatar)) {}

void ActPlayerRespawning::GetIn(const ActionArgs*) {
    time = 0.0f;
    totalTime = 0.0f;
    if (player && player->Ragdoll() != nullptr) {
        player->Ragdoll()->DisableRagdoll();
    }
    // From here the body is placed directly; End, EXIT_PORTAL_END and GetOut switch the controller
    // on again.
    physics->DisableCharController();

    TrackManager* tracks = Tracks();
    if (tracks != nullptr && tracks->InsidePortal()) {
        tracks->ExitPortal();
        if (FlashFX::IsAvailable()) {
            FlashFX::Instance()->StartOverlay(Color::WHITE, FLASH_LENGTH);
        }
        if (LightingManager::IsAvailable()) {
            LightingManager::Instance()->TintSkyboxTowards(PORTAL_EXIT_SKYBOX, PORTAL_EXIT_SKYBOX_LENGTH);
        }
        state = ActRespawningState::EXIT_PORTAL;
    } else {
        Transform& body = avatar->GetTransform();
        startPosition = body.Position();
        startRotation = body.Rotation();
        targetChunk = RespawnChunk(*flags);
        if (tracks != nullptr && targetChunk) {
            const TrackPose pose = tracks->GetStartPosition(targetChunk.get());
            targetPosition = pose.position;
            targetRotation = pose.rotation;
        } else {
            // With the target at his own place the rise ends in the first update and the arc has
            // no length, so only the drop remains to be seen.
            targetPosition = startPosition;
            targetRotation = startRotation;
        }
        TrackChunkHitInfo targetHit;
        if (tracks != nullptr && targetChunk) {
            tracks->GetStartPosition(targetChunk.get(), targetHit);
        }
        // Stays at the hit info's default when there is no target chunk.
        targetTangentDistance = targetHit.pathTangetDistance;
        avatar->HideAvatar();
        const DefaultTrackGenerator* generator =
            tracks != nullptr ? dynamic_cast<DefaultTrackGenerator*>(tracks->MainTrackGenerator.Get()) : nullptr;
        if (generator != nullptr &&
            const_cast<DefaultTrackGenerator*>(generator)->ActiveLocation() == LocationType::IcyCaves) {
            state = ActRespawningState::SPLINE;
            // Spreads the path between him and the target over the ride time: 45 units ahead gives
            // 30 per second. A target behind him gives a negative speed, which leads him
            // backwards.
            splineSpeed = (targetHit.pathDistanceAbsolute - physics->lastChunkBelowHitInfo.pathDistanceAbsolute) /
                          SPLINE_RIDE_TIME;
        } else {
            state = ActRespawningState::LINEAL;
        }
    }

    // Only a resurrect that was paid for costs bucks; one earned by a video costs nothing, though both count.
    resurrected = flags->resurrected;
    // The charge is made on entry, so skipping the flight does not change it.
    if (resurrected) {
        if (GameLogic::IsAvailable() && GameLogic::Instance()->ResurrectBought()) {
            inventory->ConsumeResurrect();
        }
        flags->numberOfUsedResurrects += 1;
        SoundManager::PlayFx(SndIdInGame::SND_RESURRECT_USE);
    } else {
        // A death that costs no life still plays the respawn sound and runs the same flight.
        if (avatar->DeathCostsLife()) {
            inventory->ConsumeLife();
        }
        SoundManager::PlayFx(SndIdInGame::SND_RESPAWN);
    }
}

void ActPlayerRespawning::Update(float dt) {
    // Two clocks run: time starts again at the arc, while totalTime covers the whole respawn and
    // drives the limit and the skip.
    time += dt;
    totalTime += dt;
    const bool flying = state == ActRespawningState::LINEAL || state == ActRespawningState::PARABOLIC ||
                        state == ActRespawningState::SPLINE;
    // The skip is not even asked for during the first half second.
    const bool skipped = totalTime >= MIN_SKIP_TIME && AvatarInput::IsSkipPressed();
    // Only the three flying states can be cut short. The drop and the portal exit always run to
    // their own end, since a portal left half way would not be complete.
    if (flying && (totalTime > MAX_RESPAWN_TIME || skipped)) {
        state = ActRespawningState::END;
    }

    Transform& body = avatar->GetTransform();
    switch (state) {
        case ActRespawningState::LINEAL:
            UpdateLineal(dt);
            break;
        case ActRespawningState::PARABOLIC:
            UpdateParabolic();
            break;
        case ActRespawningState::FALL:
            // From the end of the arc this is a drop of 50 units at 100 per second, half a second.
            // After the cave ride it starts wherever the ride stopped, so the line to the target
            // may be slanted.
            body.SetPosition(MoveTowards(body.Position(), targetPosition, SPEED * dt));
            if (LengthSquared(body.Position() - targetPosition) < ARRIVED_SQUARED) {
                state = ActRespawningState::END;
            }
            break;
        case ActRespawningState::SPLINE:
            UpdateSpline(dt);
            break;
        case ActRespawningState::EXIT_PORTAL: {
            const TrackManager* tracks = Tracks();
            // Without a track manager there is nothing to wait for, and the exit counts as
            // complete.
            if (tracks == nullptr || tracks->ExitPortalCompleted()) {
                state = ActRespawningState::EXIT_PORTAL_END;
            }
            break;
        }
        case ActRespawningState::EXIT_PORTAL_END:
            // Runs one step after the exit is complete. The place the portal exit left him in is
            // kept: no chunk is set up here.
            avatar->ShowAvatar();
            avatar->Reset(false, true);
            physics->EnableCharController();
            physics->UpdateLastChunkBelowInfo();
            return;
        case ActRespawningState::END:
            break;
    }
    // Landing ends the respawn in the same step, not the next: a step's delay here would shift every later random
    // draw of the run, and with them the pickups laid after it.
    if (state == ActRespawningState::END) {
        End();
    }
}

void ActPlayerRespawning::UpdateLineal(float dt) {
    Transform& body = avatar->GetTransform();
    Vec3 position = startPosition;
    position.y = MoveTowards(body.Position().y, targetPosition.y, SPEED * dt);
    body.SetPosition(position);
    physics->UpdateLastChunkBelowInfo();
    // The exact comparison relies on MoveTowards ending on the target height itself and not merely
    // near it. Horizontally he stays at the start position throughout.
    if (position.y != targetPosition.y) {
        return;
    }
    // The arc is timed from zero and measured from the levelled point, so both are set before
    // StartArc.
    time = 0.0f;
    startPosition = position;
    StartArc(startPosition, targetPosition, parabolicTargetTime, startSpeedY, maxHeight);
    state = ActRespawningState::PARABOLIC;
}

void ActPlayerRespawning::UpdateParabolic() {
    Transform& body = avatar->GetTransform();
    if (time < parabolicTargetTime) {
        // The division needs no test for zero: time is at least zero and below parabolicTargetTime
        // here. An arc without length goes straight to the drop.
        const float fraction = time / parabolicTargetTime;
        body.SetPose(ArcPoint(startPosition, targetPosition, time, parabolicTargetTime, fraction, maxHeight),
                     Slerp(startRotation, targetRotation, fraction));
        physics->UpdateLastChunkBelowInfo();
        return;
    }
    // The arc ends at the target, and the drop begins 50 units above it. He is shown only after
    // that jump, so it is not seen.
    body.SetPose(targetPosition + UP * FALL_HEIGHT, targetRotation);
    avatar->ShowAvatar();
    state = ActRespawningState::FALL;
}

void ActPlayerRespawning::UpdateSpline(float dt) {
    // A reference to the physics' own record, not a copy, so what is read from it must be read
    // before the refresh at the end of the method.
    const TrackChunkHitInfo& hit = physics->lastChunkBelowHitInfo;
    // With no track below there is nothing to follow, and he goes straight for the target.
    if (!hit.chunk) {
        state = ActRespawningState::FALL;
        return;
    }
    Transform& body = avatar->GetTransform();
    // With the target at 0 and the rider at 3 on a track of half width 5, delta is -3 and the side
    // step +1. Within two units either way he is not corrected.
    const float delta = targetTangentDistance - std::min(hit.pathTangetDistance, hit.waypoint.halfWidth);
    float sideStep = 0.0f;
    if (delta >= SPLINE_TANGENT_TOLERANCE) {
        sideStep = -TANGENT_MAX_DELTA;
    } else if (delta <= -SPLINE_TANGENT_TOLERANCE) {
        sideStep = TANGENT_MAX_DELTA;
    }
    // For a forward of (0, 0, 1) and a normal of (0, 1, 0) this points to negative x, which is why
    // the signs of the side step are the reverse of delta's.
    const Vec3 side = Normalized(Cross(hit.hitForward, hit.hitNormal));
    // Only the level part of the track's direction is used and it is not made unit length, so on a
    // slope he covers less ground per step.
    const Vec3 along = hit.hitForward - UP * Dot(hit.hitForward, UP);
    const Vec3 step = along * (splineSpeed * dt);
    const Vec3 toTarget = targetPosition - body.Position();
    const float stepLength = Length(step);
    const float targetLength = Length(toTarget);
    // A step that points away from the target means that he has passed it. The length tests come
    // first to keep the divisions from dividing by zero. The step is still taken; the drop starts
    // with the next update.
    if ((stepLength > 0.0f && targetLength > 0.0f && Dot(step / stepLength, toTarget / targetLength) < 0.0f) ||
        targetLength < SPLINE_NEAR_TARGET) {
        state = ActRespawningState::FALL;
    }
    // Built from the point on the track below him rather than from his own position, so errors in
    // height do not add up. On level ground he rides one unit above it.
    Vec3 position = hit.hitPoint + side * sideStep + step;
    position.y += hit.hitNormal.y;
    body.SetPosition(position);
    physics->UpdateLastChunkBelowInfo();
}

void ActPlayerRespawning::End() {
    // The chunk is set up first, so that the reset, the refresh of the chunk below and the camera
    // all start from the final place.
    if (TrackManager* tracks = Tracks(); tracks != nullptr && targetChunk) {
        tracks->SetupPlayerPosition(targetChunk, ZERO, false);
    }
    // A skip may come before the arc has shown him again.
    avatar->ShowAvatar();
    avatar->Reset(false, true);
    physics->EnableCharController();
    physics->UpdateLastChunkBelowInfo();
    if (CameraFollowPlayer::IsAvailable()) {
        CameraFollowPlayer::Instance()->Reset();
    }
}

void ActPlayerRespawning::GetOut() {
    // Also when a new run cuts the flight short: he is seen again, and meets what he rides into.
    avatar->ShowAvatar();
    physics->EnableCharController();
    // Reads the action's own copy, since End has already reset the avatar when it comes here by
    // the normal way.
    if (resurrected) {
        avatar->Resurrected();
        flags->SetDamageInvulnerabilityTime(attributes->ResurrectInvulnerabilityTime);
    } else {
        flags->SetDamageInvulnerabilityTime(attributes->RespawnInvulnerabilityTime);
    }
    const TrackManager* tracks = Tracks();
    if (player && (tracks == nullptr || !tracks->InsidePortal())) {
        player->DispatchPlayerRespawn();
    }
    resurrected = false;
    // Cleared so that the next death is not taken for a resurrect, even if the flight was cut
    // short before the reset.
    flags->resurrected = false;
    if (ReaperManager::IsAvailable()) {
        ReaperManager::Instance()->Reset();
    }
}

// The safety spring.

ActSafetySpring::ActSafetySpring(Avatar& avatar) : IAction(avatar, ActionCode::SAFETY_SPRING) {}

void ActSafetySpring::GetIn(const ActionArgs*) {
    using enum ActionCode;
    time = 0.0f;
    // A fall out of one of these states gets its spring free: nothing is counted or consumed, and
    // no mission event or sound follows. The catch itself is the same.
    const ActionCode from = stateMahcine->GetPrevActionState();
    const bool freeRide = from == WARP || from == PORTAL_ENTER || from == PORTAL_EXIT || from == SNOWBALL_SLIDING ||
                          from == SNOWBALL_JUMPING || from == SNOWBALL_ON_AIR || from == SNOWBALL_EQUIP_JETPACK;
    if (!freeRide) {
        flags->usedSafetySpringsSinceLastDead += 1;
        inventory->ConsumeSafetySpring();
        if (avatar->IsPlayer()) {
            MissionEventFactory::DispatchMissionEvent(MissionEvent::SAFETY_SPRING_USED, 1);
            SoundManager::PlayFx(SndIdInGame::SND_SAFETY_SPRING_USE);
        }
    }

    physics->DisableCharController();
    startPosition = avatar->GetTransform().Position();
    targetChunk = RespawnChunk(*flags);
    TrackManager* tracks = Tracks();
    if (tracks != nullptr && targetChunk) {
        const TrackPose pose = tracks->GetStartPosition(targetChunk.get());
        targetPosition = pose.position;
        targetRotation = pose.rotation;
    } else {
        // With no track he is his own target: the first update ends the rise, the second ends the
        // empty arc, and the third resets him.
        targetPosition = startPosition;
        targetRotation = avatar->GetTransform().Rotation();
    }
    state = ActSafetySpringState::LINEAL;
    if (ParticleSystemManager::IsAvailable() && ParticleSystemManager::Instance()->safetySpringEffect) {
        ParticleSystemManager::Instance()->safetySpringEffect->SetActive(true);
    }
    if (ReaperManager::IsAvailable()) {
        ReaperManager::Instance()->Reset();
    }
}

void ActSafetySpring::Update(float dt) {
    time += dt;
    // Landing only marks the end; he is put back on the track at the next step.
    const bool ending = state == ActSafetySpringState::END;
    Transform& body = avatar->GetTransform();
    Vec3 direction = body.Forward();
    switch (state) {
        case ActSafetySpringState::LINEAL: {
            // Only the height moves; he hangs at the spot where he was caught until he is level
            // with the target.
            Vec3 position = startPosition;
            position.y = MoveTowards(body.Position().y, targetPosition.y, SPEED * dt);
            // Straight below the target there is no way to face: he keeps his heading.
            const Vec3 look = targetPosition - position;
            const bool facing = Length(Horizontal(look)) > NO_DIRECTION;
            body.SetPose(position, facing ? LookRotation(look, UP) : body.Rotation());
            physics->UpdateLastChunkBelowInfo();
            direction = UP;
            if (position.y == targetPosition.y) {
                time = 0.0f;
                startPosition = position;
                StartArc(startPosition, targetPosition, parabolicTargetTime, startSpeedY, maxHeight);
                state = ActSafetySpringState::PARABOLIC;
            }
            break;
        }
        case ActSafetySpringState::PARABOLIC: {
            // Tested before the division below, which makes an arc without length end here.
            if (time >= parabolicTargetTime) {
                body.SetPose(targetPosition, targetRotation);
                state = ActSafetySpringState::END;
                break;
            }
            const float fraction = time / parabolicTargetTime;
            const Vec3 position =
                ArcPoint(startPosition, targetPosition, time, parabolicTargetTime, fraction, maxHeight);
            body.SetPosition(position);
            physics->UpdateLastChunkBelowInfo();
            const Vec3 next =
                ArcPoint(startPosition, targetPosition, time + dt, parabolicTargetTime, fraction + dt, maxHeight);
            const Vec3 toNext = next - position;
            // Two points that coincide give no heading; he then keeps the rotation and direction
            // he had.
            if (Length(toNext) > NO_DIRECTION) {
                direction = Normalized(toNext);
                body.SetRotation(LookRotation(direction, UP));
            }
            // A spin about his own right, and a sway from side to side.
            body.SetRotation(body.Rotation() * AngleAxis(ANGULAR_SPEED * time * RAD_TO_DEG, body.Right()));
            // ArcPoint gives a fresh position each step, so the sway does not pile up. It reaches
            // 4 units to either side, first after about 0.16 s.
            body.SetPosition(body.Position() +
                             body.Right() * (OSCILLATION_AMPLITUDE * std::sin(OSCILLATION_FREQUENCY * time)));
            break;
        }
        case ActSafetySpringState::END:
            break;
    }
    PlaceEffect(direction);
    if (!ending) {
        return;
    }
    if (TrackManager* tracks = Tracks(); tracks != nullptr && targetChunk) {
        tracks->SetupPlayerPosition(targetChunk, ZERO, false);
    }
    avatar->Reset(false, false);
    physics->EnableCharController();
    physics->UpdateLastChunkBelowInfo();
}

// Takes the rider's direction of travel, upwards during the rise, and is called after the body has
// been moved so that the effect does not lag a step behind.
void ActSafetySpring::PlaceEffect(Vec3 direction) {
    if (!ParticleSystemManager::IsAvailable()) {
        return;
    }
    SceneObject* effect = ParticleSystemManager::Instance()->safetySpringEffect.Get();
    if (effect == nullptr) {
        return;
    }
    const Transform& body = avatar->GetTransform();
    Transform& place = effect->GetTransform();
    const Vec3 position = body.Position() + body.Forward() * EFFECT_AHEAD + direction;
    const Vec3 aim =
        state == ActSafetySpringState::LINEAL ? body.Position() : body.Position() + direction * EFFECT_LOOK_PAST;
    // On the arc this comes to -0.75 of the direction less 0.1 of his forward, so the effect sits
    // ahead of him and looks back.
    const Vec3 look = aim - position;
    // During the rise the look runs almost straight down, where UP would give LookRotation no
    // usable second axis.
    const Vec3 up = state == ActSafetySpringState::LINEAL ? FORWARD : UP;
    place.SetPose(position, Length(look) > NO_DIRECTION ? LookRotation(look, up) : place.Rotation());
}

void ActSafetySpring::GetOut() {
    if (ParticleSystemManager::IsAvailable()) {
        ParticleSystemManager& particles = *ParticleSystemManager::Instance();
        if (particles.safetySpringEffect) {
            particles.safetySpringEffect->SetActive(false);
        }
        // Played where he stands at the exit, whether the spring has landed him or was cut short.
        particles.PlayGenericShockwave(avatar->GetTransform().Position());
    }
    flags->SetDamageInvulnerabilityTime(attributes->RespawnInvulnerabilityTime);
    // Also when a new run cuts the spring short.
    physics->EnableCharController();
}

}  // namespace vallundo
