/*
 * Collects debug lines and balls in two lists that stay until Clear. Boxes and spheres are broken
 * into lines, so the developer check in Line covers them too.
 */
#include "engine/render/debug_draw.h"

#include <vector>

#include "engine/runtime/application.h"

namespace vallundo {
namespace {

std::vector<DebugDraw::Segment> segments;
std::vector<DebugDraw::Ball> balls;

Vec3 UnitAxis(int index) {
    // The remainder lets callers ask for the next axes without wrapping: index 4 gives y.
    return Mat3(1.0f)[index % 3];
}

}  // namespace

void DebugDraw::Line(Vec3 from, Vec3 to, Color color) {
    if (Application::IsDeveloper()) {
        segments.push_back({from, to, ToColor32(color)});
    }
}

void DebugDraw::Box(const Bounds& box, Color color) {
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 along = UnitAxis(axis) * box.Extents;
        const Vec3 first = UnitAxis(axis + 1) * box.Extents;
        const Vec3 second = UnitAxis(axis + 2) * box.Extents;
        // The four edges parallel to this axis; three axes make the box's 12. The extents are half
        // sizes.
        for (const Vec3& edge : {first + second, first - second, -first + second, -first - second}) {
            Line(box.Center + edge - along, box.Center + edge + along, color);
        }
    }
}

void DebugDraw::Sphere(Vec3 center, float radius, Color color) {
    constexpr int SIDES = 24;
    for (int axis = 0; axis < 3; ++axis) {
        const auto corner = [&](int index) {
            const float angle = 2.0f * PI * static_cast<float>(index) / SIDES;
            return center + (UnitAxis(axis) * std::cos(angle) + UnitAxis(axis + 1) * std::sin(angle)) * radius;
        };
        for (int side = 0; side < SIDES; ++side) {
            // Corner 24 lies at a full turn, on corner 0, which closes the circle. Three circles
            // take 72 lines.
            Line(corner(side), corner(side + 1), color);
        }
    }
}

void DebugDraw::SolidSphere(Vec3 center, float radius, Color color) {
    // Needs its own check because it does not go through Line.
    if (Application::IsDeveloper()) {
        balls.push_back({center, radius, ToColor32(color)});
    }
}

std::span<const DebugDraw::Ball> DebugDraw::Balls() {
    // The span is valid only until the next ball is added or the list is cleared.
    return balls;
}

std::span<const DebugDraw::Segment> DebugDraw::Segments() {
    return segments;
}

void DebugDraw::Clear() {
    segments.clear();
    balls.clear();
}

}  // namespace vallundo
