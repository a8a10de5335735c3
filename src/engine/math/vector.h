#pragma once

#include <glm/glm.hpp>

#include "engine/math/scalar.h"

namespace vallundo {

/// Metres; x right, y up, z forward. Vectors start as zero and matrices as the identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using DVec3 = glm::dvec3;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr Vec3 ZERO{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 ONE{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 RIGHT{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 LEFT{-1.0f, 0.0f, 0.0f};
inline constexpr Vec3 UP{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 DOWN{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 FORWARD{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 BACK{0.0f, 0.0f, -1.0f};

/// A vector shorter than this has no direction.
constexpr float TINY_LENGTH = 1e-5f;

inline float Dot(Vec3 a, Vec3 b) {
    return glm::dot(a, b);
}

/// Cross(RIGHT, UP) is FORWARD.
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return glm::cross(a, b);
}

template <int N>
float LengthSquared(glm::vec<N, float> vector) {
    return glm::dot(vector, vector);
}

template <int N>
float Length(glm::vec<N, float> vector) {
    return std::sqrt(LengthSquared(vector));
}

template <int N>
float Distance(glm::vec<N, float> a, glm::vec<N, float> b) {
    return Length(a - b);
}

template <int N>
float DistanceSquared(glm::vec<N, float> a, glm::vec<N, float> b) {
    return LengthSquared(a - b);
}

/// Zero for a vector with no direction.
template <int N>
glm::vec<N, float> Normalized(glm::vec<N, float> vector) {
    const float length = Length(vector);
    return length > TINY_LENGTH ? vector / length : glm::vec<N, float>(0.0f);
}

template <int N>
glm::vec<N, float> Lerp(glm::vec<N, float> from, glm::vec<N, float> to, float t) {
    return from + (to - from) * Clamp01(t);
}

inline Vec3 WithX(Vec3 vector, float x) {
    return {x, vector.y, vector.z};
}

inline Vec3 WithY(Vec3 vector, float y) {
    return {vector.x, y, vector.z};
}

inline Vec3 WithZ(Vec3 vector, float z) {
    return {vector.x, vector.y, z};
}

/// Nearer to each other than TINY_LENGTH; `==` is exact.
bool Approximately(Vec3 a, Vec3 b);
bool IsFinite(Vec3 vector);

/// Degrees, 0 to 180; 0 when either has no direction.
float Angle(Vec3 a, Vec3 b);
/// Degrees, negative when `from` turns to `to` the negative way about `axis`.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

/// Neither `onto` nor `normal` needs unit length.
Vec3 Project(Vec3 vector, Vec3 onto);
Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal);
Vec3 Reflect(Vec3 vector, Vec3 unitNormal);
Vec3 ClampLength(Vec3 vector, float maxLength);
/// Some unit vector at right angles to this one.
Vec3 AnyPerpendicular(Vec3 vector);

/// Lands exactly on the target.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
/// Turns by at most `maxRadians`, and moves the length toward the target's by at most `maxLengthChange`.
Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxLengthChange = 0.0f);
/// Blends direction and length apart.
Vec3 Slerp(Vec3 from, Vec3 to, float t);
/// A critically damped spring that reaches the target in about `smoothTime` and never overshoots it.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = UNLIMITED);

}  // namespace vallundo
