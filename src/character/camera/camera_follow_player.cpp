#include "character/camera/camera_follow_player.h"

#include <cmath>

#include "avatar/action_code.h"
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

/// Scaled to length 1, or nothing when it is all but nothing.
Vec3 NormalizedOrZero(Vec3 vector) {
    return Length(vector) < 1e-5f ? ZERO : vector / Length(vector);
}

Vec3 Horizontal(Vec3 vector) {
    return WithY(vector, 0.0f);
}

/// The linear map of the band between a start line and the least distance onto the band between the start line
/// and the end line, as a change of `value`.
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
void CameraFollowPlayer::Initialize() {
    cam = GetComponent<Camera>();
    dollyZoomFx = GetComponent<CameraDollyZoomFx>();
}
void CameraFollowPlayer::Reset() {}
void CameraFollowPlayer::UpdateCameraPosition() {}
}  // namespace vallundo
