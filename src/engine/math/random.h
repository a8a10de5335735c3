#pragma once

#include <cstdint>

#include "engine/math/rotation.h"

namespace vallundo {

/// A stream of random numbers that is the same on every machine for one seed.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) : state(seed) {}

    std::uint32_t Bits();
    /// Where the stream stands: a source made with it goes on with the same numbers.
    std::uint64_t Seed() const { return state; }
    /// 0 to 1, both included.
    float Value();
    /// Both ends included; they may come in either order.
    float Range(float from, float to);
    /// `to` is excluded, unless it equals `from`.
    int Range(int from, int to);

    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Quat Rotation();

private:
    std::uint64_t state;
};

/// The game's global source: `Random().Range(0, 3)`. What only decorates (particles) draws from a source of its own,
/// so that it never changes a seeded run.
RandomSource& Random();

}  // namespace vallundo
