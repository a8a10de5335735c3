/*
 * Finds the first key later than the asked time by binary search and blends it with the key before
 * it. Times before the first key or after the last take that key's value. Curve bends its
 * stretches by the keys' slopes, whereas Gradient blends straight. The search relies on keys
 * sorted by time.
 */
#include "engine/math/curve.h"

#include "engine/math/scalar.h"

namespace vallundo {
namespace {

// Keys at the same time count as level, which avoids a division by zero.
float SlopeBetween(const Curve::Key& from, const Curve::Key& to) {
    return to.Time > from.Time ? (to.Value - from.Value) / (to.Time - from.Time) : 0.0f;
}

// Needs `to` later than `from`, as the search in Evaluate ensures.
float Hermite(const Curve::Key& from, const Curve::Key& to, float time) {
    const float span = to.Time - from.Time;
    const float t = (time - from.Time) / span;
    const float rest = 1.0f - t;
    const float eased = t * t * (3.0f - 2.0f * t);
    // Slopes are per unit of time, hence the factor span. The term vanishes at both keys, so the
    // curve still passes through their values.
    const float bend = span * t * rest * (from.OutSlope * rest - to.InSlope * t);
    return LerpUnclamped(from.Value, to.Value, eased) + bend;
}

}  // namespace

float Curve::NaturalSlope(const std::vector<Key>& keys, std::size_t index) {
    if (keys.size() < 2) {
        return 0.0f;
    }
    // At either end both slopes come from the one neighbouring stretch, so their mean is that
    // slope. Inside, slopes 1 and 3 give 1.5. The index must be below keys.size().
    const std::size_t left = std::max<std::size_t>(index, 1);
    const std::size_t right = std::min(index + 1, keys.size() - 1);
    const float before = SlopeBetween(keys[left - 1], keys[left]);
    const float after = SlopeBetween(keys[right - 1], keys[right]);
    // The harmonic mean keeps each stretch between its two values.
    return before * after > 0.0f ? 2.0f * before * after / (before + after) : 0.0f;
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (loops) {
        // With keys from 1 to 3, time 3.5 becomes 1.5. The end time itself wraps to the first key,
        // and a single key gives length 0, which Repeat turns into 0.
        time = keys.front().Time + Repeat(time - keys.front().Time, EndTime() - keys.front().Time);
    }
    // Of several keys at one time the last wins from that time on, which makes a sudden step.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::Time);
    if (next == keys.begin()) {
        return keys.front().Value;
    }
    return next == keys.end() ? keys.back().Value : Hermite(*(next - 1), *next, time);
}

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) {
        return Color::WHITE;
    }
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::Time);
    if (next == keys.begin()) {
        return keys.front().Value;
    }
    if (next == keys.end()) {
        return keys.back().Value;
    }
    const Key& previous = *(next - 1);
    return Lerp(previous.Value, next->Value, InverseLerp(previous.Time, next->Time, time));
}

}  // namespace vallundo
