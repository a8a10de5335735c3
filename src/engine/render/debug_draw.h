#pragma once

#include <span>

#include "engine/math/color.h"
#include "engine/math/shapes.h"

namespace vallundo {

/// Outlines in world space that the main camera draws over its picture, for this frame only. Call them from
/// DrawDebugShapes or any step. Without --developer they do nothing.
class DebugDraw {
public:
    static void Line(Vec3 from, Vec3 to, Color color);
    static void Box(const Bounds& box, Color color);
    static void Sphere(Vec3 center, float radius, Color color);
    /// A filled ball, where an outline would be lost among the others.
    static void SolidSphere(Vec3 center, float radius, Color color);

    // For the engine's drawing.

    struct Segment {
        Vec3 From;
        Vec3 To;
        Color32 Tint;
    };

    struct Ball {
        Vec3 Center;
        float Radius;
        Color32 Tint;
    };

    static std::span<const Segment> Segments();
    static std::span<const Ball> Balls();
    static void Clear();
};

}  // namespace vallundo
