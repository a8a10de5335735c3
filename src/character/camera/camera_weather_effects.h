#pragma once

#include "core/singleton.h"
#include "engine/math/color.h"

namespace vallundo {

class BlizzardParticles;
class Camera;
class SnowfallBehaviour;

/// The weather's part of the main camera: the emitters that the weathers switch, and a timed blend of its background
/// and the scene's fog toward a colour.
class CameraWeatherEffects final : public ComponentSingleton<CameraWeatherEffects> {
public:
    Ref<BlizzardParticles> blizzard;  ///< The blizzard's snow in front of the view.
    Ref<SnowfallBehaviour> snowfall;  ///< The snowfall, with the storm's rain and the meteors' ash.

    void Describe(Fields& fields) override;
    /// Blends from the present background over so many seconds; 0 or less sets both colours at once.
    void StartColorEffect(Color target, float time);
    /// Back to the colours of the scene's start.
    void StopColorEffect(float time);
    /// Ends a blend and puts the scene's colours back at once.
    void Reset();

private:
    void Initialize() override;
    void Tick() override;

    void SetColors(Color color);

    Ref<Camera> cam;
    Color defaultBackgroundColor;
    Color defaultFogColor;
    Color colorEffectStartColor;
    Color colorEffectTargetColor;
    float colorEffectDuration = 0.0f;
    float colorEffectTime = 0.0f;  ///< Seconds left.
};

}  // namespace vallundo
