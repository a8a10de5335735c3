#include "character/camera/camera_follow_player.h"

#include <cmath>

#include "avatar/action_code.h"
#include "avatar/actions/respawn_actions.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "character/camera/camera_dolly_zoom_fx.h"
#include "character/char_helper.h"
#include "character/quality_manager.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/scene/fields.h"
#include "run/layer_constants.h"
#include "run/pause_manager.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

/// Squared metres that the player must move in a step for the follow view to move.
constexpr float PLAYER_MOVED = 1e-10f;
/// Metres that the player must move in a step for the stomp view to turn.
constexpr float STOMP_PLAYER_MOVED = 0.001f;
constexpr float FAST_VIEW_SPEED_MULTIPLIER = 10.0f;
constexpr float STOMP_ROTATION_FACTOR = 2.0f;
constexpr float SPRING_ROTATION_FACTOR = 3.0f;
constexpr float FINISHED_ROTATION_FACTOR = 2.0f;
/// Metres per second of the sideways push away from the walls.
constexpr float WALL_PUSH_SPEED = 5.0f;
/// Degrees of roll at a full tilt of the device.
constexpr float TILT_ROLL = -15.0f;
constexpr float TILT_SMOOTH_TIME = 0.2f;
constexpr float RESPAWN_SPLINE_SMOOTH_TIME = 0.4f;
constexpr float RESPAWN_CEILING_SHARE = 0.9f;
constexpr float RESPAWN_RAY_REACH = 5.0f;
constexpr float RESPAWN_FLOOR_CLEARANCE = 2.5f;
/// Metres within which the finished view no longer turns to the player.
constexpr float FINISHED_NEAR = 0.1f;
constexpr float DEATHCAM_LIFT_SPEED = 1.0f;
constexpr float DEATHCAM_SPEED = 10.0f;
constexpr float DEATHCAM_SMOOTH_STEPS = 5.0f;
/// Near clip distances within which the death camera backs off the body.
constexpr float DEATHCAM_NEAR_CLIPS = 10.0f;
/// Beyond this the body is all but straight below or above, and the death camera does not turn to it.
constexpr float DEATHCAM_MAX_VERTICAL_DOT = 0.98f;
/// The settled view of a race's start: straight behind the player in world axes, slowly.
constexpr float VERSUS_SETTLED_SPEED_MULTIPLIER = 0.1f;

bool IsDeath(ActionCode action) {
    return action == ActionCode::DEAD || action == ActionCode::DEAD_BY_FALL || action == ActionCode::DEAD_BY_LAVA ||
           action == ActionCode::DEAD_BY_ACID;
}

/// Scaled to length 1, or nothing when it is all but nothing.
Vec3 NormalizedOrZero(Vec3 vector) {
    return Length(vector) < 1e-5f ? ZERO : vector / Length(vector);
}

Vec3 Horizontal(Vec3 vector) {
    return WithY(vector, 0.0f);
}

/// The linear map of the band between a start line and the least distance onto the band between the start line and
/// the end line, as a change of `value`.
float PushInto(float value, float start, float end, float least) {
    return start + (value - start) * (end - start) / (least - start) - value;
}

}  // namespace

REGISTER_COMPONENT(CameraFollowPlayer);

void CameraFollowPlayer::Describe(Fields& fields) {
    fields.Add("FollowDelta", FollowDelta);
    fields.Add("FollowDeltaSprinting", FollowDeltaSprinting);
    fields.Add("FollowDeltaChangeSpeed", FollowDeltaChangeSpeed);
    fields.Add("StompCameraRotation", StompCameraRotation);
    fields.Add("parabolicRespawnCurve", parabolicRespawnCurve);
    fields.Add("WarpAcceleratorDollyZoomDistanceMultiplier", WarpAcceleratorDollyZoomDistanceMultiplier);
    fields.Add("WarpAcceleratorDollyZoomSmoothTime", WarpAcceleratorDollyZoomSmoothTime);
    fields.Add("SprintDollyZoomDistanceMultiplier", SprintDollyZoomDistanceMultiplier);
    fields.Add("SprintDollyZoomSmoothTime", SprintDollyZoomSmoothTime);
    fields.Add("MaxCameraRotationSpeed", MaxCameraRotationSpeed);
    fields.Add("MaxCameraMovementSpeed", MaxCameraMovementSpeed);
    fields.Add("StrafeFloorCameraSmoothingDistance", StrafeFloorCameraSmoothingDistance);
    fields.Add("skyboxHighQuality", skyboxHighQuality);
    fields.Add("skyboxLowQuality", skyboxLowQuality);
}

