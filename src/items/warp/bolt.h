#pragma once

#include <memory>

#include "engine/math/curve.h"
#include "engine/scene/component.h"

namespace vallundo {

class Material;
class ParticleSystem;

/// What the rider becomes during a warp: two spinning shells of light that fade over the flight, and a burst of
/// sparks left where he comes back.
class Bolt final : public Component {
public:
    Ref<ParticleSystem> arrivalParticles;  ///< A child; it outlives the bolt.
    std::shared_ptr<Material> innerMaterial;
    std::shared_ptr<Material> outerMaterial;
    Curve alphaCurve;  ///< Over the flight, 0 to 1.
    Ref<SceneObject> outerBolt;
    Ref<SceneObject> innerBolt;
    float innerBoltRotationSpeed = 720.0f;   ///< Degrees a second.
    float outerBoltRotationSpeed = -720.0f;  ///< Degrees a second.

    void Describe(Fields& fields) override;

    /// Leaves the arrival sparks with the rider, half a metre up.
    void PlayParticles();
    float Alpha() const { return alpha; }

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void Tick() override;
    void SetAlpha(float value);

    float timeCounter = 0.0f;
    float duration = 0.0f;
    float alpha = 1.0f;
};

/// The sparks of an arrival, which take themselves away once they have died out.
class BoltArrival final : public Component {
protected:
    void OnFirstFrame() override;

private:
    void Tick() override;

    Ref<ParticleSystem> particles;
};

}  // namespace vallundo
