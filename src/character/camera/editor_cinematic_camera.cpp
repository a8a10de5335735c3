/*
 * Puts a second camera in the main one's place and, while it shows, sets the game's pace as well
 * as its own pose. LateTick reads the keys first, then runs time, orbit, zoom and pose in that
 * order, because UpdateTime settles localDeltaTime, which the other three use as the length of a
 * frame. The easing goes through SmoothDamp with velocities kept between frames, stepped by
 * FIXED_DELTA_TIME so that it does not slow down with the game. A second small component sways
 * whatever object carries it.
 */
#include "character/camera/editor_cinematic_camera.h"

#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "run/pause_manager.h"

namespace vallundo {

REGISTER_COMPONENT(EditorCinematicCamera);
REGISTER_COMPONENT(CameraAutoMove);

namespace {

constexpr float STEPS_PER_SECOND = 50.0f;  ///< Physics steps a real second, at any pace.
// At 60 frames a second the drift gets a new goal five times a second; the smoothing times below
// are what turn those jumps into a glide.
constexpr int FRAMES_PER_DRIFT = 12;
constexpr float TIME_SMOOTHING = 0.5f;  ///< Seconds.
constexpr float TIME_MAX_SPEED = 1000.0f;
constexpr float WARP_DELTA_TIME = 0.05f;
constexpr float MIN_PHI = PI / 32.0f;
constexpr float MAX_PHI = PI / 2.0f;
constexpr float MIN_FIELD_OF_VIEW = 5.0f;
constexpr float MAX_FIELD_OF_VIEW = 85.0f;
constexpr float FIELD_OF_VIEW_DRIFT = 0.01f;  ///< Degrees.
constexpr float DISPLACEMENT_DRIFT = 0.25f;   ///< Share of the noise that moves the camera.
// Smoothing times, in frames of its own pace.
constexpr float ZOOM_FRAMES = 3.0f;
constexpr float POSITION_FRAMES = 25.0f;
constexpr float ROTATION_FRAMES = 50.0f;

}  // namespace

void EditorCinematicCamera::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("followTarget", followTarget);
    fields.Add("orbitDistance", orbitDistance);
    fields.Add("timeWarpVelocity", timeWarpVelocity);
    fields.Add("orbitSensibility", orbitSensibility);
    fields.Add("zoomSensibility", zoomSensibility);
    fields.Add("noiseMagnitude", noiseMagnitude);
    fields.Add("invertX", invertX);
    fields.Add("invertY", invertY);
}

// Without developer mode the object goes inactive before ownCamera is set, and LateTick does
// nothing while ownCamera is empty.
void EditorCinematicCamera::OnFirstFrame() {
    if (!Application::IsDeveloper()) {
        Object().SetActive(false);
        return;
    }
    ownCamera = GetComponent<Camera>();
    if (ownCamera) {
        ownCamera->SetEnabled(false);
    }
    anchor = GetTransform().Position();
    playerAvatar = CharHelper::GetAvatar();
}

void EditorCinematicCamera::LateTick() {
    if (!ownCamera) {
        return;
    }
    if (!playerAvatar) {
        playerAvatar = CharHelper::GetAvatar();
    }
    Transform* target = Target();
    if (target == nullptr) {
        return;
    }
    ReadKeys();
    // The camera drives the clock and its own pose only while it shows: running the time smoothing while hidden would
    // hold the pace at 1 every frame, over the pause, the ragdoll's slower death and the track's cinematic.
    if (!showing) {
        return;
    }
    // Runs from 0 to 11 and counts shown frames only, so hiding the camera also holds the drift
    // where it was.
    frameCounter = (frameCounter + 1) % FRAMES_PER_DRIFT;
    if (frameCounter == 0) {
        nextRandom = Random().OnUnitSphere();
    }
    UpdateTime();
    UpdateOrbit();
    UpdateZoom(*ownCamera);
    UpdatePose(*target);
}

// Both keys act on release, so holding one down toggles once. The warp can be toggled while the
// camera is hidden, but it changes the pace only once UpdateTime runs.
void EditorCinematicCamera::ReadKeys() {
    if (Input::WasReleased(Key::O) || Input::WasReleased(Key::Keypad1)) {
        SetShowing(!showing);
    }
    if (Input::WasReleased(Key::I) || Input::WasReleased(Key::Keypad3)) {
        timeWarp = !timeWarp;
    }
}

void EditorCinematicCamera::SetShowing(bool show) {
    showing = show;
    if (show) {
        // Looked up on showing only and then kept, so that hiding switches the same camera back
        // on.
        mainCamera = Camera::Main();
    }
    if (mainCamera && mainCamera != ownCamera) {
        mainCamera->SetEnabled(!show);
    }
    ownCamera->SetEnabled(show);
    // During a pause the time scale belongs to the pause, so hiding the camera then leaves both
    // the scale and the warp flag alone.
    if (!show && !PauseManager::Pause()) {
        // The game goes on at its own pace.
        timeWarp = false;
        Time::SetTimeScale(1.0f);
        Time::SetPhysicsStep(Time::DEFAULT_PHYSICS_STEP);
    }
}

