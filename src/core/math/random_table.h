#pragma once

namespace vallundo {

/// A ring of values drawn in advance from the global random source. It fills itself on first use.
class RandomTable {
public:
    static constexpr int RANDOM_COUNT = 10000;

    /// Refills it, seeded with where the global source stands.
    static void Initialize();
    static int Seed();
    /// Seeds the global source too.
    static void SetSeed(int seed);

    static int Count();
    /// The read position.
    static int Id();
    static void SetId(int id);

    static float Value();
    static float Range(float min, float max);
    static int Range(int min, int max);
};

}  // namespace vallundo
