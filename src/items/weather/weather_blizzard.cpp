/*
 * Fades a blizzard in and out through one blend value that drives both the fog distances and the
 * snow on the materials. The start hook draws a wind direction, which the snow object and the wind
 * manager share, and starts the loop sound; the stop hook undoes fog, wind, snow and sound. Apart
 * from that, a component on the particles decides every unpaused frame whether snow may be seen at
 * all, from its own pitch and the chunk under the player.
 */
#include "items/weather/weather_blizzard.h"

#include "audio/sound_manager.h"
#include "character/camera/camera_weather_effects.h"
#include "character/char_helper.h"
#include "character/lighting/lighting_manager.h"
#include "character/quality_manager.h"
#include "character/wind/wind_manager.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/fields.h"
#include "run/pause_manager.h"
#include "track/chunks/track_chunk.h"
#include "track/scenery/fog_shader_manager.h"

namespace vallundo {

REGISTER_COMPONENT(WeatherBlizzard);
REGISTER_COMPONENT(BlizzardParticles);

void BlizzardParametersPerLevel::Describe(Fields& fields) {
    fields.Add("farDistance", farDistance);
    fields.Add("nearDistance", nearDistance);
}

void WeatherBlizzard::Describe(Fields& fields) {
    Weather::Describe(fields);
    fields.Add("weatherColor", weatherColor);
    fields.Add("weatherColorTransitionTime", weatherColorTransitionTime);
    fields.Add("parametersPerLevel", parametersPerLevel);
    fields.Add("snowMaterials", snowMaterials);
}

namespace {

/// The snow in front of the view, which the camera's weather effects hold.
SceneObject* BlizzardSnow() {
    // Null without the camera effects or their blizzard, so callers must test it.
    const CameraWeatherEffects* effects =
        CameraWeatherEffects::IsAvailable() ? CameraWeatherEffects::Instance() : nullptr;
    return effects != nullptr && effects->blizzard ? &effects->blizzard->Object() : nullptr;
}

}  // namespace

void WeatherBlizzard::OnStartWeather() {
    parameters = ParametersFor(parametersPerLevel, level);
    timeCounter = 0.0f;
    // An angle in degrees between -60 and 60, kept for the whole blizzard.
    windDirection = Random().Range(-1.0f, 1.0f) * MAX_WIND_DIRECTION;
    if (LightingManager::IsAvailable()) {
        LightingManager::Instance()->TintSceneTowards(weatherColor, Color{2, 2, 2, 2}, weatherColor,
                                                      weatherColorTransitionTime);
    }
    SceneObject* snow = BlizzardSnow();
    if (snow != nullptr && QualityManager::IsAtLeastQuality(Quality::STANDARD)) {
        snow->SetActive(true);
        Transform& t = snow->GetTransform();
        // RotateLocal below adds to the present rotation, so without this reset the angles of
        // successive blizzards would pile up.
        t.SetLocalRotation(Quat());
        Vec3 p = t.LocalPosition();
        // The snow is shifted sideways in step with its turn: a direction of 30 moves it to x =
        // 15.
        p.x = windDirection * 0.5f;
        t.SetLocalPosition(p);
        t.RotateLocal(AngleAxis(windDirection, UP));
        if (auto* system = snow->GetComponentInChildren<ParticleSystem>()) {
            system->Play();
        }
    }
    if (WindManager::IsAvailable()) {
        // Scaled to -1 to 1 with the sign turned over: a direction of 30 gives -0.5.
        WindManager::Instance()->relativeWindDirection = windDirection / -MAX_WIND_DIRECTION;
        WindManager::Instance()->windMagnitude = 30.0f;
    }
    soundChannelBlizzardLoop = SoundManager::PlayFx(SndIdInGame::SND_WEATHER_BLIZZARD_LOOP);
}

// The blend a is 1 for no blizzard and 0 for the full one. It falls as timeCounter climbs to T
// after the start, and rises again as the remaining duration drops from T to zero. With T = 2,
// both half a second after the start and 1.5 seconds of fade-in short of it give the same kind of
// weight: a = 0.75 at 0.5 seconds in, and 0.75 again with 0.5 seconds left.
void WeatherBlizzard::OnUpdateWeather(float deltaTime) {
    const float T = weatherColorTransitionTime;
    float a = 0.0f;
    if (duration > T) {
        timeCounter = std::min(timeCounter + deltaTime, T);
        // A transition time of zero would divide by zero, so it counts as already complete.
        a = 1.0f - Clamp01(T > 0.0f ? timeCounter / T : 1.0f);
    } else {
        if (SceneObject* snow = BlizzardSnow()) {
            if (auto* system = snow->GetComponentInChildren<ParticleSystem>()) {
                system->Stop();
            }
        }
        a = 1.0f - Clamp01(T > 0.0f ? duration / T : 0.0f);
    }
    const float c = Clamp01(a);
    // Smoothstep softens both ends of the fade: c = 0.25 gives 0.156, so the cover is 0.844.
    SetSnowCover(1.0f - (3.0f * c * c - 2.0f * c * c * c));
    // Fog is written during the two fades only, not in the stretch between them.
    if ((timeCounter < T || duration <= T) && FogShaderManager::IsAvailable()) {
        FogShaderManager& fog = *FogShaderManager::Instance();
        // The weight c goes to the manager's own distance: with a far distance of 100 here, 300
        // there and c = 0.25, the fog is set to 150.
        fog.SetFogFar(parameters.farDistance + c * (fog.FogFar() - parameters.farDistance),
                      parameters.nearDistance + c * (fog.FogNear() - parameters.nearDistance));
    }
}

void WeatherBlizzard::OnStopWeather() {
    if (SceneObject* snow = BlizzardSnow()) {
        snow->SetActive(false);
    }
    if (WindManager::IsAvailable()) {
        WindManager::Instance()->windMagnitude = 0.0f;
    }
    if (FogShaderManager::IsAvailable()) {
        FogShaderManager::Instance()->ResetFogSettings();
    }
    timeCounter = 0.0f;
    FadeOutLoop(soundChannelBlizzardLoop, 1.0f);
    // The materials outlive the weather, so the cover has to be taken off them here.
    SetSnowCover(0.0f);
}

void WeatherBlizzard::SetSnowCover(float value) {
    if (!QualityManager::HasHighQualityShading()) {
        return;
    }
    for (const std::shared_ptr<Material>& material : snowMaterials) {
        // Materials without this property are passed over, so the list may mix kinds.
        if (material && material->HasProperty("_TexContribution")) {
            material->SetFloat("_TexContribution", value);
        }
    }
}

void BlizzardParticles::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("particles", particles);
}

