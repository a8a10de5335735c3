#pragma once

#include "engine/base/ref.h"
#include "engine/math/curve.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class CameraFollowPlayer;

/// Shakes the follow camera for impacts and explosions, by an offset that the follow camera adds in its step. One
/// shake runs at a time; a new one replaces it, and the motion carries on smoothly from where it was.
class CameraShakeEffects final : public Component {
public:
    static constexpr float LIGHT_INTENSITY = 0.5f;
    static constexpr float MEDIUM_INTENSITY = 0.75f;
    static constexpr float HEAVY_INTENSITY = 1.0f;
    static constexpr float HEAVY_MAX_DISTANCE = 200.0f;  ///< Metres.

    Curve shakeAmplitudeCurve;     ///< Over the shake's elapsed share of its length.
    Curve distanceAmplitudeCurve;  ///< Over the camera's distance from the source, as a share of the greatest.

    void Describe(Fields& fields) override;

    /// Metres of offset at full amplitude, for so many seconds. `vibrate` does nothing on this platform.
    void ShakeCamera(float intensity, float length, bool vibrate = false);
    void LightCameraShake(float length);
    void MediumCameraShake(float length);
    /// Weaker with the camera's distance from the source.
    void ShakeCameraByDistance(Vec3 source, float maxDistance, float intensity, float length);
    /// Measured from the world's origin, not from where it happens.
    void HeavyCameraShake(float length);

    bool Shaking() const { return shaking; }

private:
    void OnFirstFrame() override;
    void Tick() override;

    CameraFollowPlayer* Follow();

    Ref<CameraFollowPlayer> cam;
    float timeCounter = 0.0f;
    float shakeLength = 0.0f;
    float shakeIntensity = 0.0f;
    Vec3 target;
    Vec3 tVel;
    bool shaking = false;
};

}  // namespace vallundo
