#pragma once

#include <memory>
#include <vector>

#include "core/singleton.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "run/run_types.h"

namespace vallundo {

class Camera;
class LensFlare;
class Light;
class Material;
class Texture;

/// Moves the sun around the camera as the run goes on: from one set of light to the next by the distance ridden, it
/// lowers the sun, changes its colour and the scene's daylight, and once the sun has set the disc shows the moon for
/// the rest of the run. Each set begins where its difficulty begins, so a harder start is further into the evening.
class SunCycleManager final : public ComponentSingleton<SunCycleManager> {
public:
    /// The light where a difficulty begins.
    struct ParametersByDifficulty {
        DifficultyType difficulty = DifficultyType::Easy;
        Color tintColor = Color::WHITE;  ///< Of the flare, and of the scene's daylight.
        Color sunColor = Color::WHITE;   ///< Of the disc.
        float verticalAngle = 35.0f;     ///< Degrees above the horizon; below it, the moon.
        float startingDistance = 0.0f;   ///< Metres; taken from the difficulty's own at each reset.

        void Describe(Fields& fields);
    };

    Curve interpolationCurve;  ///< Maps the way from one set to the next, 0 to 1, to the colours' blend.
    float verticalAngleAlphaFade =
        5.0f;  ///< Degrees of height above or below the horizon over which the disc fades in.
    Ref<Light> sunLight;
    std::vector<ParametersByDifficulty> parameters;  ///< In order of distance.
    Ref<Transform> sun;                              ///< The disc; a LensFlare on it is taken along.
    std::shared_ptr<Material> sunMaterial;
    std::shared_ptr<Texture> sunTexture;
    std::shared_ptr<Texture> moonTexture;
    float distanceToCenter = 400.0f;  ///< Metres from the camera.
    float horizontalAngle = 45.0f;    ///< Degrees around the camera.
    float horizontalVelocity = 2.5f;  ///< Degrees per second.

    void Describe(Fields& fields) override;

    /// At every run reset: day again, at the set of the run's difficulty.
    void Reset();

    bool IsDay() const { return day; }
    /// Degrees above the horizon, as last placed.
    float SunHeight() const { return sunHeight; }

private:
    void Initialize() override;
    void Tick() override;

    void UpdateParameters();
    void SetSunColor(Color color);
    void SetDisc(const std::shared_ptr<Texture>& texture);
    /// Metres of the run so far, by the floor under the rider.
    float RiddenDistance() const;
    /// A weather, a portal's cave, the tutorial or the introduction has a light of its own.
    static bool LightIsTakenOver();
    Camera* MainCamera() const;

    Ref<LensFlare> flare;
    bool day = true;
    ParametersByDifficulty actualParameters;
    ParametersByDifficulty nextParameters;
    int parameterIndex = 0;
    float distanceOffset = 0.0f;
    float sunHeight = 0.0f;
    Color lastSunColor{-1.0f, -1.0f, -1.0f, -1.0f};
};

}  // namespace vallundo
