#pragma once

#include <optional>

#include "engine/math/vector.h"

namespace vallundo {

struct Ray {
    Vec3 Origin;
    Vec3 Direction = FORWARD;  ///< Unit length.

    Vec3 PointAt(float distance) const { return Origin + Direction * distance; }
};

/// An upright rectangle from its corner with the least x and y.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    bool Contains(Vec2 point) const { return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax(); }
    bool operator==(const Rect&) const = default;
};

/// A box along the axes.
struct Bounds {
    Vec3 Center;
    Vec3 Extents;  ///< Half the size.

    static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vec3 Min() const { return Center - Extents; }
    Vec3 Max() const { return Center + Extents; }
    Vec3 Size() const { return Extents * 2.0f; }

    /// Grows to hold the point or the box.
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);

    bool Contains(Vec3 point) const;
    bool Intersects(const Bounds& other) const;
    Vec3 ClosestPoint(Vec3 point) const;
    /// The distance at which the ray enters; 0 when it starts inside.
    std::optional<float> Intersect(const Ray& ray) const;

    /// The box around this one after the matrix has moved it.
    Bounds Transformed(const Mat4& matrix) const;
};

}  // namespace vallundo
