#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace vallundo {

constexpr float PI = 3.14159265358979f;
constexpr float DEG_TO_RAD = PI / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / PI;
constexpr float UNLIMITED = std::numeric_limits<float>::infinity();

/// Unlike std::clamp it bears `low` above `high`, and tests `low` first.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    if (value < low) {
        return low;
    }
    return value > high ? high : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float Square(float value) {
    return value * value;
}

/// 1 for zero.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

/// Every Lerp and Slerp of the engine clamps t to 0..1.
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, clamped to 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

/// Lerp with an eased start and end.
float SmoothStep(float from, float to, float t);

/// Lands exactly on the target.
float MoveTowards(float current, float target, float maxDelta);

/// A critically damped spring that reaches the target in about `smoothTime` and never overshoots it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = UNLIMITED);

/// Floored modulo, in [0, length); 0 for length 0.
float Repeat(float value, float length);
float PingPong(float value, float length);

/// Degrees, the short way round. DeltaAngle is in (-180, 180].
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

/// Equal but for rounding errors.
bool Approximately(float a, float b);

/// Conversions that saturate and turn NaN into 0. RoundToInt sends halves to the even neighbour.
int TruncateToInt(double value);
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

/// A container's size as an int, for the game's signed arithmetic.
template <class Container>
constexpr int Count(const Container& container) {
    return static_cast<int>(std::size(container));
}

}  // namespace vallundo
