#pragma once

#include <vector>

#include "engine/math/color.h"

namespace vallundo {

/// A smooth function through keys, holding its end values beyond them unless it loops.
/// In files: `[[time, value], [time, value, inSlope, outSlope], ...]`, or `{"keys": [...], "loop": true}`.
class Curve {
public:
    struct Key {
        float Time = 0.0f;
        float Value = 0.0f;
        float InSlope = 0.0f;
        float OutSlope = 0.0f;
    };

    Curve() = default;
    /// The keys must rise in time.
    explicit Curve(std::vector<Key> sortedKeys, bool loop = false) : keys(std::move(sortedKeys)), loops(loop) {}

    /// The slope that a key without one gets: along its neighbours, and level at a peak, dip or shelf, so that the
    /// curve does not overshoot. Two keys make a straight line.
    static float NaturalSlope(const std::vector<Key>& keys, std::size_t index);

    /// 0 when there are no keys.
    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys; }
    bool IsEmpty() const { return keys.empty(); }
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().Time; }

private:
    std::vector<Key> keys;
    bool loops = false;
};

/// Colours blended along 0..1. In files: `[[0, "#FFFFFF"], [1, "#FFFFFF00"]]`.
class Gradient {
public:
    struct Key {
        float Time = 0.0f;
        Color Value;
    };

    Gradient() = default;
    /// The keys must rise in time.
    explicit Gradient(std::vector<Key> sortedKeys) : keys(std::move(sortedKeys)) {}

    /// White when there are no keys.
    Color Evaluate(float time) const;
    bool IsEmpty() const { return keys.empty(); }

private:
    std::vector<Key> keys;
};

}  // namespace vallundo
