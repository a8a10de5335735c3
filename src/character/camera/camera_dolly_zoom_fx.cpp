/*
 * Holds the picture's height constant at a changing distance by solving the field of view anew
 * each tick. StartFx fixes that height, Tick eases the distance and derives the view from it, and
 * StopFx turns the easing back toward the start. The resting values read in OnCreated end the
 * effect.
 */
#include "character/camera/camera_dolly_zoom_fx.h"

#include <cmath>

#include "character/camera/camera_follow_player.h"
#include "character/camera/field_of_view.h"
#include "engine/base/time.h"
#include "engine/render/camera.h"

namespace vallundo {

REGISTER_COMPONENT(CameraDollyZoomFx);

float CameraDollyZoomFx::FrustumHeightAtDistance(float distance, float fov) {
    return 2.0f * distance * std::tan(fov * 0.5f * DEG_TO_RAD);
}

float CameraDollyZoomFx::FOVForHeightAndDistance(float height, float distance) {
    // The signs of height and distance cancel: a view of 60 degrees at -8.4 gives a height of
    // about -9.7, and at -4.2 that height gives about 98 degrees. A distance of the opposite sign
    // would give a negative angle.
    return 2.0f * std::atan(height * 0.5f / distance) * RAD_TO_DEG;
}

void CameraDollyZoomFx::OnCreated() {
    cam = GetComponentInChildren<Camera>(Search::IncludeInactive);
    camFollowPlayer = GetComponent<CameraFollowPlayer>();
    if (cam) {
        defaultFOV = cam->FieldOfView;
    }
    // Without a follow camera the initialiser of defaultFollowZ stands.
    if (camFollowPlayer) {
        defaultFollowZ = camFollowPlayer->FollowDelta.z;
    }
    dzDistance = defaultFollowZ;
}

void CameraDollyZoomFx::StartFx(float startDistance, float endDistance, float smoothTime) {
    if (fxActive) {
        return;
    }
    dzEnd = endDistance;
    dzSmoothTime = smoothTime;
    dzDistanceSmoothVelocity = 0.0f;
    time = 0.0f;
    fxActive = true;
    fxStopping = false;
    dzDistance = startDistance;
    dzStart = startDistance;
    initHeightAtDist = FrustumHeightAtDistance(startDistance, defaultFOV);
}

void CameraDollyZoomFx::StopFx() {
    if (!fxActive || fxStopping) {
        return;
    }
    fxActive = false;
    fxStopping = true;
    dzDistanceSmoothVelocity = 0.0f;
    // Restarts the clock, since Tick measures the way back from here.
    time = 0.0f;
}

void CameraDollyZoomFx::ResetFx() {
    fxActive = false;
    fxStopping = false;
    dzDistance = defaultFollowZ;
    SetFieldOfView(defaultFOV);
}

void CameraDollyZoomFx::Tick() {
    if (!fxActive && !fxStopping) {
        return;
    }
    const float dt = Time::DeltaTime();
    // SmoothDamp only nears its goal, so the rest is closed by a snap to the resting values.
    if (fxStopping && time >= 2.0f * dzSmoothTime) {
        fxStopping = false;
        dzDistance = defaultFollowZ;
        SetFieldOfView(defaultFOV);
        time += dt;
        return;
    }
    const float goal = fxStopping ? dzStart : dzEnd;
    dzDistance = SmoothDamp(dzDistance, goal, dzDistanceSmoothVelocity, dzSmoothTime, dt);
    SetFieldOfView(FOVForHeightAndDistance(initHeightAtDist, dzDistance));
    time += dt;
}

void CameraDollyZoomFx::SetFieldOfView(float degrees) {
    if (cam) {
        cam->FieldOfView = ClampFieldOfView(degrees);
    }
}

}  // namespace vallundo