void CameraFollowPlayer::Initialize() {
    cam = GetComponentInChildren<Camera>(Search::IncludeInactive);
    if (cam) {
        cam->FarClip = CLIPPING_FAR_DISTANCE;
    }
    player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    lastChunkBelowRotation = NO_ROTATION;
    dollyZoomFx = GetComponent<CameraDollyZoomFx>();
    defaultFollowDelta = FollowDelta;
    previousRotationNoTilting = GetTransform().Rotation();
    const auto& skybox = QualityManager::GetQuality() == Quality::LOW ? skyboxLowQuality : skyboxHighQuality;
    if (skybox) {
        RenderSettings::Current().Skybox = skybox;
    }
}

bool CameraFollowPlayer::FindPlayer() {
    // The player may be built after the camera starts, and is built again when the gear changes.
    if (!player) {
        player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    }
    return player && player->GetStateMachine() != nullptr && player->GetPhysics() != nullptr &&
           player->GetFlags() != nullptr;
}

const TrackChunkHitInfo& CameraFollowPlayer::BelowPlayer() const {
    return player->GetPhysics()->lastChunkBelowHitInfo;
}

void CameraFollowPlayer::Reset() {
    if (!FindPlayer()) {
        return;
    }
    Transform& self = GetTransform();
    const Transform& rider = player->GetTransform();
    lastChunkBelowRotation = NO_ROTATION;
    const Quat rotation = LookRotation(rider.Forward());
    self.SetPose(rider.Position() + FollowDelta, rotation);
    // A cut, wherever it comes from: never drawn as a sweep from the old place.
    self.SkipInterpolation();
    previousRotationNoTilting = rotation;
    lastInterpolatedRotationFromForwardValid = false;
    lastPlayerPosition = rider.Position();
    deathCamVerticalMovement = ZERO;
    if (dollyZoomFx) {
        dollyZoomFx->ResetFx();
    }
}

void CameraFollowPlayer::UpdateCameraPosition() {
    if (PauseManager::Pause() || !FindPlayer()) {
        return;
    }
    const ActionCode action = player->GetStateMachine()->GetCurrentState();
    if (!IsDeath(action)) {
        // Takes off the last step's roll with the device's tilt.
        GetTransform().SetRotation(previousRotationNoTilting);
    }
    playerPosition = player->GetTransform().Position();
    UpdateSpeedMultiplier(action);
    UpdateFollowDelta(action);
    UpdateDollyZoom(action);
    switch (action) {
        case ActionCode::STOMPING:
            UpdateStomp();
            break;
        case ActionCode::RESPAWNING:
            UpdateRespawn();
            break;
        case ActionCode::SAFETY_SPRING:
            UpdateSafetySpring();
            break;
        case ActionCode::MOB_FINISHED:
        case ActionCode::VERSUS_FINISHED:
            UpdateEventFinished();
            break;
        case ActionCode::WAITING_VERSUS_START:
            UpdateWaitingVersusStart();
            break;
        case ActionCode::DEAD:
        case ActionCode::DEAD_BY_FALL:
        case ActionCode::DEAD_BY_LAVA:
        case ActionCode::DEAD_BY_ACID:
            UpdatePlayerDying();
            break;
        default:
            if (DistanceSquared(playerPosition, lastPlayerPosition) >= PLAYER_MOVED) {
                UpdateFollowPlayer();
            }
            break;
    }
    lastPlayerPosition = playerPosition;
}

