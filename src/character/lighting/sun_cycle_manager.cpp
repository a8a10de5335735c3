/*
 * Moves a sun or moon disc around the camera and colours the scene to match, according to how far
 * the rider has come. Reset() picks the parameter set of the current difficulty, and Tick() then
 * blends from that set to the next as the distance grows. The blended tint becomes
 * LightingManager's default colours, which are put on at once unless a colour blend is running or
 * something else holds the light. The disc's picture changes from sun to moon when the blended
 * height falls below zero.
 */
#include "character/lighting/sun_cycle_manager.h"

#include <cmath>

#include "character/camera/camera_follow_player.h"
#include "character/lighting/lighting_manager.h"
#include "character/quality_manager.h"
#include "engine/base/time.h"
#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "items/weather/weather_manager.h"
#include "run/difficulty_parameters.h"
#include "run/introduction_manager.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

constexpr std::string_view TINT = "_TintColor";
constexpr std::string_view PICTURE = "_MainTex";
/// A cheap screen has a nearer sky.
constexpr float LOW_QUALITY_DISTANCE_TO_CENTER = 290.0f;
/// Of the disc's alpha while another light holds the scene.
constexpr float TAKEN_OVER_ALPHA = 0.1f;
// Compared with a squared distance, so it stands for a colour change of 0.00001.
constexpr float UNCHANGED = 1e-10f;

float DistanceSquared(Color a, Color b) {
    const Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}

}  // namespace

REGISTER_COMPONENT(SunCycleManager);

void SunCycleManager::ParametersByDifficulty::Describe(Fields& fields) {
    fields.Add("difficulty", difficulty);
    fields.Add("tintColor", tintColor);
    fields.Add("sunColor", sunColor);
    fields.Add("verticalAngle", verticalAngle);
    fields.Add("startingDistance", startingDistance);
}

void SunCycleManager::Describe(Fields& fields) {
    fields.Add("interpolationCurve", interpolationCurve);
    fields.Add("verticalAngleAlphaFade", verticalAngleAlphaFade);
    fields.Add("sunLight", sunLight);
    fields.Add("parameters", parameters);
    fields.Add("sun", sun);
    fields.Add("sunMaterial", sunMaterial);
    fields.Add("sunTexture", sunTexture);
    fields.Add("moonTexture", moonTexture);
    fields.Add("distanceToCenter", distanceToCenter);
    fields.Add("horizontalAngle", horizontalAngle);
    fields.Add("horizontalVelocity", horizontalVelocity);
}

void SunCycleManager::Initialize() {
    if (sunLight) {
        sunLight->Object().SetActive(false);
    }
    if (sun) {
        flare = sun->Object().GetComponent<LensFlare>();
    }
    if (QualityManager::GetQuality() == Quality::LOW) {
        distanceToCenter = LOW_QUALITY_DISTANCE_TO_CENTER;
        if (flare) {
            // The flare is switched off but the reference is kept, because Tick works out the
            // scene's and the disc's colours only when there is one.
            flare->SetEnabled(false);
        }
    }
    // Only shown: this engine's lights cast no shadows, so the quality's shadow switch has nothing to turn on.
    if (sunLight && QualityManager::HasHighQualityShading()) {
        sunLight->Object().SetActive(true);
    }
    SetDisc(day ? sunTexture : moonTexture);
    Reset();
}

// Starts the cycle over by day, at the set of the current difficulty. Starting distances are
// overwritten from DifficultyParameters when that is available, and if two sets share the current
// difficulty the later one is used.
void SunCycleManager::Reset() {
    day = true;
    SetDisc(sunTexture);
    const DifficultyParameters* difficulty =
        DifficultyParameters::IsAvailable() ? DifficultyParameters::Instance() : nullptr;
    for (int i = 0; i < Count(parameters); ++i) {
        ParametersByDifficulty& set = parameters[i];
        if (difficulty == nullptr) {
            continue;
        }
        set.startingDistance =
            static_cast<float>(difficulty->parametersByDifficulty.GetParameters(set.difficulty).startingDistance);
        if (set.difficulty == difficulty->CurrentDifficulty()) {
            parameterIndex = i;
        }
    }
    UpdateParameters();
    // Makes a run begin exactly at its own set, so it must follow UpdateParameters(): with a start
    // of 1000, a ridden distance of 200 counts as 1200.
    distanceOffset = actualParameters.startingDistance;
}

// Copies the current set and the one after it. With four sets, an index of 4 is clamped to 3 and
// both copies become the last set, which leaves Tick nothing to blend.
void SunCycleManager::UpdateParameters() {
    if (parameters.empty()) {
        actualParameters = nextParameters = {};
        return;
    }
    const int last = Count(parameters) - 1;
    parameterIndex = std::clamp(parameterIndex, 0, last);
    actualParameters = parameters[parameterIndex];
    nextParameters = parameters[std::min(parameterIndex + 1, last)];
}

float SunCycleManager::RiddenDistance() const {
    const TrackManager* track = TrackManager::IsAvailable() ? TrackManager::Instance() : nullptr;
    if (track == nullptr || !track->Rider || !track->Rider->IsPresent()) {
        // Without a rider the cycle stands at the run's starting point.
        return 0.0f;
    }
    return track->Rider->ChunkBelow().pathDistanceAbsolute;
}

