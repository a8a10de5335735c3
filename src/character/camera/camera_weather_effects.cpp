/*
 * Starting a blend records the present background, the goal and the duration, and Tick then counts
 * the time down and writes the mixed colour to both the camera's background and the scene's fog.
 * The colours taken in Initialize are what stopping and resetting rely on, so they must be read
 * before a blend changes them.
 */
#include "character/camera/camera_weather_effects.h"

#include "character/effects/snowfall_behaviour.h"
#include "engine/base/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/scene/fields.h"
#include "items/weather/weather_blizzard.h"

namespace vallundo {

REGISTER_COMPONENT(CameraWeatherEffects);

void CameraWeatherEffects::Describe(Fields& fields) {
    ComponentSingleton::Describe(fields);
    fields.Add("blizzard", blizzard);
    fields.Add("snowfall", snowfall);
}

void CameraWeatherEffects::Initialize() {
    cam = GetComponentInChildren<Camera>(Search::IncludeInactive);
    if (cam) {
        defaultBackgroundColor = cam->BackgroundColor;
    }
    defaultFogColor = RenderSettings::Current().FogColor;
}

void CameraWeatherEffects::StartColorEffect(Color target, float time) {
    colorEffectStartColor = cam ? cam->BackgroundColor : defaultBackgroundColor;
    colorEffectTargetColor = target;
    // The duration stays fixed while `colorEffectTime` counts down; Tick needs both to work out
    // the share done.
    colorEffectDuration = time;
    colorEffectTime = time;
    if (time <= 0.0f) {
        SetColors(target);
    }
}

void CameraWeatherEffects::StopColorEffect(float time) {
    StartColorEffect(defaultBackgroundColor, time);
}

void CameraWeatherEffects::Reset() {
    // Clearing the time left keeps the next Tick from writing blend colours over the restored
    // ones.
    colorEffectTime = 0.0f;
    if (cam) {
        cam->BackgroundColor = defaultBackgroundColor;
    }
    RenderSettings::Current().FogColor = defaultFogColor;
}

void CameraWeatherEffects::SetColors(Color color) {
    if (cam) {
        cam->BackgroundColor = color;
    }
    RenderSettings::Current().FogColor = color;
}

void CameraWeatherEffects::Tick() {
    if (colorEffectTime <= 0.0f) {
        return;
    }
    colorEffectTime -= Time::DeltaTime();
    // The last step sets the goal itself, so the blend ends exactly on it whatever the frame times
    // were.
    if (colorEffectTime <= 0.0f) {
        SetColors(colorEffectTargetColor);
        return;
    }
    // Time is left only after a start with a positive duration, so this never divides by zero.
    // With 3 of 4 seconds left, the share is 0.25.
    const float done = Clamp01((colorEffectDuration - colorEffectTime) / colorEffectDuration);
    SetColors(Lerp(colorEffectStartColor, colorEffectTargetColor, done));
}

}  // namespace vallundo
