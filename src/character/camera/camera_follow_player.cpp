#include "character/camera/camera_follow_player.h"

#include <algorithm>
#include <cmath>

#include "avatar/action_code.h"
#include "avatar/actions/respawn_actions.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/reaper/reaper.h"
#include "avatar/reaper/reaper_manager.h"
#include "challenges/ghosts/ghost_avatar.h"
#include "challenges/ghosts/ghost_manager.h"
#include "challenges/versus_manager.h"
#include "character/camera/camera_dolly_zoom_fx.h"
#include "character/char_helper.h"
#include "character/quality_manager.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "items/item.h"
#include "run/layer_constants.h"
#include "run/pause_manager.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/track_manager.h"
#include "track/track_path.h"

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
/// Metres inside the track's edge that the camera keeps when the rider leaves the track.
constexpr float EDGE_INSET = 1.0f;
/// How much faster than along the track the camera turns to keep a rider over the edge in the picture.
constexpr float EDGE_ROTATION_FACTOR = 3.0f;
/// The sine of the steepest look down at a rider over the edge: about 80 degrees.
constexpr float EDGE_VIEW_STEEPEST = 0.985f;
/// Metres above the track, and behind the body, of the view of a fall off the track.
constexpr float FALL_VIEW_HEIGHT = 5.0f;
constexpr float FALL_VIEW_BEHIND = 6.0f;
/// The sine of the steepest look down at a fall: steep enough to watch him drop into a chasm below the camera.
constexpr float FALL_VIEW_STEEPEST = 0.9f;
/// Metres he drops below the camera before it stops following him: further on it would be carried out over the
/// empty air past the track and show nothing but the sky's colour behind the cards of the run's end.
constexpr float FALL_VIEW_LOST_DEPTH = 25.0f;
constexpr float DEATHCAM_SPEED = 10.0f;
/// Metres behind the body, level, that the death camera keeps, so that it looks down at him rather than straight
/// down past him.
constexpr float DEATHCAM_BEHIND = 4.0f;
constexpr float DEATHCAM_SMOOTH_STEPS = 5.0f;
/// Near clip distances within which the death camera backs off the body.
constexpr float DEATHCAM_NEAR_CLIPS = 10.0f;
/// Beyond this the body is all but straight below or above, and the death camera does not turn to it.
constexpr float DEATHCAM_MAX_VERTICAL_DOT = 0.98f;
/// Metres from the body within which traps and obstacles are kept out of the death camera's view.
constexpr float DEATHCAM_ITEM_REACH = 25.0f;
/// Metres by which the camera keeps off what is drawn of a trap or an obstacle.
constexpr float DEATHCAM_ITEM_MARGIN = 0.6f;
/// Metres over a trap that the body lies in.
constexpr float DEATHCAM_CLEAR_STEP = 0.5f;
/// Metres per second of the rise over a trap or an obstacle in the way.
constexpr float DEATHCAM_CLEAR_SPEED = 20.0f;
/// The settled view of a race's start: straight behind the player in world axes, slowly.
constexpr float VERSUS_SETTLED_SPEED_MULTIPLIER = 0.1f;
constexpr float VERSUS_START_CAMERA_PANNING_HORIZONTAL_OFFSET = 1.0f;  ///< Metres beside the outermost racers.
const Vec3 VERSUS_PAN_OFFSET{0.0f, 2.0f, -5.4f};
/// Within this chase distance the camera backs off and rises by the offset, so that the reaper, once he shows
/// behind the rider, stands in the view as a figure rather than over the lens.
constexpr float REAPER_VIEW_DISTANCE = 15.0f;
const Vec3 REAPER_VIEW_OFFSET{0.0f, 1.5f, -5.0f};

bool ReaperNear() {
    return ReaperManager::IsReaperVisible() ||
           (ReaperManager::IsAvailable() && ReaperManager::Instance()->Distance < REAPER_VIEW_DISTANCE);
}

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

