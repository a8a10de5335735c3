/*
 * Builds, reads, compares and blends rotations. Most builders end in AngleAxis, which converts
 * degrees to radians and answers NO_ROTATION for an axis without direction. Comparisons and blends
 * normalise their input or result, so slightly drifted quaternions do no harm, and they treat q
 * and -q as the same rotation.
 */
#include "engine/math/rotation.h"

namespace vallundo {

Quat Euler(float x, float y, float z) {
    // The rightmost factor turns first: z, then x, then y.
    return AngleAxis(y, UP) * AngleAxis(x, RIGHT) * AngleAxis(z, FORWARD);
}

Quat Euler(Vec3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vec3 EulerAngles(Quat rotation) {
    // The columns are where the rotation sends the three axes, from which the angles are read.
    const Mat3 axes = glm::mat3_cast(Normalized(rotation));
    const Vec3 right = axes[0];
    const Vec3 up = axes[1];
    const Vec3 forward = axes[2];

    const float level = std::hypot(forward.x, forward.z);
    // `level` is never negative, so pitch stays within -90 to 90 before wrapping; a pitch of -30
    // comes out as 330.
    const float pitch = std::atan2(-forward.y, level);
    // Looking straight up or down, yaw and roll are the same turn; it is told as yaw.
    constexpr float VERTICAL_LIMIT = 1e-3f;
    const bool vertical = level < VERTICAL_LIMIT;
    // When vertical, forward has almost no heading left, so yaw is read from the right axis.
    const float yaw = vertical ? std::atan2(-right.z, right.x) : std::atan2(forward.x, forward.z);
    const float roll = vertical ? 0.0f : std::atan2(right.y, up.y);

    const Vec3 degrees = Vec3(pitch, yaw, roll) * RAD_TO_DEG;
    return {Repeat(degrees.x, 360.0f), Repeat(degrees.y, 360.0f), Repeat(degrees.z, 360.0f)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 direction = Normalized(axis);
    return direction == ZERO ? NO_ROTATION : glm::angleAxis(degrees * DEG_TO_RAD, direction);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == ZERO) {
        return NO_ROTATION;
    }
    // `up` need not be perpendicular to `forward`: right is square to both, and the second cross
    // product makes the true up.
    const Vec3 right = Normalized(Cross(Normalized(up), forward));
    // `up` is zero or parallel to `forward`, so it cannot settle the roll.
    if (right == ZERO) {
        return FromToRotation(FORWARD, forward);
    }
    return Normalized(glm::quat_cast(Mat3(right, Cross(forward, right), forward)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const float degrees = Angle(from, to);
    const Vec3 axis = Normalized(Cross(Normalized(from), Normalized(to)));
    // The cross product is zero for equal and for opposite directions. Opposite ones need 180
    // degrees about any perpendicular; for equal ones the angle is 0 and the axis does not matter.
    return AngleAxis(degrees, axis == ZERO ? AnyPerpendicular(from) : axis);
}

Quat Normalized(Quat rotation) {
    const float length = glm::length(rotation);
    return length > TINY_LENGTH ? rotation / length : NO_ROTATION;
}

float Angle(Quat a, Quat b) {
    const Quat difference = Inverse(Normalized(a)) * Normalized(b);
    const float sine = Length(Vec3(difference.x, difference.y, difference.z));
    // The vector part and w are sine and cosine of half the angle, hence the doubling. The
    // absolute w picks the shorter way.
    return 2.0f * std::atan2(sine, std::abs(difference.w)) * RAD_TO_DEG;
}

Quat Lerp(Quat from, Quat to, float t) {
    t = Clamp01(t);
    // Flipping the sign when the dot product is negative takes the short way. Sign gives 1 for
    // zero, so neither end is dropped.
    return Normalized(from * (1.0f - t) + to * (t * Sign(glm::dot(from, to))));
}

Quat Slerp(Quat from, Quat to, float t) {
    return Normalized(glm::slerp(Normalized(from), Normalized(to), Clamp01(t)));
}

Quat RotateTowards(Quat current, Quat target, float maxDegrees) {
    const float degrees = Angle(current, target);
    // The test for 0 guards the division when maxDegrees is negative. Otherwise 30 of 90 degrees
    // gives t = 1/3.
    if (degrees <= maxDegrees || degrees == 0.0f) {
        return target;
    }
    return Slerp(current, target, maxDegrees / degrees);
}

}  // namespace vallundo
