#pragma once

#include "engine/math/curve.h"
#include "engine/render/dynamic_renderer.h"

namespace vallundo {

/// A ribbon, facing the camera, along the way that its object has come. The texture's u runs from head to tail.
/// It starts afresh each time it is activated.
class TrailRenderer final : public DynamicRenderer {
public:
    float Lifetime = 0.5f;    ///< Seconds of game time that a point lasts.
    float StartWidth = 0.5f;  ///< Metres, at the head.
    float EndWidth = 0.0f;
    float MinSpacing = 0.5f;  ///< Metres between points.
    Gradient Colors;          ///< From head to tail.
    bool Emitting = true;

    void Describe(Fields& fields) override;
    /// Call it after a teleport.
    void Clear() { points.clear(); }

    Bounds WorldBounds() const override;

private:
    struct Point {
        Vec3 Position;
        float Time = 0.0f;
    };

    void OnActivated() override;
    void LateTick() override;
    void BuildGeometry(const View& view, GeometryBuilder& geometry) override;

    std::vector<Point> points;  ///< Oldest first. The last follows the object until it is far enough from the rest.
};

}  // namespace vallundo
