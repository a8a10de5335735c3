#pragma once

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "core/singleton.h"
#include "items/weather/weather_lightning.h"

namespace vallundo {

class PlayerCollisionReceiver;

class TrackChunk;

struct MeteorShowerParametersPerLevel {
    float meteorAheadDistanceMin = 100.0f;
    float meteorAheadDistanceMax = 300.0f;
    float minTimeBetweenMeteors = 0.2f;
    float maxTimeBetweenMeteors = 0.5f;
    float minMeteorScale = 1.0f;
    float maxMeteorScale = 3.0f;
    float accuracy = 1.0f;  ///< The share of meteors that hit the track rather than beside it.
    bool createMeteorItem = false;
    bool meteorItemExplodesWhenPlayerNear = false;

    void Describe(Fields& fields);
    /// 0 leaves a crater, 1 a meteor that bursts when touched, 2 one that bursts when the player comes near.
    int GetMeteorType() const { return meteorItemExplodesWhenPlayerNear ? 2 : createMeteorItem ? 1 : 0; }
};

/// Under the storm's cloud and falling ash, meteors fly at the track ahead and leave craters or live meteors.
class WeatherMeteorShower final : public Weather {
public:
    Color skyColor{1, 0, 0, 1};
    Color vortexColor{1, 0, 0, 1};
    Color weatherColor{1, 0, 0, 1};
    Color ultraWeatherColor{1, 0, 0, 1};
    float weatherColorTransitionTime = 1.0f;
    float meteorTargetDistance = 200.0f;
    Ref<SceneObject> meteorStormVortex;
    std::vector<MeteorShowerParametersPerLevel> parametersPerLevel;

    void Describe(Fields& fields) override;

    bool CanBeStarted() const override { return OutdoorWeatherAllowed(); }
    const MeteorShowerParametersPerLevel& Parameters() const { return parameters; }
    int GetMeteorType() const { return parameters.GetMeteorType(); }
    bool AddMeteor();

protected:
    void OnCreated() override;
    void OnStartWeather() override;
    void OnStopWeather() override;
    void OnUpdateWeather(float deltaTime) override;

private:
    WeatherVortex vortex;
    MeteorShowerParametersPerLevel parameters;
    float nextMeteorTime = 0.0f;
};

/// One meteor in flight: straight at the ground, then a blast, an item on the chunk and shrinking tails.
class Meteor final : public Component {
public:
    static constexpr float MAX_DISTANCE = 1000.0f;

    Ref<SceneObject> fireball;
    Ref<SceneObject> innerTail;
    Ref<SceneObject> outsideTail;
    Ref<LightProxy> meteorLight;
    Ref<PlayerCollisionReceiver> collisionReceiver;  ///< Its offset is where the meteor strikes, in its own space.
    float innerTailRotationSpeed = 720.0f;
    float outsideTailRotationSpeed = -720.0f;
    float speed = 150.0f;

    /// Weak: a chunk that is dropped before the impact takes no item.
    std::weak_ptr<const TrackChunk> targetChunk;
    bool createMeteorItem = false;
    bool meteorItemExplodesWhenPlayerNear = false;

    void Describe(Fields& fields) override;

    void Initialize();
    void Explode(Vec3 position, Vec3 normal);
    /// False when the chunk it aimed at is gone.
    bool CreateMeteorItem(Vec3 position, Vec3 normal);
    bool Exploded() const { return exploded; }
    float DistanceFlown() const { return distance; }
    int GetMeteorType() const { return meteorItemExplodesWhenPlayerNear ? 2 : createMeteorItem ? 1 : 0; }
    /// One physics step of flight.
    void Move(float step);

protected:
    void OnCreated() override;
    void PhysicsTick() override;

private:
    void SelectTarget();
    /// Bursts once it is under the water of the lake that it was aimed at.
    void ExplodeOnOpenWater();
    void RotateTail(float step);
    void ScaleTail();
    void ScaleMeteorLight();
    void AnimateMeteorLight();
    void ReturnToPool();

    float distance = 0.0f;
    bool targetSelected = false;
    bool exploded = false;
    float targetDistance = 0.0f;
    Vec3 targetPosition;
    Vec3 targetNormal;
    float initialLightIntensity = 1.0f;
    bool meteorIllumination = false;
};

/// The meteors of each type, made once and reused.
class MeteorPool final : public ComponentSingleton<MeteorPool> {
public:
    std::vector<Ref<SceneObject>> meteorTemplates;  ///< One per meteor type.
    int poolSize = 10;

    void Describe(Fields& fields) override;

    Meteor* GetMeteor(int type);
    void ReturnMeteor(Meteor& meteor, int type);
    int FreeCount(int type) const;

private:
    void Initialize() override;

    std::vector<std::deque<Ref<Meteor>>> meteorPool;
};

}  // namespace vallundo
