#pragma once

#include "engine/base/ref.h"
#include "engine/math/color.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Light;

/// Blends a light toward other values while the rider is in a covered cave: a headlight that comes up in the dark.
/// With plain shading it switches its own object off, so put it on a child.
class OccusionByCaves final : public Component {
public:
    float smoothTime = 0.5f;            ///< Seconds of the blend.
    float snowmobileMultiplier = 1.0f;  ///< The blend's goal in a cave when the rider is not on a snowmobile.
    float occludedIntensity = 1.0f;
    Color occludedColor = Color::WHITE;
    bool enableOnlyInCave = false;  ///< Dark out of the caves.

    void Describe(Fields& fields) override;

    /// No cave's blend is on the light.
    bool CanTintByExternalSources() const;

private:
    void OnFirstFrame() override;
    void OnActivated() override;
    void Tick() override;

    /// 0 out of a covered cave, and a cave's goal in one that goes on for a while yet.
    float Goal() const;

    Ref<Light> light;
    float initialIntensity = 1.0f;
    Color initialColor = Color::WHITE;
    float interpolator = 0.0f;
    float velocity = 0.0f;
    bool initialized = false;
};

/// The headlight of a snowmobile left behind, which flickers as it dies.
class SnowmobileLight final : public Component {
public:
    void TurnOff() { off = true; }

private:
    void OnFirstFrame() override;
    void Tick() override;

    Ref<Light> light;
    float t = 0.0f;
    float vel = 0.0f;
    bool off = false;
};

}  // namespace vallundo
