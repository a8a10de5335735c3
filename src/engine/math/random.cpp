/*
 * Turns one 64-bit counter into numbers, directions and rotations. Every draw ends in Bits and
 * moves the state on, so adding, dropping or reordering a call changes all later results for the
 * same seed.
 */
#include "engine/math/random.h"

namespace vallundo {

std::uint32_t RandomSource::Bits() {
    // SplitMix64.
    state += 0x9E3779B97F4A7C15u;
    // The mixing works on a copy; the state itself only gains a constant, so Seed can hand it to
    // another source.
    std::uint64_t mixed = (state ^ (state >> 30)) * 0xBF58476D1CE4E5B9u;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBu;
    return static_cast<std::uint32_t>((mixed ^ (mixed >> 31)) >> 32);
}

float RandomSource::Value() {
    // A float holds whole numbers of 24 bits exactly, and dividing by the largest makes 1
    // reachable.
    constexpr std::uint32_t LARGEST_EXACT = (1u << 24) - 1;
    return static_cast<float>(Bits() & LARGEST_EXACT) / static_cast<float>(LARGEST_EXACT);
}

float RandomSource::Range(float from, float to) {
    // The clamp catches rounding that would step past an end.
    return Clamp(LerpUnclamped(from, to, Value()), std::min(from, to), std::max(from, to));
}

int RandomSource::Range(int from, int to) {
    // 64 bits hold the span even from the least to the greatest int. Multiplying and shifting
    // scales the draw: span 3 with bits 0x80000000 gives step 1.
    const std::int64_t span = std::int64_t{to} - from;
    const auto steps = static_cast<std::int64_t>(Bits() * static_cast<std::uint64_t>(std::abs(span)) >> 32);
    return static_cast<int>(span >= 0 ? from + steps : from - steps);
}

Vec2 RandomSource::InsideUnitCircle() {
    const float angle = Range(0.0f, 2.0f * PI);
    // Area grows with the square of the radius; without the root, points would crowd the centre.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vec3 RandomSource::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vec3 RandomSource::OnUnitSphere() {
    // Equal bands of height cover equal areas of a sphere, so an even height gives even
    // directions.
    const float height = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * PI);
    const float radius = std::sqrt(1.0f - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

Quat RandomSource::Rotation() {
    const Quat aim = FromToRotation(FORWARD, OnUnitSphere());
    // The roll about FORWARD applies first, then the aim.
    return aim * AngleAxis(Range(0.0f, 360.0f), FORWARD);
}

RandomSource& Random() {
    static RandomSource source;
    return source;
}

}  // namespace vallundo
