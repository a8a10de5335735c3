/*
 * Moves, wraps and rounds single numbers. The angle functions rest on DeltaAngle, which rests on
 * Repeat, so a change to the wrapping reaches them all. The integer conversions all pass through
 * TruncateToInt for their limits.
 */
#include "engine/math/scalar.h"

#include "engine/math/vector.h"

namespace vallundo {

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The weight is flat at both ends: t = 0.25 gives about 0.156, and 0.5 stays 0.5.
    return LerpUnclamped(from, to, t * t * (3.0f - 2.0f * t));
}

float MoveTowards(float current, float target, float maxDelta) {
    // A negative maxDelta never passes this test and moves the value away from the target.
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Runs the vector version along one axis, so both share the same spring; velocity is carried
    // in and out through x.
    Vec3 velocities = RIGHT * velocity;
    const Vec3 next = SmoothDamp(RIGHT * current, RIGHT * target, velocities, smoothTime, deltaTime, maxSpeed);
    velocity = velocities.x;
    return next.x;
}

float Repeat(float value, float length) {
    if (length == 0.0f) {
        return 0.0f;
    }
    // Flooring keeps negatives in range: -30 with length 360 gives 330, where fmod would give -30.
    const float wrapped = value - std::floor(value / length) * length;
    // Rounding can put a value just under a multiple on either side of the range.
    return wrapped < 0.0f || wrapped >= length ? 0.0f : wrapped;
}

float PingPong(float value, float length) {
    // Rises to length and falls back over twice that: for length 3, value 5 gives 3 - |5 - 3| = 1.
    return length - std::abs(Repeat(value, 2.0f * length) - length);
}

float DeltaAngle(float from, float to) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    const float delta = Repeat(to - from, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float LerpAngle(float from, float to, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    return std::abs(delta) <= maxDelta ? target : current + Sign(delta) * maxDelta;
}

bool Approximately(float a, float b) {
    constexpr float RELATIVE_ERROR = 1e-6f;
    // The tolerance scales with the larger value, so beside 0 only 0 itself counts as equal.
    return std::abs(a - b) <= RELATIVE_ERROR * std::max(std::abs(a), std::abs(b));
}

int TruncateToInt(double value) {
    // NaN fails both comparisons in Clamp and would reach the cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(Clamp<double>(value, Limits::min(), Limits::max()));
}

int RoundToInt(double value) {
    return TruncateToInt(std::nearbyint(value));
}

int FloorToInt(double value) {
    return TruncateToInt(std::floor(value));
}

int CeilToInt(double value) {
    return TruncateToInt(std::ceil(value));
}

}  // namespace vallundo
