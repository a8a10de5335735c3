#pragma once

#include <cstdint>

namespace vallundo {

/// The Park-Miller generator, for whatever must come out the same from the same seed: track, items, decorations.
/// Every member but Init and Reset draws, so never put two in one expression, whose order C++ leaves open.
class RandomGenerator {
public:
    /// A seed of 0 stays 0: every value is 0 and every range gives its minimum.
    void Init(int newSeed) { originalSeed = seed = static_cast<std::uint64_t>(std::int64_t{newSeed}); }
    void Reset() { seed = originalSeed; }

    std::uint64_t NextRandom() { return seed = seed * A % M; }
    /// A seed for a child generator.
    int RandomSeed() { return static_cast<int>(NextRandom()); }
    int ValueInt() { return RandomSeed(); }
    /// 0 to 1, both included.
    float Value() { return static_cast<float>(static_cast<double>(NextRandom()) / static_cast<double>(M)); }

    float Range(float min, float max) { return (max - min) * Value() + min; }
    /// Below `max` but for about one draw in 30 million: clamp the result before indexing with it.
    int Range(int min, int max) { return min + static_cast<int>(static_cast<float>(max - min) * Value()); }

private:
    static constexpr std::uint64_t A = 16807;
    static constexpr std::uint64_t M = 2147483647;

    std::uint64_t originalSeed = 0;
    std::uint64_t seed = 0;
};

}  // namespace vallundo