void CameraFollowPlayer::UpdateSpeedMultiplier(ActionCode action) {
    const bool fast =
        action == ActionCode::WARP || action == ActionCode::RESPAWNING || action == ActionCode::SAFETY_SPRING;
    speedMultiplier = fast ? FAST_VIEW_SPEED_MULTIPLIER : 1.0f;
}

void CameraFollowPlayer::UpdateFollowDelta(ActionCode action) {
    Vec3 goal = FollowDeltaSprinting;
    if (action != ActionCode::SPRINTING) {
        const bool zooming = dollyZoomFx && (dollyZoomFx->FxActive() || dollyZoomFx->FxStopping());
        goal = WithZ(defaultFollowDelta, zooming ? dollyZoomFx->DzDistance() : defaultFollowDelta.z);
    }
    FollowDelta = MoveTowards(FollowDelta, goal, FollowDeltaChangeSpeed * Time::DeltaTime());
}

void CameraFollowPlayer::UpdateDollyZoom(ActionCode action) {
    if (!dollyZoomFx) {
        return;
    }
    const AvatarFlags& flags = *player->GetFlags();
    const float rest = defaultFollowDelta.z;
    const float boostTime = WarpAcceleratorDollyZoomSmoothTime;
    const bool boosted = flags.acceleratorTime > boostTime || flags.warpTime > boostTime;
    const bool sprinting = action == ActionCode::SPRINTING || action == ActionCode::USING_JETPACK;
    if (!dollyZoomFx->FxActive()) {
        if (boosted) {
            dollyZoomFx->StartFx(rest, rest * WarpAcceleratorDollyZoomDistanceMultiplier, boostTime);
        }
        if (sprinting) {
            // Ignored when the boost's zoom has just started.
            dollyZoomFx->StartFx(rest, rest * SprintDollyZoomDistanceMultiplier, SprintDollyZoomSmoothTime);
        }
        return;
    }
    const bool boostEnding = flags.acceleratorTime < boostTime && flags.warpTime < boostTime;
    if (boostEnding && !sprinting) {
        dollyZoomFx->StopFx();
    }
}

void CameraFollowPlayer::UpdateCameraSmooth(Vec3 targetPosition, Quat targetRotation, float extraRotationMultiplier) {
    Transform& self = GetTransform();
    const float dt = Time::DeltaTime();
    const Vec3 from = self.Position();
    const Vec3 p = MoveTowards(from, targetPosition, MaxCameraMovementSpeed * speedMultiplier * dt);
    float y = SmoothDamp(from.y, p.y, cameraSmoothVelocityY, CAMERA_SMOOTH_VELOCITY_Y_TIME, dt);
    y = std::clamp(y, p.y + CAMERA_SMOOTH_MIN_DELTA_Y, p.y + CAMERA_SMOOTH_MAX_DELTA_Y);
    const float maxDegrees = MaxCameraRotationSpeed * speedMultiplier * dt * extraRotationMultiplier;
    const Quat rotation = RotateTowards(self.Rotation(), targetRotation, maxDegrees);
    self.SetPose(WithY(p, y), rotation);
    previousRotationNoTilting = rotation;
    if (QualityManager::IsTegra4()) {
        return;
    }
    tilting = SmoothDamp(tilting, Input::Acceleration().x, tiltVel, TILT_SMOOTH_TIME, dt);
    self.RotateLocal(AngleAxis(tilting * TILT_ROLL, FORWARD));
}

