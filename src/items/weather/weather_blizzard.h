#pragma once

#include <vector>

#include "engine/math/color.h"
#include "items/weather/weather.h"

namespace vallundo {

class Material;
class ParticleSystem;
class SoundChannel;

struct BlizzardParametersPerLevel {
    float farDistance = 100.0f;  ///< The fog of the full blizzard.
    float nearDistance = 20.0f;

    void Describe(Fields& fields);
};

/// Fog closes in, the scene tints white, the wind blows sideways and snow drives past the camera; faded in after the
/// start and out before the end. Its only danger is the short sight.
class WeatherBlizzard final : public Weather {
public:
    static constexpr float MAX_WIND_DIRECTION = 60.0f;

    Color weatherColor{1, 0, 0, 1};
    float weatherColorTransitionTime = 1.0f;
    std::vector<BlizzardParametersPerLevel> parametersPerLevel;
    std::vector<std::shared_ptr<Material>> snowMaterials;

    void Describe(Fields& fields) override;

    bool CanBeStarted() const override { return OutdoorWeatherAllowed(); }
    void Reset() override { SetSnowCover(0.0f); }

    const BlizzardParametersPerLevel& Parameters() const { return parameters; }
    float WindDirection() const { return windDirection; }

protected:
    void OnStartWeather() override;
    void OnStopWeather() override;
    void OnUpdateWeather(float deltaTime) override;

private:
    void SetSnowCover(float value);

    BlizzardParametersPerLevel parameters;
    float windDirection = 0.0f;
    float timeCounter = 0.0f;
    SoundChannel* soundChannelBlizzardLoop = nullptr;
};

/// The snow before the camera: stops over a steep pitch, under a roof and in a big cave.
class BlizzardParticles final : public Component {
public:
    static constexpr float MAX_PITCH = 10.0f;

    Ref<ParticleSystem> particles;

    void Describe(Fields& fields) override;

    /// An Euler pitch as read back, 0 to 360, counts both ways from level.
    static bool PitchStopsSnow(float eulerPitch);

private:
    void Tick() override;
};

}  // namespace vallundo
