#include "engine/render/lens_flare.h"

#include "engine/scene/fields.h"

namespace vallundo {
namespace {

struct Disc {
    float place;   ///< 0 at the light, 1 at the picture's middle.
    float radius;  ///< As a share of the light's distance.
    Color color;
};

constexpr std::array DISCS{
    Disc{0.0f, 0.22f, {1.0f, 0.95f, 0.8f, 0.45f}},
    Disc{0.3f, 0.025f, {1.0f, 0.8f, 0.5f, 0.25f}},
    Disc{0.5f, 0.05f, {0.5f, 0.9f, 1.0f, 0.15f}},
    Disc{0.75f, 0.02f, {1.0f, 0.6f, 0.9f, 0.2f}},
};

/// The flare fades as the light goes from the first of these cosines off the line of sight to the second.
constexpr float FULL_ALIGNMENT = 0.8f;
constexpr float LAST_ALIGNMENT = 0.6f;

}  // namespace

REGISTER_COMPONENT(LensFlare);

void LensFlare::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Add("Tint", Tint);
    fields.Add("Brightness", Brightness);
}

Bounds LensFlare::WorldBounds() const {
    // Wide enough for the glow to fade out before its centre is culled, at the distances of a sun.
    constexpr float REACH = 100.0f;
    return {GetTransform().Position(), Vec3(REACH)};
}

void LensFlare::BuildGeometry(const View& view, GeometryBuilder& geometry) {
    const Vec3 light = GetTransform().DrawPlacement().Position - view.Position;
    const float depth = Dot(light, view.Forward);
    const float strength =
        Brightness * InverseLerp(LAST_ALIGNMENT, FULL_ALIGNMENT, Dot(Normalized(light), view.Forward));
    if (strength <= 0.0f || std::max({Tint.r, Tint.g, Tint.b}) <= 0.0f) {
        return;
    }
    for (const Disc& disc : DISCS) {
        const Vec3 center = Lerp(light, view.Forward * depth, disc.place);
        const float radius = disc.radius * depth;
        const Color color = disc.color * Tint.WithAlpha(strength);
        geometry.AddQuad(center, view.Right * radius, view.Up * radius, ToColor32(color));
    }
}

}  // namespace vallundo