void CameraFollowPlayer::UpdateFollowPlayer() {
    Vec3 position = playerPosition;
    Quat rotation = GetTransform().Rotation();
    if (BelowPlayer().chunk) {
        const Vec3 forward = GetInterpolatedForwardFromPath(rotation);
        CheckCameraCollisionAgainstTrack(position, rotation, forward);
    } else {
        rotation = lastChunkBelowRotation;
        position = playerPosition + rotation * FollowDelta;
    }
    lastChunkBelowRotation = rotation;
    smoothTargetPosition = player->GetTransform().Position();
    UpdateCameraSmooth(position + shakeOffset, rotation, 1.0f);
}

Vec3 CameraFollowPlayer::GetInterpolatedForwardFromPath(Quat& rotation) {
    const TrackChunkHitInfo& below = BelowPlayer();
    Vec3 forward = below.waypoint.Forward();
    if (const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr) {
        const float into = below.waypoint.trackDistanceAbsolute;
        const float reach = StrafeFloorCameraSmoothingDistance;
        const TrackChunkHitInfo behind = path->GetChunkBehindInfo(below.chunk.get(), into, reach);
        const TrackChunkHitInfo ahead = path->GetChunkAheadInfo(below.chunk.get(), into, reach);
        if (behind.chunk && ahead.chunk) {
            forward = NormalizedOrZero(ahead.waypoint.position - behind.waypoint.position);
        }
    }
    forward = NormalizedOrZero(Horizontal(forward));
    rotation = LookRotation(forward);
    if (lastInterpolatedRotationFromForwardValid) {
        if (std::isnan(lastInterpolatedRotationFromForward.x)) {
            Log::Warning(
                "CameraFollowPlayer.GetInterpolatedForwardFromPath(): The value of "
                "'lastInterpolatedRotationFromForward' is NaN, resetting");
        } else {
            const float maxDegrees = MaxCameraRotationSpeed * Time::DeltaTime();
            rotation = RotateTowards(lastInterpolatedRotationFromForward, rotation, maxDegrees);
            forward = rotation * FORWARD;
        }
    }
    lastInterpolatedRotationFromForward = rotation;
    lastInterpolatedRotationFromForwardValid = true;
    return forward;
}

float CameraFollowPlayer::FloorPitch(Vec3 trackForward) {
    const Vec3 level = NormalizedOrZero(Horizontal(trackForward));
    if (Length(level) * Length(trackForward) < 1e-15f) {
        return 0.0f;
    }
    float pitch = Angle(level, trackForward);
    if (trackForward.y > 0.0f) {
        pitch = -pitch;
    }
    return std::clamp(pitch, -MAX_CAMERA_FLOOR_ROTATION_ANGLE, MAX_CAMERA_FLOOR_ROTATION_ANGLE);
}

float CameraFollowPlayer::WallPush(float tangentDistance, float halfWidth, float offsetX, bool leftWall,
                                   bool rightWall) {
    const float t = tangentDistance;
    const float edge = halfWidth + offsetX;
    float offset = 0.0f;
    if (leftWall) {
        const float start = MIN_WALL_SMOOTHING_START_DISTANCE - edge;
        if (t < start) {
            offset = PushInto(t, start, MIN_WALL_SMOOTHING_END_DISTANCE - edge, MIN_WALL_DISTANCE - edge);
        }
    }
    if (rightWall) {
        const float start = edge - MIN_WALL_SMOOTHING_START_DISTANCE;
        if (t > start) {
            offset = PushInto(t, start, edge - MIN_WALL_SMOOTHING_END_DISTANCE, edge - MIN_WALL_DISTANCE);
        }
    }
    return offset;
}

float CameraFollowPlayer::CeilingPush(float height, float ceiling, float offsetY) {
    const float top = ceiling + offsetY;
    const float start = top - MIN_CEILING_SMOOTHING_START_DISTANCE;
    if (height <= start) {
        return 0.0f;
    }
    return -PushInto(height, start, top - MIN_CEILING_SMOOTHING_END_DISTANCE, top - MIN_WALL_DISTANCE);
}

