#pragma once

#include "engine/base/enum_names.h"
#include "engine/math/color.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

enum class LightType { Directional, Point };
ENUM_NAMES(LightType, {Directional, "Directional"}, {Point, "Point"});

/// Lights vertices while it is active and enabled. A camera takes one directional light, which shines along its
/// object's +z in place of the sun of RenderSettings, and the four nearest point lights. Nothing casts shadows.
class Light final : public Component {
public:
    static constexpr int MAX_POINT_LIGHTS = 4;

    LightType Type = LightType::Point;
    Color Tint = Color::WHITE;
    float Intensity = 1.0f;
    float Range = 10.0f;                 ///< Metres at which a point light has faded out.
    LayerMask CullingMask = ALL_LAYERS;  ///< It lights all that a camera draws whose mask shares a layer with this.

    void Describe(Fields& fields) override;

    /// The active and enabled ones, in the order of their activation.
    static const std::vector<Light*>& All();

private:
    void OnActivated() override;
    void OnDeactivated() override;
};

}  // namespace vallundo