// The pitch is taken about level, so that a slight look upward (355 degrees) keeps the snow as a slight look
// downward (5 degrees) does; read from 0 to 360 it would clear the snow at the smallest upward tilt.
bool BlizzardParticles::PitchStopsSnow(float eulerPitch) {
    // The remainder keeps the sign of its input, so both foldings are needed: 349 becomes -11 and
    // stops the snow, -355 becomes 5 and keeps it. Exactly 10 still keeps it.
    float pitch = std::fmod(eulerPitch, 360.0f);
    if (pitch > 180.0f) {
        pitch -= 360.0f;
    } else if (pitch < -180.0f) {
        pitch += 360.0f;
    }
    return std::abs(pitch) > MAX_PITCH;
}

void BlizzardParticles::Tick() {
    // A pause leaves the particles as they are.
    if (!particles || PauseManager::Pause()) {
        return;
    }
    bool snow = !PitchStopsSnow(GetTransform().EulerAngles().x);
    // Without a player the pitch alone decides; with one, having no chunk below means no snow.
    if (snow && CharHelper::Available()) {
        const ChunkPtr chunk = Weather::PlayerChunkBelow().chunk;
        snow = chunk != nullptr && !chunk->sidewallMeshGenerator->HasCeiling() &&
               !(chunk->extraSidewallMeshGenerator &&
                 chunk->extraSidewallMeshGenerator->Type() == ExtraSidewallMeshGeneratorType::BigCave);
    }
    // One decision a frame, so that the snow is never cleared and restarted in the same frame.
    if (snow) {
        if (!particles->IsPlaying()) {
            particles->Play();
        }
    } else if (particles->IsPlaying()) {
        particles->Stop();
        // Stopping ends the emission only; the flakes already in the air must be removed too, or
        // they would hang under the roof.
        particles->Clear();
    }
}

}  // namespace vallundo