// Null only while there is no avatar. A dead rider without a rag doll transform is still followed
// by his own.
Transform* EditorCinematicCamera::Target() const {
    if (!playerAvatar) {
        return nullptr;
    }
    if (!playerAvatar->Alive() && playerAvatar->avatarDeadTransformToFollow) {
        return playerAvatar->avatarDeadTransformToFollow.Get();
    }
    return &playerAvatar->GetTransform();
}

void EditorCinematicCamera::UpdateTime() {
    // The pause holds the game still whatever the warp says.
    if (PauseManager::Pause()) {
        return;
    }
    const float pace = timeWarp ? timeWarpVelocity : 1.0f;
    const float scale = SmoothDamp(Time::TimeScale(), pace, timeVel, TIME_SMOOTHING, FIXED_DELTA_TIME, TIME_MAX_SPEED);
    Time::SetTimeScale(scale);
    // The physics step shrinks with the pace: 0.02 s at a scale of 1 and 0.001 s at 0.05. That
    // keeps 50 steps in a real second, so slow motion stays smooth instead of moving in rare
    // jumps.
    Time::SetPhysicsStep(scale / STEPS_PER_SECOND);
    // The warp's 0.05 is three times the normal 1/60. During the warp a pixel of dragging
    // therefore turns the camera three times as far, and the position eases over 25 * 0.05 = 1.25
    // s instead of about 0.42 s.
    const float frameTime = timeWarp ? WARP_DELTA_TIME : FIXED_DELTA_TIME;
    localDeltaTime = SmoothDamp(localDeltaTime, frameTime, localDeltaTimeVel, TIME_SMOOTHING, FIXED_DELTA_TIME);
}

void EditorCinematicCamera::UpdateOrbit() {
    if (!Input::IsHeld(MouseButton::Left)) {
        return;
    }
    const Vec2 motion = Input::MouseMotion();
    // Ten pixels at the defaults turn 1.25 * 10 / 60, about 0.21 radians or 12 degrees. Theta may
    // grow without limit, as only its sine and cosine are used; phi is clamped so that the camera
    // stays above its target.
    theta += orbitSensibility * motion.x * localDeltaTime * (invertX ? -1.0f : 1.0f);
    phi += orbitSensibility * motion.y * localDeltaTime * (invertY ? -1.0f : 1.0f);
    phi = Clamp(phi, MIN_PHI, MAX_PHI);
}

void EditorCinematicCamera::UpdateZoom(Camera& camera) {
    // The clamp comes before the drift, so the goal can pass either limit by a hundredth of a
    // degree at most.
    const float wanted =
        Clamp(camera.FieldOfView - Input::MouseScroll() * zoomSensibility, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW) +
        nextRandom.x * FIELD_OF_VIEW_DRIFT;
    camera.FieldOfView =
        SmoothDamp(camera.FieldOfView, wanted, fovVelocity, ZOOM_FRAMES * localDeltaTime, FIXED_DELTA_TIME);
}

void EditorCinematicCamera::UpdatePose(Transform& target) {
    Vec3 wanted = nextRandom * noiseMagnitude * DISPLACEMENT_DRIFT;
    if (followTarget) {
        // Upright round the rider; along the rag doll's own up once he has fallen.
        const Vec3 up = playerAvatar->Alive() ? UP : target.Up();
        wanted += orbitDistance * (target.Forward() * std::cos(theta) + target.Right() * std::sin(theta));
        // The level part is not shortened as phi rises, so the camera moves on a cylinder and not
        // a sphere. At phi = pi / 2 and a distance of 20 it stands 20 out and 20 up, and so never
        // straight overhead.
        wanted += orbitDistance * up * std::sin(phi);
    }
    posDisplacement = SmoothDamp(posDisplacement, wanted, posVel, POSITION_FRAMES * localDeltaTime, FIXED_DELTA_TIME);
    Transform& transform = GetTransform();
    // Only the offset is eased; the target's position is added as it is, so the camera does not
    // fall behind a fast rider.
    transform.SetPosition((followTarget ? target.Position() : anchor) + posDisplacement);
    transform.LookAt(target.Position());

    rotNoise =
        SmoothDamp(rotNoise, nextRandom * noiseMagnitude, rotVel, ROTATION_FRAMES * localDeltaTime, FIXED_DELTA_TIME);
    // LookAt has just set the rotation afresh, so the noise turns the camera about its own axes
    // without piling up from frame to frame.
    transform.SetRotation(transform.Rotation() * Euler(rotNoise));
}

void CameraAutoMove::Tick() {
    accumTime += Time::DeltaTime();
    // This is a step and not a place: the steps add up through the first half of the 2 pi second
    // swing and are taken back in the second.
    const float bob = AMPLITUDE * std::sin(accumTime);
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + Vec3(0.0f, bob, bob));
}

}  // namespace vallundo