void CameraFollowPlayer::CheckCameraCollisionAgainstTrack(Vec3& position, Quat& rotation, Vec3 forward) {
    const TrackChunkHitInfo& below = BelowPlayer();
    const float dt = Time::DeltaTime();
    position = playerPosition + rotation * FollowDelta;
    if (below.chunk->HasFloor()) {
        const float pitch = below.waypoint.dontTrackCamera ? 0.0f : FloorPitch(below.waypoint.Forward());
        const Quat target = rotation * AngleAxis(pitch, RIGHT);
        rotation = RotateTowards(GetTransform().Rotation(), target, MaxCameraRotationSpeed * speedMultiplier * dt);
        position = playerPosition + rotation * FollowDelta;
    }

    const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
    if (path == nullptr) {
        return;
    }
    const Vec3 down = -below.waypoint.Normal();
    tempHitInfoCamera =
        path->GetChunkBelowInfoWithoutPlatforms(position, down, forward, std::abs(FollowDelta.y) * 0.5f);
    if (!tempHitInfoCamera.chunk) {
        return;
    }
    const TrackWaypoint& waypoint = tempHitInfoCamera.waypoint;
    const SidewallMeshGenerator& sidewall = *tempHitInfoCamera.chunk->sidewallMeshGenerator;
    const float t = tempHitInfoCamera.pathTangetDistance;
    const float offset =
        WallPush(t, waypoint.halfWidth, FollowDelta.x, sidewall.HasLeftWall(), sidewall.HasRightWall());
    cameraTangentDistance = MoveTowards(cameraTangentDistance, offset, WALL_PUSH_SPEED * dt);
    position += waypoint.Tangent() * cameraTangentDistance;

    if (sidewall.HasCeiling()) {
        const float ceiling = waypoint.GetFloorCeilDistance(t);
        position -= waypoint.Normal() * CeilingPush(tempHitInfoCamera.pathPlaneDistance, ceiling, FollowDelta.y);
    }
}

void CameraFollowPlayer::UpdateStomp() {
    const TrackChunkHitInfo& below = BelowPlayer();
    Quat rotation = GetTransform().Rotation();
    if (below.chunk && Distance(playerPosition, lastPlayerPosition) > STOMP_PLAYER_MOVED) {
        rotation = LookRotation(below.waypoint.Forward()) * AngleAxis(StompCameraRotation, RIGHT);
    }
    lastChunkBelowRotation = rotation;
    UpdateCameraSmooth(playerPosition + GetTransform().Rotation() * FollowDelta, rotation, STOMP_ROTATION_FACTOR);
}

void CameraFollowPlayer::UpdateSafetySpring() {
    const TrackChunkHitInfo& below = BelowPlayer();
    const Quat rotation =
        below.chunk ? LookRotation(NormalizedOrZero(Horizontal(below.hitForward))) : lastChunkBelowRotation;
    lastChunkBelowRotation = rotation;
    UpdateCameraSmooth(playerPosition + rotation * FollowDelta, rotation, SPRING_ROTATION_FACTOR);
}

void CameraFollowPlayer::UpdateRespawn() {
    const auto* respawn = dynamic_cast<const ActPlayerRespawning*>(player->GetStateMachine()->GetCurrentAction());
    const ActRespawningState state = respawn != nullptr ? respawn->RespawnState() : ActRespawningState::END;
    // He drops onto the chunk in front of a camera that holds its place.
    if (state == ActRespawningState::FALL) {
        return;
    }
    const TrackChunkHitInfo& below = BelowPlayer();
    if (state != ActRespawningState::SPLINE || !below.chunk) {
        UpdateSafetySpring();
        return;
    }
    UpdateRespawnSpline(below);
}

