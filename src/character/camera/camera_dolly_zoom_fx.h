#pragma once

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Camera;
class CameraFollowPlayer;

/// The speed effect of accelerators, warps, sprints and jetpacks: the follow camera closes in while the view widens,
/// so that the frame at the rider keeps its size and the world around him stretches. The follow camera reads
/// DzDistance as the z of its offset; this widens the view to match, every frame.
class CameraDollyZoomFx final : public Component {
public:
    bool FxActive() const { return fxActive; }
    bool FxStopping() const { return fxStopping; }
    /// The follow offset's z, negative behind the rider.
    float DzDistance() const { return dzDistance; }

    /// Zooms from one distance toward another; both carry the sign of the offset. Ignored while a zoom runs.
    void StartFx(float startDistance, float endDistance, float smoothTime);
    /// Heads back to the start distance, and ends after twice the smoothing time.
    void StopFx();
    /// Back at once to the resting distance and view.
    void ResetFx();

    /// The height of the view at that distance, for a field of view in degrees.
    static float FrustumHeightAtDistance(float distance, float fov);
    /// Degrees.
    static float FOVForHeightAndDistance(float height, float distance);

private:
    void OnCreated() override;
    void Tick() override;

    void SetFieldOfView(float degrees);

    bool fxActive = false;
    bool fxStopping = false;
    float initHeightAtDist = 0.0f;
    float defaultFOV = 60.0f;
    float defaultFollowZ = -8.4f;
    float dzDistance = -8.4f;
    float dzStart = 0.0f;
    float dzEnd = 0.0f;
    float dzSmoothTime = 0.0f;
    float dzDistanceSmoothVelocity = 0.0f;
    float time = 0.0f;
    Ref<Camera> cam;
    Ref<CameraFollowPlayer> camFollowPlayer;
};

}  // namespace vallundo
