#pragma once

#include <memory>
#include <span>
#include <vector>

#include "core/singleton.h"
#include "engine/math/curve.h"
#include "engine/math/shapes.h"
#include "track/chunks/track_chunk_hit_info.h"

namespace vallundo {

class Camera;
class CameraDollyZoomFx;
class Material;
class PlayerAvatar;
class Reaper;
class Renderer;
enum class ActionCode;

/// The run's main camera. It follows the player from behind and above along the track, turns with the track's
/// course ahead and behind rather than with every wiggle of the rider, pitches with the slope, and keeps clear of
/// walls and roofs; the stomp, the respawn, the safety spring, the end of a race and death have views of their own.
///
/// The camera itself may sit on a child, to look down on the rider a little more than the track's slope.
///
/// The player moves it once in each of its physics steps, so it moves at the physics rate and is drawn
/// interpolated like the rider. The shake and the zoom, which run every frame, hand it their parts through
/// `shakeOffset` and the zoom's distance.
class CameraFollowPlayer final : public ComponentSingleton<CameraFollowPlayer> {
public:
    static constexpr float CLIPPING_FAR_DISTANCE = 500.0f;
    /// Metres from a wall or the roof that a push moves out to the end distance.
    static constexpr float MIN_WALL_DISTANCE = 2.0f;
    /// Metres from a wall where the push begins.
    static constexpr float MIN_WALL_SMOOTHING_START_DISTANCE = 9.3f;
    /// Where a target at MIN_WALL_DISTANCE ends up.
    static constexpr float MIN_WALL_SMOOTHING_END_DISTANCE = 4.3f;
    static constexpr float MIN_CEILING_SMOOTHING_START_DISTANCE = 9.3f;
    static constexpr float MIN_CEILING_SMOOTHING_END_DISTANCE = 4.3f;
    static constexpr float DEATHCAM_MIN_VERTICAL_DISTANCE = 3.0f;
    static constexpr float DEATHCAM_MAX_VERTICAL_DISTANCE = 15.0f;
    static constexpr float CAMERA_SMOOTH_VELOCITY_Y_TIME = 0.2f;
    /// The smoothed height stays within these metres of the target's.
    static constexpr float CAMERA_SMOOTH_MIN_DELTA_Y = -2.0f;
    static constexpr float CAMERA_SMOOTH_MAX_DELTA_Y = 0.5f;
    /// Degrees of pitch with the slope, either way.
    static constexpr float MAX_CAMERA_FLOOR_ROTATION_ANGLE = 30.0f;

    /// Metres from the player in the frame of the track (x right, y up, z forward). Moves toward its goal at run
    /// time, and its z follows the zoom.
    Vec3 FollowDelta{0.0f, 3.0f, -8.4f};
    Vec3 FollowDeltaSprinting{1.5f, 2.5f, -5.0f};
    float FollowDeltaChangeSpeed = 3.0f;  ///< Metres per second.
    float StompCameraRotation = 30.0f;    ///< Degrees of downward pitch.
    Curve parabolicRespawnCurve;          ///< The height of the respawn's arcs; read by the respawn.
    /// Of the resting distance, at the end of the accelerator's and the warp's zoom.
    float WarpAcceleratorDollyZoomDistanceMultiplier = 0.35f;
    /// Seconds; also the boost left below which that zoom stops.
    float WarpAcceleratorDollyZoomSmoothTime = 0.5f;
    float SprintDollyZoomDistanceMultiplier = 0.9f;
    float SprintDollyZoomSmoothTime = 0.2f;
    float MaxCameraRotationSpeed = 90.0f;   ///< Degrees per second.
    float MaxCameraMovementSpeed = 200.0f;  ///< Metres per second.
    /// Metres behind and ahead of the player over which the track's direction is taken.
    float StrafeFloorCameraSmoothingDistance = 50.0f;
    std::shared_ptr<Material> skyboxHighQuality;
    std::shared_ptr<Material> skyboxLowQuality;

    /// The shake's part, written every frame.
    Vec3 shakeOffset;

    void Describe(Fields& fields) override;

    /// The player calls it once in each of its physics steps.
    void UpdateCameraPosition();
    /// Straight behind the player, at rest.
    void Reset();

    Camera* Cam() const { return cam.Get(); }
    Transform& CamTransform() { return GetTransform(); }
    /// Metres that the camera is pushed to the right to keep it off the walls; smoothed.
    float CameraTangentDistance() const { return cameraTangentDistance; }

