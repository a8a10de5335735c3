#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/math/vector.h"

namespace vallundo {

/// Starts as the identity. `a * b` turns by b, then by a; `a * vector` turns a vector. Its constructor takes w first.
/// No function here makes a NaN: what has no direction counts as no rotation.
using Quat = glm::quat;

inline constexpr Quat NO_ROTATION{1.0f, 0.0f, 0.0f, 0.0f};

/// Degrees, applied z, then x, then y. Positive y turns right, positive x looks down.
Quat Euler(float x, float y, float z);
Quat Euler(Vec3 degrees);
/// Each in [0, 360).
Vec3 EulerAngles(Quat rotation);

/// The axis need not have unit length.
Quat AngleAxis(float degrees, Vec3 axis);

/// Turns FORWARD to `forward`, and UP as near to `up` as can be.
Quat LookRotation(Vec3 forward, Vec3 up = UP);
/// The shortest turn from one direction to another.
Quat FromToRotation(Vec3 from, Vec3 to);

Quat Normalized(Quat rotation);
/// Of a unit rotation.
inline Quat Inverse(Quat rotation) {
    return glm::conjugate(rotation);
}

/// Degrees between two rotations, 0 to 180.
float Angle(Quat a, Quat b);

/// Both go the short way and answer a unit rotation.
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);

/// Lands exactly on the target.
Quat RotateTowards(Quat current, Quat target, float maxDegrees);

}  // namespace vallundo
