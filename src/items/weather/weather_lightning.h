#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "items/weather/weather.h"

namespace vallundo {

class LightProxy;
class ParticleSystem;
class SnowfallBehaviour;
class Material;
class MeshFilter;
class SoundChannel;

/// The slowly turning cloud over a storm, far ahead of the camera; shared by the storm and the meteor shower.
struct WeatherVortex {
    Ref<SceneObject> vortex;
    Ref<SceneObject> vortexMesh;  ///< The object of its renderer.
    std::shared_ptr<Material> vortexMaterial;
    Vec3 vortexVel;

    void Create(Color color);
    void Show(const Weather& weather, Color color);
    void Update(const Weather& weather, Color color, float deltaTime);
    void Hide();
    static Vec3 Target();
};

/// Rain or ashes on the camera, with the weather particles of the quality level.
void SwitchWeatherParticles(Ref<ParticleSystem> SnowfallBehaviour::*which, bool on);

struct LightningParametersPerLevel {
    float lightningAheadDistanceMin = 100.0f;
    float lightningAheadDistanceMax = 300.0f;
    float lightningMinLife = 3.0f;
    float lightningMaxLife = 7.0f;
    float minTimeBetweenLightnings = 1.0f;
    float maxTimeBetweenLightnings = 2.0f;
    bool moveLightning = false;
    float moveLightningSpeed = 5.0f;

    void Describe(Fields& fields);
};

/// Dark sky, rain, thunder, and strikes on the track ahead that electrocute whoever touches them.
class WeatherLightning final : public Weather {
public:
    Gradient flashGradient;
    Color skyColor{1, 0, 0, 1};
    Color vortexColor{1, 0, 0, 1};
    Color weatherColor{1, 0, 0, 1};
    float weatherColorTransitionTime = 1.0f;
    Ref<SceneObject> meteorStormVortex;
    std::vector<LightningParametersPerLevel> parametersPerLevel;
    float thunderSoundMinTime = 2.0f;
    float thunderSoundMaxTime = 5.0f;

    void Describe(Fields& fields) override;

    bool CanBeStarted() const override { return OutdoorWeatherAllowed(); }
    const LightningParametersPerLevel& Parameters() const { return parameters; }
    /// Puts a strike on the track ahead of the player; false when none came.
    bool AddLightning();

protected:
    void OnCreated() override;
    void OnStartWeather() override;
    void OnStopWeather() override;
    void OnUpdateWeather(float deltaTime) override;

private:
    WeatherVortex vortex;
    LightningParametersPerLevel parameters;
    float nextLightningTime = 0.0f;
    float nextThunderSoundTime = 0.0f;
};

/// One strike: it flickers, turns, may wander along the ground, and goes back to its pool when its life ends.
class Lightning final : public Component {
public:
    std::vector<Ref<SceneObject>> meshes;  ///< The strike's shapes, one shown at a time.
    Ref<SceneObject> modelTransform;
    float minLifeTime = 3.0f;
    float maxLifeTime = 7.0f;
    float rotationSpeed = 720.0f;
    Ref<LightProxy> lightningLight;
    float moveSpeed = 5.0f;
    bool move = true;

    void Describe(Fields& fields) override;

    void Initialize();
    float RemainingLife() const { return life; }
    bool LoopPlaying() const { return soundChannelLightningLoop != nullptr; }

protected:
    void OnCreated() override;
    void OnDeactivated() override;
    void Tick() override;

private:
    void AnimateModel(float deltaTime);
    bool CloseToView() const;
    void Move(float deltaTime);

    float life = 0.0f;
    float moveTime = 0.0f;
    Vec3 moveDirection;
    SoundChannel* soundChannelLightningLoop = nullptr;
    float initialLightIntensity = 1.0f;
    Vec3 initialLightPosition;
    bool hasLight = false;
};

}  // namespace vallundo
