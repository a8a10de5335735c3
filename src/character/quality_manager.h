#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/singleton.h"
#include "engine/base/enum_names.h"
#include "engine/math/vector.h"

namespace vallundo {

class Material;
class Shader;
class Texture;

/// The graphics level. Levels compare by order: "at least STANDARD" is `>= Quality::STANDARD`.
enum class Quality { LOW = 10, STANDARD = 20, HIGH = 30, ULTRA = 40 };
ENUM_NAMES(Quality, {LOW, "LOW"}, {STANDARD, "STANDARD"}, {HIGH, "HIGH"}, {ULTRA, "ULTRA"});

/// The one graphics level of the process, worked out from the stored setting at the first question and kept until the
/// options store another. Components ask when they start; nothing is pushed to those already running. All its state
/// is static: the component in the scene only gives it a place there.
class QualityManager final : public ComponentSingleton<QualityManager> {
public:
    enum class Feature {
        FOG,
        SHADOWS,
        SURFACE_SHADING,
        DECORATIONS,
        ROTATE_PICKUPS,
        WEATHER_PARTICLES,
        HD_ICONS,
        SIZE
    };
    enum class GPU { NONE, TEGRA4 };

    static Quality GetQuality();
    /// HIGH at every level.
    static Quality GetGUIQuality();
    static bool IsAtLeastQuality(Quality level) { return GetQuality() >= level; }

    /// No level has fog.
    static bool HasFog() { return HasFeature(Feature::FOG); }
    /// Real shadows, and so no blob shadow: ULTRA only.
    static bool HasShadows() { return HasFeature(Feature::SHADOWS) && HasFeature(Feature::SURFACE_SHADING); }
    /// The rich materials of gear and track, and the local lights.
    static bool HasHighQualityShading() { return HasFeature(Feature::SURFACE_SHADING); }
    static bool HasDecorations() { return HasFeature(Feature::DECORATIONS); }
    static bool HasRotatePickups() { return HasFeature(Feature::ROTATE_PICKUPS); }
    static bool HasWeatherParticles() { return HasFeature(Feature::WEATHER_PARTICLES); }
    static bool HasHDIcons() { return HasFeature(Feature::HD_ICONS); }

    static bool IsTegra4();
    /// The two device checks match a device model text; the desktop has no device model, so both are always false.
    static bool IsNvidiaShield();
    static bool IsKINDLE();

    /// The next question works the level out again, from the setting stored by then.
    static void ReloadQuality();
    /// Only TEGRA4 counts, from the next working out on.
    static void SetGPU(GPU gpu);

    static bool HasRetinaDisplay() { return true; }
    static bool IsLowGUIQualityDevice() { return false; }
    static Quality GetQualityByIOSDevice() { return Quality::HIGH; }

private:
    static bool HasFeature(Feature feature);
    static void InitQuality();
    static void InitFeatures();
};

/// Gives scene materials the shader of the graphics level. It changes the shared materials themselves, so every user
/// sees the change, until the manager goes and puts the low shaders back.
class SurfaceLightingManager final : public ComponentSingleton<SurfaceLightingManager> {
public:
    struct ShaderReplacement {
        std::shared_ptr<Material> material;
        std::shared_ptr<Shader> lowShader;
        std::shared_ptr<Shader> standardShader;
        std::shared_ptr<Shader> highShader;
        std::shared_ptr<Shader> ultraShader;
        std::shared_ptr<Texture> brdfTexture;  ///< For "_SphereMap".
        std::shared_ptr<Texture> bumpTexture;  ///< For "_BumpMap".
        Vec2 bumpScale{1.0f, 1.0f};

        void Describe(Fields& fields);
    };

    std::vector<ShaderReplacement> parameters;

    void Describe(Fields& fields) override;

    /// At the manager's first frame, or when the introduction ends.
    void LoadSelectedQualityShaders();
    void SwitchMaterialShaders();
    void ResetMaterialShaders();

private:
    void OnFirstFrame() override;
    void Destroy() override { ResetMaterialShaders(); }
};

/// Switches its object off at the LOW level.
class HighQualityEffect final : public Component {
private:
    void OnFirstFrame() override;
};

}  // namespace vallundo
