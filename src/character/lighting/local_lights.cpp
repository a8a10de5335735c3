/*
 * Drives two light components frame by frame. OccusionByCaves stores the light's own intensity and
 * tint at its first frame, then eases one interpolator toward the goal that Goal() reads from the
 * track, and mixes both values by it. SnowmobileLight leaves its light alone until TurnOff(),
 * after which a smoothed random value decides the intensity.
 */
#include "character/lighting/local_lights.h"

#include "avatar/avatar.h"
#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "character/quality_manager.h"
#include "core/math/math_utils.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/render/light.h"
#include "engine/scene/fields.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

/// Metres ahead that a cave must go on for a headlight to come up.
constexpr float CAVE_LOOK_AHEAD = 100.0f;
// Smoothing creeps toward zero, so a blend below this counts as none.
constexpr float NO_BLEND = 0.0001f;
constexpr float FLICKER_SMOOTH_TIME = 0.1f;
constexpr float FLICKER_THRESHOLD = 0.5f;
constexpr float FLICKER_INTENSITY = 2.0f;

bool HasCeiling(const TrackChunk& chunk) {
    return chunk.sidewallMeshGenerator && chunk.sidewallMeshGenerator->HasCeiling();
}

}  // namespace

REGISTER_COMPONENT(OccusionByCaves);
REGISTER_COMPONENT(SnowmobileLight);

void OccusionByCaves::Describe(Fields& fields) {
    fields.Add("smoothTime", smoothTime);
    fields.Add("snowmobileMultiplier", snowmobileMultiplier);
    fields.Add("occludedIntensity", occludedIntensity);
    fields.Add("occludedColor", occludedColor);
    fields.Add("enableOnlyInCave", enableOnlyInCave);
}

bool OccusionByCaves::CanTintByExternalSources() const {
    return interpolator < NO_BLEND;
}

void OccusionByCaves::OnFirstFrame() {
    if (!QualityManager::HasHighQualityShading()) {
        Object().SetActive(false);
    }
    light = GetComponent<Light>();
    if (light) {
        // These values are the open-air end of the blend, so they must be read before Tick first
        // writes to the light.
        initialIntensity = light->Intensity;
        initialColor = light->Tint;
    }
    initialized = true;
}

void OccusionByCaves::OnActivated() {
    // Before the first frame the stored values are still the field defaults, and writing them
    // would replace the light's own settings.
    if (!initialized) {
        return;
    }
    if (light) {
        light->Intensity = initialIntensity;
        light->Tint = initialColor;
    }
    interpolator = 0.0f;
    velocity = 0.0f;
}

// Uses the player and the chunk below without testing them, so call it only after Tick's checks on
// both.
float OccusionByCaves::Goal() const {
    const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    const TrackChunkHitInfo& below = player->GetPhysics()->lastChunkBelowHitInfo;
    if (!HasCeiling(*below.chunk)) {
        return 0.0f;
    }
    const bool onSnowmobile = player->ActiveVehicleType() == VehicleType::Snowmobile;
    const float inCave = onSnowmobile ? 1.0f : snowmobileMultiplier;
    const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
    if (path == nullptr) {
        return inCave;
    }
    const TrackChunkHitInfo ahead =
        path->GetChunkAheadInfo(below.chunk.get(), below.waypoint.trackDistanceAbsolute, CAVE_LOOK_AHEAD);
    // An open chunk at the look-ahead distance sends the goal to 0 before the rider is out;
    // finding no chunk there counts as the cave going on.
    return ahead.chunk && !HasCeiling(*ahead.chunk) ? 0.0f : inCave;
}

void OccusionByCaves::Tick() {
    if (!light) {
        return;
    }
    const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    if (player != nullptr && player->GetPhysics() != nullptr && player->GetPhysics()->lastChunkBelowHitInfo.chunk) {
        interpolator = SmoothDamp(interpolator, Goal(), velocity, smoothTime, Time::DeltaTime());
        const float x = Clamp01(interpolator);
        // At x = 0.25, s is about 0.156, so an intensity going from 1 to 3 stands at about 1.31.
        const float s = x * x * (3.0f - 2.0f * x);
        light->Intensity = s * occludedIntensity + (1.0f - s) * initialIntensity;
        light->Tint = MathUtils::SmoothStep(initialColor, occludedColor, interpolator);
    }
    light->SetEnabled(!enableOnlyInCave || interpolator >= NO_BLEND);
}

void SnowmobileLight::OnFirstFrame() {
    light = GetComponent<Light>();
    if (!QualityManager::HasHighQualityShading() || !light) {
        Object().SetActive(false);
    }
}

void SnowmobileLight::Tick() {
    if (!off || !light) {
        return;
    }
    t = SmoothDamp(t, Random().Value(), vel, FLICKER_SMOOTH_TIME, Time::DeltaTime());
    // A t of 0.6 gives 1.2 and one of 0.4 gives 0, so the light cuts out at the threshold instead
    // of fading.
    light->Intensity = t >= FLICKER_THRESHOLD ? FLICKER_INTENSITY * std::abs(t) : 0.0f;
}

}  // namespace vallundo
