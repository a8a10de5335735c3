/*
 * Works on boxes kept as centre and half size. Growing goes through the corners and back, while
 * overlap tests compare centre distances with summed half sizes. Touching counts as overlapping.
 */
#include "engine/math/shapes.h"

namespace vallundo {

void Bounds::Encapsulate(Vec3 point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Contains(Vec3 point) const {
    // A point is a box without size, so points on the surface are inside.
    return Intersects({point, ZERO});
}

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(glm::abs(Center - other.Center), Extents + other.Extents));
}

Vec3 Bounds::ClosestPoint(Vec3 point) const {
    return glm::clamp(point, Min(), Max());
}

std::optional<float> Bounds::Intersect(const Ray& ray) const {
    // Starting at 0 ignores what lies behind the origin. Each axis narrows the stretch of ray
    // inside the box; it misses if nothing remains. Along x, a box from 4 to 6 seen from 0 gives
    // enter 4.
    float enter = 0.0f;
    float leave = UNLIMITED;
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = Center[axis] - ray.Origin[axis];
        // A ray parallel to these faces never crosses them, and dividing could give 0 / 0.
        if (ray.Direction[axis] == 0.0f) {
            if (std::abs(offset) > Extents[axis]) {
                return std::nullopt;
            }
            continue;
        }
        const float toMin = (offset - Extents[axis]) / ray.Direction[axis];
        const float toMax = (offset + Extents[axis]) / ray.Direction[axis];
        // A negative direction meets the max face first, hence min and max.
        enter = std::max(enter, std::min(toMin, toMax));
        leave = std::min(leave, std::max(toMin, toMax));
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    // Absolute columns add up each axis's furthest reach: half sizes of 1 turned by 45 degrees
    // about z reach 1.41 along x and y.
    const Mat3 reach(glm::abs(Vec3(matrix[0])), glm::abs(Vec3(matrix[1])), glm::abs(Vec3(matrix[2])));
    return {Vec3(matrix * Vec4(Center, 1.0f)), reach * Extents};
}

}  // namespace vallundo