/// The direction of `direction`, turned up where it looks down more steeply than the sine `steepest`.
Vec3 NoSteeperDown(Vec3 direction, float steepest) {
    const Vec3 unit = NormalizedOrZero(direction);
    const Vec3 level = NormalizedOrZero(Horizontal(unit));
    if (unit.y >= -steepest || Length(level) == 0.0f) {
        return unit;
    }
    return level * std::sqrt(1.0f - steepest * steepest) + DOWN * steepest;
}

/// A trap, an obstacle or a breakable, out of its pool: what a body may lie in or behind.
bool IsSolidOnTrack(const Item& item) {
    const bool solid = item.itemType == ItemType::Trap || item.itemType == ItemType::Breakable;
    return solid && item.Object().ActiveInHierarchy();
}

/// Whether `box`, which holds `body`, is low enough to be looked over from the death camera's least height: a trap
/// that he lies in, not a frame that he lies under.
bool LowAround(const Bounds& box, Vec3 body) {
    return box.Max().y <= body.y + CameraFollowPlayer::DEATHCAM_MIN_VERTICAL_DISTANCE;
}

/// Whether `box` hides `body` from a camera at `from`: it lies on the line between them; when it holds the body, the
/// camera is not over it, or, for a frame, is inside it.
bool Hides(Vec3 from, Vec3 body, const Bounds& box) {
    if (box.Contains(body)) {
        return LowAround(box, body) ? from.y < box.Max().y : box.Contains(from);
    }
    const Vec3 line = body - from;
    const float length = Length(line);
    if (length < 1e-4f) {
        return box.Contains(from);
    }
    const std::optional<float> entry = box.Intersect(Ray{from, line / length});
    return entry.has_value() && *entry <= length;
}

/// The height a little over the top of `box`, or no higher than `highest`.
float RiseOver(const Bounds& box, float highest) {
    return std::min(box.Max().y + DEATHCAM_CLEAR_STEP, highest);
}

/// `position` moved along its line to `body` to the side of `box` that faces the body, which lies outside it.
Vec3 PullInFrontOf(const Bounds& box, Vec3 position, Vec3 body) {
    const Vec3 away = NormalizedOrZero(position - body);
    const std::optional<float> entry = box.Intersect(Ray{body, away});
    if (!entry.has_value()) {
        return position;
    }
    return body + away * std::max(*entry - DEATHCAM_CLEAR_STEP * 0.1f, 0.0f);
}

/// `position` raised until it sees `body` over `box` in the way, no higher than `highest`; where that is not enough,
/// moved in front of it.
Vec3 RiseToSeeOver(const Bounds& box, Vec3 position, Vec3 body, float highest) {
    for (float height = position.y + DEATHCAM_CLEAR_STEP; height <= highest; height += DEATHCAM_CLEAR_STEP) {
        if (!Hides(WithY(position, height), body, box)) {
            return WithY(position, height);
        }
    }
    return PullInFrontOf(box, position, body);
}

/// `position` moved along its line from `body`, which `box` holds, out of the box.
Vec3 PushOutOf(const Bounds& box, Vec3 position, Vec3 body) {
    const Vec3 away = NormalizedOrZero(position - body);
    const float beyond = Length(box.Size()) + Distance(position, body);
    const std::optional<float> entry = box.Intersect(Ray{body + away * beyond, -away});
    if (!entry.has_value() || Length(away) == 0.0f) {
        return position;
    }
    return body + away * (beyond - *entry + DEATHCAM_CLEAR_STEP * 0.1f);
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
    // The run's scene names no sky for either quality: its one sky, drawn in the lighting's colours, serves all.
    const auto& skybox = QualityManager::GetQuality() == Quality::LOW ? skyboxLowQuality : skyboxHighQuality;
    if (skybox) {
        RenderSettings::Current().Skybox = skybox;
    }
}

