#pragma once

#include "engine/render/dynamic_renderer.h"

namespace vallundo {

/// A glow around its object and a row of faint discs across the picture, as from a bright light. What is nearer
/// than the object hides it. In files: `{"Materials": ["Flare"]}`.
class LensFlare final : public DynamicRenderer {
public:
    Color Tint = Color::WHITE;  ///< Black shows nothing.
    float Brightness = 1.0f;

    void Describe(Fields& fields) override;
    Bounds WorldBounds() const override;

private:
    void BuildGeometry(const View& view, GeometryBuilder& geometry) override;
};

}  // namespace vallundo