// One of these conditions is enough for Tick to dim the disc and leave the scene's colours alone.
bool SunCycleManager::LightIsTakenOver() {
    const bool weather =
        WeatherManager::IsAvailable() && WeatherManager::Instance()->ActiveWeatherType() != WeatherType::None;
    const TrackManager* track = TrackManager::IsAvailable() ? TrackManager::Instance() : nullptr;
    const bool trackOfItsOwn = track != nullptr && (track->InsidePortal() || track->TutorialActive());
    const bool introduction =
        IntroductionManager::IsAvailable() && IntroductionManager::Instance()->IsIntroductionActive();
    return weather || trackOfItsOwn || introduction;
}

Camera* SunCycleManager::MainCamera() const {
    if (CameraFollowPlayer::IsAvailable()) {
        if (Camera* camera = CameraFollowPlayer::Instance()->Cam()) {
            return camera;
        }
    }
    return Camera::Main();
}

void SunCycleManager::Tick() {
    Camera* camera = MainCamera();
    if (!sun || camera == nullptr) {
        return;
    }
    const Vec3 center = camera->GetTransform().DrawPosition();

    const float distance = RiddenDistance() + distanceOffset;
    if (distance > nextParameters.startingDistance) {
        if (nextParameters.difficulty == DifficultyType::Nightmare) {
            // Nightmare is an end point: the index stays put and both copies become equal, so no
            // later set is reached until Reset().
            actualParameters = nextParameters;
        } else {
            // Advances one set per frame; after a longer jump t is held at 1 while the following
            // frames catch up.
            ++parameterIndex;
            UpdateParameters();
        }
    }
    const float span = nextParameters.startingDistance - actualParameters.startingDistance;
    // The last set, or a Nightmare set that has become both, spans nothing: hold it.
    const float t = span > 0.0f ? Clamp01((distance - actualParameters.startingDistance) / span) : 1.0f;
    // A t of 0.25 becomes about 0.156. The height uses this eased value, while the colours below
    // weight plain t by the curve.
    const float eased = t * t * (3.0f - 2.0f * t);
    sunHeight =
        actualParameters.verticalAngle + (nextParameters.verticalAngle - actualParameters.verticalAngle) * eased;

    // Goes one way, since only Reset() brings the day back. Between heights of 20 and -10, the
    // moon appears once the eased value passes two thirds.
    if (sunHeight < 0.0f && day) {
        day = false;
        SetDisc(moonTexture);
    }

    if (flare) {
        // Fades the disc near the horizon on both sides: with a fade angle of 10, a height of -4
        // gives an alpha of 0.4.
        float alpha =
            verticalAngleAlphaFade > 0.0f ? std::min(1.0f, std::abs(sunHeight) / verticalAngleAlphaFade) : 1.0f;
        const float w = interpolationCurve.IsEmpty() ? t : interpolationCurve.Evaluate(t);
        const Color tint = actualParameters.tintColor + (nextParameters.tintColor - actualParameters.tintColor) * w;
        flare->Tint = tint;
        if (LightingManager::IsAvailable()) {
            LightingManager& lighting = *LightingManager::Instance();
            // A tint channel of 0.4 gives 0.7 for the scene and terrain and 0.2 for the sky. The
            // defaults are stored before the reset below, which would otherwise show the previous
            // frame's.
            const Color daylight = (tint + Color::WHITE.WithAlpha(1.0f)) * 0.5f;
            lighting.DefaultColor = daylight;
            lighting.DefaultSkyboxColor = tint * 0.5f;
            lighting.DefaultTerrainColor = daylight;
            if (LightIsTakenOver()) {
                flare->Tint = Color::BLACK;
                alpha *= TAKEN_OVER_ALPHA;
            } else if (!lighting.IsTransitionActive()) {
                lighting.ResetToDefaultColors();
            }
        }
        const Color sunColor = actualParameters.sunColor + (nextParameters.sunColor - actualParameters.sunColor) * w;
        SetSunColor(sunColor.WithAlpha(alpha));
    }

    horizontalAngle += horizontalVelocity * Time::DeltaTime();
    const float around = horizontalAngle * DEG_TO_RAD;
    // The absolute value keeps the disc above the camera, so the moon climbs as the angle sinks
    // further below zero.
    const float up = std::abs(sunHeight) * DEG_TO_RAD;
    // The horizontal radius stays at distanceToCenter and the height comes on top, so at 30
    // degrees the disc is about 1.12 times that far away.
    const Vec3 offset{std::cos(around) * distanceToCenter, std::sin(up) * distanceToCenter,
                      std::sin(around) * distanceToCenter};
    // The disc's picture faces back along its +z, so it turns its back to the camera.
    sun->SetPose(center + offset, LookRotation(offset, UP));
}

void SunCycleManager::SetSunColor(Color color) {
    // Compares with the colour last written, not last frame's, so a slow drift adds up until it is
    // large enough to write.
    if (DistanceSquared(color, lastSunColor) < UNCHANGED) {
        return;
    }
    lastSunColor = color;
    if (sunMaterial) {
        sunMaterial->SetColor(TINT, color);
    }
}

void SunCycleManager::SetDisc(const std::shared_ptr<Texture>& texture) {
    if (sunMaterial && texture) {
        sunMaterial->SetTexture(PICTURE, texture);
    }
}

}  // namespace vallundo