void CameraFollowPlayer::DrawDebugShapes() {
    if (!tempHitInfoCamera.chunk) {
        return;
    }
    const Vec3 point = tempHitInfoCamera.hitPoint;
    DebugDraw::Line(point, point + tempHitInfoCamera.hitNormal * 2.0f, Color::WHITE);
    DebugDraw::Sphere(point, 0.25f, Color::BLUE);
    DebugDraw::Line(point, point + tempHitInfoCamera.hitForward * 2.0f, Color::RED);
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
    const Quat rotation = LookRotation(rider.Forward());
    // Behind him whichever way he faces: a portal's cave runs back the way the track came, and an offset in the
    // world's axes would put the camera ahead of him, to sweep back through him on the next steps.
    const Quat heading = LookRotation(NormalizedOrZero(Horizontal(rider.Forward())));
    lastChunkBelowRotation = heading;
    self.SetPose(rider.Position() + heading * FollowDelta, rotation);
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
    if (ReaperNear()) {
        goal += REAPER_VIEW_OFFSET;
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
    const TrackChunkHitInfo& below = BelowPlayer();
    if (below.chunk) {
        const Vec3 forward = GetInterpolatedForwardFromPath(rotation);
        CheckCameraCollisionAgainstTrack(position, rotation, forward);
        if (std::abs(below.pathTangetDistance) > below.waypoint.halfWidth) {
            // Over the edge the camera follows him out at the track's height rather than down beside the cliff, and
            // turns down to him: the track's own view would hold still while he slides out of the picture's corner.
            position = KeepAboveTrack(position, below.waypoint, FollowDelta.y);
            lastChunkBelowRotation = rotation;
            smoothTargetPosition = playerPosition;
            UpdateCameraSmooth(position + shakeOffset, ViewOverTheEdge(position, playerPosition, FollowDelta),
                               EDGE_ROTATION_FACTOR);
            return;
        }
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

Vec3 CameraFollowPlayer::KeepOverTrack(Vec3 position, const TrackWaypoint& waypoint, float leastHeight) {
    if (waypoint.halfWidth <= 0.0f) {
        return position;
    }
    const float across = Dot(position - waypoint.position, waypoint.Tangent());
    const float reach = std::max(waypoint.halfWidth - EDGE_INSET, 0.0f);
    position += waypoint.Tangent() * (std::clamp(across, -reach, reach) - across);
    return KeepAboveTrack(position, waypoint, leastHeight);
}

Vec3 CameraFollowPlayer::KeepAboveTrack(Vec3 position, const TrackWaypoint& waypoint, float leastHeight) {
    if (waypoint.halfWidth <= 0.0f) {
        return position;
    }
    const float height = Dot(position - waypoint.position, waypoint.Normal());
    return position + waypoint.Normal() * (std::max(height, leastHeight) - height);
}

Quat CameraFollowPlayer::ViewOverTheEdge(Vec3 camera, Vec3 rider, Vec3 followDelta) {
    const Vec3 look = NoSteeperDown(rider - camera, EDGE_VIEW_STEEPEST);
    if (Length(look) == 0.0f) {
        return LookRotation(FORWARD);
    }
    // Where the follow offset puts him on the track: as far below the middle of the picture as the offset is high.
    // The steeper he lies below, the nearer the middle, so that a fall does not take him out of the picture's foot.
    const float below = std::atan2(followDelta.y, std::max(-followDelta.z, 1e-3f)) * RAD_TO_DEG;
    const float level = Length(Horizontal(look)) / std::cos(below * DEG_TO_RAD);
    return LookRotation(look) * AngleAxis(-below * std::min(level, 1.0f), RIGHT);
}

Vec3 CameraFollowPlayer::KeepInsideCave(Vec3 position, const TrackChunkHitInfo& below) {
    const SidewallMeshGenerator* sidewall = below.chunk ? below.chunk->sidewallMeshGenerator.get() : nullptr;
    if (sidewall == nullptr || !sidewall->HasCeiling()) {
        return position;
    }
    const TrackWaypoint& waypoint = below.waypoint;
    const Vec3 offset = position - waypoint.position;
    const float reach = std::max(waypoint.halfWidth - MIN_WALL_DISTANCE, 0.0f);
    const float across = Dot(offset, waypoint.Tangent());
    const float kept = std::clamp(across, -reach, reach);
    const float roof = std::max(waypoint.GetFloorCeilDistance(kept) - MIN_WALL_DISTANCE, 0.0f);
    const float height = Dot(offset, waypoint.Normal());
    position += waypoint.Tangent() * (kept - across);
    position -= waypoint.Normal() * std::max(height - roof, 0.0f);
    return position;
}

Vec3 CameraFollowPlayer::PlaceClearOf(Vec3 position, Vec3 body, std::span<const Bounds> boxes, float highest) {
    for (const Bounds& box : boxes) {
        if (!Hides(position, body, box)) {
            continue;
        }
        if (!box.Contains(body)) {
            position = RiseToSeeOver(box, position, body, highest);
        } else if (LowAround(box, body)) {
            position = WithY(position, std::max(position.y, RiseOver(box, highest)));
        } else {
            position = PushOutOf(box, position, body);
        }
    }
    return position;
}

bool CameraFollowPlayer::ViewBlocked(Vec3 position, Vec3 body, std::span<const Bounds> boxes) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const Bounds& box) { return Hides(position, body, box); });
}