void CameraFollowPlayer::UpdateRespawnSpline(const TrackChunkHitInfo& below) {
    // Led back along a cave: look along the track from above the floor below him, kept under the roof.
    const float side = std::min(below.pathTangetDistance, below.waypoint.halfWidth);
    const float ceiling = below.waypoint.GetFloorCeilDistance(side);
    float height = below.hitPoint.y;
    const Ray down{below.hitPoint + UP * (ceiling * RESPAWN_CEILING_SHARE), DOWN};
    if (const auto floor =
            Physics::Raycast(down, ceiling * RESPAWN_RAY_REACH, LayerConstants::LAYER_CHUNK_AND_PLATFORM_MASK)) {
        height = floor->Point.y + floor->Normal.y * RESPAWN_FLOOR_CLEARANCE;
    }
    Transform& self = GetTransform();
    const Quat rotation = LookRotation(Horizontal(below.hitForward));
    const Vec3 goal = WithY(below.hitPoint, height) + rotation * FollowDelta;
    const Vec3 position =
        SmoothDamp(self.Position(), goal, smoothPositionVelocity, RESPAWN_SPLINE_SMOOTH_TIME, Time::DeltaTime());
    self.SetPose(position, rotation);
    previousRotationNoTilting = rotation;
}

void CameraFollowPlayer::UpdateEventFinished() {
    const Vec3 from = GetTransform().Position();
    if (!player->Alive() || Distance(from, playerPosition) <= FINISHED_NEAR) {
        return;
    }
    UpdateCameraSmooth(from, LookRotation(playerPosition - from), FINISHED_ROTATION_FACTOR);
}

void CameraFollowPlayer::UpdateWaitingVersusStart() {
    // TODO(challenges): the pan over the racers while the referee counts down; until races exist, the settled view.
    speedMultiplier = VERSUS_SETTLED_SPEED_MULTIPLIER;
    UpdateCameraSmooth(playerPosition + FollowDelta, NO_ROTATION, 1.0f);
}

void CameraFollowPlayer::UpdatePlayerDying() {
    Transform& self = GetTransform();
    const float dt = Time::DeltaTime();
    const Transform* followed = player->avatarDeadTransformToFollow.Get();
    if (followed == nullptr) {
        followed = &player->GetTransform();
    }
    smoothTargetPosition =
        SmoothDamp(smoothTargetPosition, followed->Position(), smoothPositionVelocity, DEATHCAM_SMOOTH_STEPS * dt, dt);

    const AvatarFlags& flags = *player->GetFlags();
    const float least = std::max(flags.deathCamVerticalInitialDistance, DEATHCAM_MIN_VERTICAL_DISTANCE);
    const TrackChunkHitInfo& below = BelowPlayer();
    const Vec3 normal = below.hitNormal;
    const float height = Dot(normal, self.Position() - below.hitPoint);
    if (height < least) {
        deathCamVerticalMovement = normal * least;
    } else if (height < DEATHCAM_MAX_VERTICAL_DISTANCE) {
        const float slowing = Clamp01((height - least) / (DEATHCAM_MAX_VERTICAL_DISTANCE - least));
        deathCamVerticalMovement += normal * (DEATHCAM_LIFT_SPEED * dt * (1.0f - slowing));
    }

    const Vec3 toTarget = smoothTargetPosition - self.Position();
    const float nearest = cam ? DEATHCAM_NEAR_CLIPS * cam->NearClip : 0.0f;
    const Vec3 push = Length(toTarget) < nearest ? NormalizedOrZero(toTarget) * (nearest - Length(toTarget)) : ZERO;

    Vec3 position = self.Position();
    if (flags.deathType != AvatarDeathType::FallIntoAbyss) {
        const Vec3 goal = smoothTargetPosition - player->GetTransform().Forward() + deathCamVerticalMovement - push;
        position = MoveTowards(position, goal, DEATHCAM_SPEED * dt);
    }
    position += shakeOffset;
    self.SetPosition(position);

    const Vec3 toBody = NormalizedOrZero(followed->Position() - position);
    if (std::abs(Dot(toBody, UP)) < DEATHCAM_MAX_VERTICAL_DOT) {
        self.LookAt(followed->Position());
    }
}

}  // namespace vallundo
