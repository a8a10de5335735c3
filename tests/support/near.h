/*
 * Compares vectors by distance in GoogleMock expectations and prints their coordinates when one
 * fails.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/math/vector.h"

namespace glm {

// Argument-dependent lookup finds this printer because it stands in the vector type's own
// namespace.
inline void PrintTo(const vec3& vector, std::ostream* out) {
    *out << "(" << vector.x << ", " << vector.y << ", " << vector.z << ")";
}

}  // namespace glm

namespace vallundo {

MATCHER_P2(IsWithin, distance, point,
           "is within " + testing::PrintToString(distance) + " of " + testing::PrintToString(point)) {
    return Distance(arg, point) <= distance;
}

/// `EXPECT_THAT(position, IsNear({1, 2, 3}))`
inline auto IsNear(Vec3 point) {
    return IsWithin(1e-3f, point);
}

}  // namespace vallundo
