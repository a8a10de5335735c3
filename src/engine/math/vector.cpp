/*
 * Measures, projects and moves vectors. Turning functions treat direction and length apart: the
 * direction turns by a quaternion from AngleAxis, while the length changes linearly. Vectors too
 * short to have a direction are caught first or end up as ZERO, so they fall back to plain
 * movement or a zero angle.
 */
#include "engine/math/vector.h"

#include "engine/math/rotation.h"

namespace vallundo {
namespace {

/// The axis about which one direction turns to another; any that will do for opposite ones.
Vec3 TurnAxis(Vec3 from, Vec3 to) {
    const Vec3 axis = Normalized(Cross(Normalized(from), Normalized(to)));
    return axis == ZERO ? AnyPerpendicular(from) : axis;
}

}  // namespace

bool Approximately(Vec3 a, Vec3 b) {
    // The tolerance is a fixed distance, unlike the relative one for floats.
    return DistanceSquared(a, b) < Square(TINY_LENGTH);
}

bool IsFinite(Vec3 vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

float Angle(Vec3 a, Vec3 b) {
    a = Normalized(a);
    b = Normalized(b);
    if (a == ZERO || b == ZERO) {
        return 0.0f;
    }
    // Using both sine and cosine stays precise near 0 and 180 degrees, where acos alone does not.
    return std::atan2(Length(Cross(a, b)), Dot(a, b)) * RAD_TO_DEG;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    // Positive when `from` turns to `to` counterclockwise by the right-hand rule about the axis.
    // Where the cross product vanishes, Sign gives 1, so opposite directions answer 180.
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vec3 Project(Vec3 vector, Vec3 onto) {
    const Vec3 direction = Normalized(onto);
    // `onto` without direction gives zero, and ProjectOnPlane then returns its vector unchanged.
    return direction * Dot(vector, direction);
}

Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal) {
    return vector - Project(vector, normal);
}

Vec3 Reflect(Vec3 vector, Vec3 unitNormal) {
    return vector - 2.0f * Dot(vector, unitNormal) * unitNormal;
}

Vec3 ClampLength(Vec3 vector, float maxLength) {
    return Length(vector) > maxLength ? Normalized(vector) * maxLength : vector;
}

Vec3 AnyPerpendicular(Vec3 vector) {
    // A vector along RIGHT has no cross product with it, but UP is perpendicular to it. A zero
    // vector gets UP as well.
    const Vec3 perpendicular = Normalized(Cross(Normalized(vector), RIGHT));
    return perpendicular == ZERO ? UP : perpendicular;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const float distance = Distance(current, target);
    // The test for 0 keeps a negative maxDistance from dividing by zero.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + (target - current) / distance * maxDistance;
}

Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxLengthChange) {
    // Without a direction on one side there is nothing to turn, so only maxLengthChange limits the
    // step.
    if (Length(current) <= TINY_LENGTH || Length(target) <= TINY_LENGTH) {
        return MoveTowards(current, target, maxLengthChange);
    }
    // Length moves on its own limit, whatever the angle: from 2 towards 5 with a change of 1 gives
    // 3.
    const float length = MoveTowards(Length(current), Length(target), maxLengthChange);
    const float maxDegrees = maxRadians * RAD_TO_DEG;
    if (Angle(current, target) <= maxDegrees) {
        return Normalized(target) * length;
    }
    return AngleAxis(maxDegrees, TurnAxis(current, target)) * Normalized(current) * length;
}

Vec3 Slerp(Vec3 from, Vec3 to, float t) {
    if (Length(from) <= TINY_LENGTH || Length(to) <= TINY_LENGTH) {
        return Lerp(from, to, t);
    }
    // TurnAxis supplies an axis even for opposite directions, so the halfway point does not
    // collapse to zero.
    const Quat turn = AngleAxis(Angle(from, to) * Clamp01(t), TurnAxis(from, to));
    return turn * Normalized(from) * Lerp(Length(from), Length(to), t);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Without elapsed time the velocity stays as it was, ready for the next call.
    if (deltaTime <= 0.0f) {
        return current;
    }
    constexpr float SHORTEST_SMOOTH_TIME = 0.0001f;
    // Keeps the frequency finite for a smoothTime of 0 or less.
    smoothTime = std::max(smoothTime, SHORTEST_SMOOTH_TIME);

    // The closed form of x'' + 2 w x' + w^2 x = 0, where x is the offset from the goal.
    const float frequency = 2.0f / smoothTime;
    const float decay = std::exp(-frequency * deltaTime);
    // Limits speed by chasing a nearer goal, current - offset: maxSpeed 10 and smoothTime 0.5 put
    // it at most 5 away. An infinite maxSpeed leaves the offset whole.
    const Vec3 offset = ClampLength(current - target, maxSpeed * smoothTime);
    const Vec3 drift = (velocity + frequency * offset) * deltaTime;
    const Vec3 next = current - offset + (offset + drift) * decay;

    // Compared with the real target, not the nearer goal. Past it, the step lands on the target
    // and drops the velocity, which would otherwise carry the next call beyond.
    const bool overshot = Dot(target - current, next - target) > 0.0f;
    // The derivative of the same closed form. `drift` must come from the old velocity, so this
    // update follows the position.
    velocity = overshot ? ZERO : (velocity - frequency * drift) * decay;
    return overshot ? target : next;
}

}  // namespace vallundo
