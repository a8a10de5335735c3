/*
 * A request for a shake only stores its strength and length and restarts the clock; Tick does the
 * rest. While a shake runs, each Tick picks a random direction, scales it by the strength and the
 * amplitude curve, and eases the offset toward that goal. The offset reaches the view through the
 * follow camera's `shakeOffset`, which goes back to zero once no shake runs.
 */
#include "character/camera/camera_shake_effects.h"

#include "character/camera/camera_follow_player.h"
#include "character/quality_manager.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

/// Frames over which the offset follows its random goal; a cheap screen has fewer frames to hide a jump in.
constexpr float HQ_MAX_SMOOTHNESS_FRAMES = 2.0f;
constexpr float LQ_MAX_SMOOTHNESS_FRAMES = 1.0f;

}  // namespace

REGISTER_COMPONENT(CameraShakeEffects);

void CameraShakeEffects::Describe(Fields& fields) {
    fields.Add("shakeAmplitudeCurve", shakeAmplitudeCurve);
    fields.Add("distanceAmplitudeCurve", distanceAmplitudeCurve);
}

void CameraShakeEffects::OnFirstFrame() {
    cam = GetComponent<CameraFollowPlayer>();
}

CameraFollowPlayer* CameraShakeEffects::Follow() {
    if (!cam) {
        cam = GetComponent<CameraFollowPlayer>();
    }
    return cam.Get();
}

void CameraShakeEffects::ShakeCamera(float intensity, float length, bool /*vibrate*/) {
    // `target` and `tVel` are deliberately not cleared here: zeroing them would make the view jump
    // when one shake replaces another.
    timeCounter = 0.0f;
    shakeLength = length;
    shakeIntensity = intensity;
    shaking = true;
}

void CameraShakeEffects::LightCameraShake(float length) {
    ShakeCamera(LIGHT_INTENSITY, length);
}

void CameraShakeEffects::MediumCameraShake(float length) {
    ShakeCamera(MEDIUM_INTENSITY, length);
}

void CameraShakeEffects::ShakeCameraByDistance(Vec3 source, float maxDistance, float intensity, float length) {
    const float distance = Distance(GetTransform().Position(), source);
    // With a greatest distance of 200, a camera 50 metres away reads the curve at 0.25, and one
    // 300 metres away reads it at 1. Zero or less also gives 1, without dividing.
    const float share = maxDistance > 0.0f ? Clamp01(distance / maxDistance) : 1.0f;
    ShakeCamera(intensity * distanceAmplitudeCurve.Evaluate(share), length);
}

void CameraShakeEffects::HeavyCameraShake(float length) {
    ShakeCameraByDistance(ZERO, HEAVY_MAX_DISTANCE, HEAVY_INTENSITY, length);
}

void CameraShakeEffects::Tick() {
    CameraFollowPlayer* follow = Follow();
    if (!shaking) {
        if (follow != nullptr) {
            follow->shakeOffset = ZERO;
        }
        return;
    }
    const float dt = Time::DeltaTime();
    timeCounter += dt;
    const float progress = shakeLength > 0.0f ? timeCounter / shakeLength : 1.0f;
    const float amplitude = shakeAmplitudeCurve.Evaluate(progress);
    const float frames =
        QualityManager::GetQuality() == Quality::LOW ? LQ_MAX_SMOOTHNESS_FRAMES : HQ_MAX_SMOOTHNESS_FRAMES;
    const Vec3 goal = Random().OnUnitSphere() * shakeIntensity * amplitude;
    // The smoothing time is counted in frames, so it grows with the frame time: two frames of 0.02
    // seconds give 0.04 seconds.
    target = SmoothDamp(target, goal, tVel, dt * frames, dt);
    // Tested after the offset is worked out, so this last one is still handed over below; the next
    // Tick writes the zero.
    if (timeCounter > shakeLength) {
        shaking = false;
    }
    if (follow != nullptr) {
        follow->shakeOffset = target;
    }
}

}  // namespace vallundo
