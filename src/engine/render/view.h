#pragma once

#include <array>

#include "engine/math/shapes.h"

namespace vallundo {

/// What one camera sees in this frame. All drawing is done relative to its position, so that nothing shakes far
/// from the world's origin.
struct View {
    DVec3 Position;
    Vec3 Right = RIGHT;
    Vec3 Up = UP;
    Vec3 Forward = FORWARD;
    bool Orthographic = false;
    float FarClip = 0.0f;
    Mat4 ToClip;  ///< From a point relative to Position.

    Vec3 Relative(Vec3 worldPoint) const { return DVec3(worldPoint) - Position; }
    /// Half the picture's height in metres, at a depth along Forward.
    float HalfHeightAt(float depth) const { return Orthographic ? halfHeight : halfHeight * depth; }

    /// Sets ToClip and the planes from the axes.
    void SetProjection(const Mat4& projection);
    /// False only when the box, in world space, is surely out of sight.
    bool Sees(const Bounds& box) const;

private:
    std::array<Vec4, 6> planes;  ///< Facing inward; relative to Position.
    float halfHeight = 1.0f;     ///< At a metre's depth, or at any when orthographic.
};

}  // namespace vallundo