    /// The sideways push that keeps a camera `tangentDistance` right of the centre line off walls `halfWidth` from
    /// it; `offsetX` is the follow offset's x.
    static float WallPush(float tangentDistance, float halfWidth, float offsetX, bool leftWall, bool rightWall);
    /// How far down a camera `height` above the floor goes under a roof `ceiling` above it; `offsetY` is the follow
    /// offset's y.
    static float CeilingPush(float height, float ceiling, float offsetY);
    /// Degrees: negative looking up a rising track, within the limit either way.
    static float FloorPitch(Vec3 trackForward);
    /// `position` moved no further out than a little inside the track's edges, and at least `leastHeight` above the
    /// track, at the cross-section `waypoint` (in world space). From there a cliff below an edge is seen edge-on. A
    /// cross-section without width is no track yet, and leaves the position as it is.
    static Vec3 KeepOverTrack(Vec3 position, const TrackWaypoint& waypoint, float leastHeight);
    /// `position` at least `leastHeight` above the plane of the track at the cross-section `waypoint`, wherever it
    /// lies across it; a cross-section without width leaves it as it is.
    static Vec3 KeepAboveTrack(Vec3 position, const TrackWaypoint& waypoint, float leastHeight);
    /// The rotation of a camera at `camera` that shows a rider at `rider`, who is over the track's edge, where the
    /// follow offset `followDelta` shows him on the track: below the picture's middle, and nearer to it the steeper
    /// he lies below. It looks no steeper down than about 80 degrees.
    static Quat ViewOverTheEdge(Vec3 camera, Vec3 rider, Vec3 followDelta);
    /// `position` kept the least wall distance inside a cave's walls and under its roof, where `below` (the floor
    /// found under the rider) lies in one; elsewhere it is left as it is.
    static Vec3 KeepInsideCave(Vec3 position, const TrackChunkHitInfo& below);
    /// `position` moved where it looks at `body` past the boxes of `boxes` and lies in none, rising no higher than
    /// `highest`: high enough to see over a box in the way, or else in front of it along the line to the body; over
    /// the top of a low box that holds him; and out of a taller one that holds him, along the line from the body.
    static Vec3 PlaceClearOf(Vec3 position, Vec3 body, std::span<const Bounds> boxes, float highest);
    /// Whether a box of `boxes` lies on the line from `position` to `body` or holds the camera.
    static bool ViewBlocked(Vec3 position, Vec3 body, std::span<const Bounds> boxes);
    /// The boxes, grown by the camera's margin, of the parts of the traps, the obstacles and the reaper drawn within
    /// reach of `body`.
    std::span<const Bounds> BoxesAround(Vec3 body);

private:
    void Initialize() override;
    /// The floor under the camera: its normal, its point and the running direction.
    void DrawDebugShapes() override;

    bool FindPlayer();
    void UpdateSpeedMultiplier(ActionCode action);
    void UpdateFollowDelta(ActionCode action);
    void UpdateDollyZoom(ActionCode action);
    void UpdateCameraSmooth(Vec3 targetPosition, Quat targetRotation, float extraRotationMultiplier);

    void UpdateFollowPlayer();
    Vec3 GetInterpolatedForwardFromPath(Quat& rotation);
    void CheckCameraCollisionAgainstTrack(Vec3& position, Quat& rotation, Vec3 forward);
    void UpdateStomp();
    void UpdateRespawn();
    void UpdateRespawnSpline(const TrackChunkHitInfo& below);
    void UpdateSafetySpring();
    void UpdateEventFinished();
    void UpdateWaitingVersusStart();
    void UpdatePlayerDying();
    /// Adds the boxes of the reaper's parts, while he is in view, to `itemBoxes`.
    void AddReaperBoxes();
    /// `position` moved toward a place where the items around `body` neither hold the camera nor hide him.
    Vec3 KeepClearOfItems(Vec3 position, Vec3 body);

    const TrackChunkHitInfo& BelowPlayer() const;

    Ref<PlayerAvatar> player;
    Ref<Camera> cam;
    Ref<CameraDollyZoomFx> dollyZoomFx;
    Quat lastChunkBelowRotation;
    float speedMultiplier = 1.0f;
    Vec3 defaultFollowDelta{0.0f, 3.0f, -8.4f};
    Vec3 playerPosition;
    Vec3 lastPlayerPosition;
    Vec3 smoothTargetPosition;
    Vec3 smoothPositionVelocity;
    Vec3 deathCamVerticalMovement;
    Quat previousRotationNoTilting;
    float tilting = 0.0f;
    float tiltVel = 0.0f;
    float cameraSmoothVelocityY = 0.0f;
    float cameraTangentDistance = 0.0f;
    bool lastInterpolatedRotationFromForwardValid = false;
    Quat lastInterpolatedRotationFromForward;
    TrackChunkHitInfo tempHitInfoCamera;
    std::vector<Bounds> itemBoxes;
    Ref<Reaper> reaperDrawn;  ///< The reaper whose renderers are held.
    std::vector<Ref<Renderer>> reaperRenderers;
};

}  // namespace vallundo