std::span<const Bounds> CameraFollowPlayer::BoxesAround(Vec3 body) {
    itemBoxes.clear();
    const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
    if (path == nullptr) {
        return itemBoxes;
    }
    for (const TrackChunkBehavior* behavior : path->ChunksAlive()) {
        for (const Item* item : behavior->Items()) {
            if (item != nullptr && IsSolidOnTrack(*item)) {
                item->AddDrawnBoxes(itemBoxes);
            }
        }
    }
    AddReaperBoxes();
    // Grown by the margin, and only those near him.
    const auto far = [&](const Bounds& box) { return Distance(box.ClosestPoint(body), body) > DEATHCAM_ITEM_REACH; };
    itemBoxes.erase(std::remove_if(itemBoxes.begin(), itemBoxes.end(), far), itemBoxes.end());
    for (Bounds& box : itemBoxes) {
        box.Extents += Vec3(DEATHCAM_ITEM_MARGIN);
    }
    return itemBoxes;
}

void CameraFollowPlayer::AddReaperBoxes() {
    Reaper* reaper = ReaperManager::IsReaperVisible() ? ReaperManager::Instance()->GetReaper() : nullptr;
    if (reaper == nullptr) {
        return;
    }
    if (reaper != reaperDrawn.Get()) {
        reaperDrawn = reaper;
        reaperRenderers.clear();
        for (Renderer* renderer : reaper->GetComponentsInChildren<Renderer>()) {
            reaperRenderers.emplace_back(renderer);
        }
    }
    for (const Renderer* renderer : reaperRenderers) {
        if (renderer != nullptr && renderer->IsActiveAndEnabled()) {
            itemBoxes.push_back(renderer->WorldBounds());
        }
    }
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
    const VersusManager* referee = VersusManager::IsAvailable() ? VersusManager::Instance() : nullptr;
    if (referee == nullptr || !referee->CameraPanning()) {
        speedMultiplier = VERSUS_SETTLED_SPEED_MULTIPLIER;
        UpdateCameraSmooth(playerPosition + FollowDelta, NO_ROTATION, 1.0f);
        return;
    }
    // From the leftmost racer to the rightmost while the lights count down.
    const Vec3 margin(VERSUS_START_CAMERA_PANNING_HORIZONTAL_OFFSET, 0.0f, 0.0f);
    Vec3 left = playerPosition - margin;
    Vec3 right = playerPosition + margin;
    if (GhostManager::IsAvailable()) {
        for (const Ref<GhostAvatar>& ghost : GhostManager::Instance()->GetGhosts()) {
            if (!ghost) {
                continue;
            }
            const Vec3 at = ghost->GetTransform().Position();
            if (at.x - VERSUS_START_CAMERA_PANNING_HORIZONTAL_OFFSET < left.x) {
                left = at - margin;
            }
            if (at.x + VERSUS_START_CAMERA_PANNING_HORIZONTAL_OFFSET > right.x) {
                right = at + margin;
            }
        }
    }
    // The pan runs over the first part of the delay and ends as the lights turn green.
    constexpr float PAN_END_DELAY = VersusManager::START_RACE_TIME - VersusManager::START_RACE_CAMERA_PANNING_TIME;
    const float k =
        Clamp01(1.0f - (referee->StartDelayTime() - PAN_END_DELAY) / VersusManager::START_RACE_CAMERA_PANNING_TIME);
    speedMultiplier = 1.0f;
    UpdateCameraSmooth(left + (right - left) * k + VERSUS_PAN_OFFSET, NO_ROTATION, 1.0f);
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
    Vec3 lookAt = followed->Position();
    if (flags.deathType != AvatarDeathType::FallIntoAbyss) {
        const Vec3 behind = NormalizedOrZero(Horizontal(player->GetTransform().Forward())) * DEATHCAM_BEHIND;
        const Vec3 goal = smoothTargetPosition - behind + deathCamVerticalMovement - push;
        // In a cave the rise stops under the roof: above it the view would show the world's empty outside.
        const Vec3 moved = KeepClearOfItems(MoveTowards(position, goal, DEATHCAM_SPEED * dt), followed->Position());
        position = KeepInsideCave(moved, below);
    } else if (below.chunk) {
        if (position.y - followed->Position().y > FALL_VIEW_LOST_DEPTH) {
            // Gone into the depth: the view rests on the cliff where he went over.
            return;
        }
        // He falls on alone; the camera watches him go from above the edge, where the cliff is seen edge-on.
        const Vec3 behind = followed->Position() - below.waypoint.Forward() * FALL_VIEW_BEHIND;
        position = MoveTowards(position, KeepOverTrack(behind, below.waypoint, FALL_VIEW_HEIGHT), DEATHCAM_SPEED * dt);
        lookAt = position + NoSteeperDown(lookAt - position, FALL_VIEW_STEEPEST);
    }
    position += shakeOffset;
    self.SetPosition(position);

    const Vec3 toBody = NormalizedOrZero(lookAt - position);
    if (std::abs(Dot(toBody, UP)) < DEATHCAM_MAX_VERTICAL_DOT) {
        // The view itself looks at him, not the rig: the camera's own downward pitch would put him high in the
        // picture, under the card that tells of the life lost.
        const Quat viewTilt = cam ? cam->GetTransform().LocalRotation() : NO_ROTATION;
        self.SetRotation(LookRotation(toBody) * Inverse(viewTilt));
    }
}

Vec3 CameraFollowPlayer::KeepClearOfItems(Vec3 position, Vec3 body) {
    const std::span<const Bounds> boxes = BoxesAround(body);
    const Vec3 clear = PlaceClearOf(position, body, boxes, body.y + DEATHCAM_MAX_VERTICAL_DISTANCE);
    const bool inside =
        std::any_of(boxes.begin(), boxes.end(), [&](const Bounds& box) { return box.Contains(position); });
    if (inside || clear.y <= position.y) {
        return clear;
    }
    // Up over the trap he lies in quickly, but not in a jump.
    return WithY(clear, std::min(clear.y, position.y + DEATHCAM_CLEAR_SPEED * Time::DeltaTime()));
}

}  // namespace vallundo
