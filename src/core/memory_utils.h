#pragma once

namespace vallundo {

/// The points where the game would like its memory tidied: after loading, at a reset and around a pause. Memory here
/// goes back as each thing is freed, so there is nothing to collect and nothing to reserve; the calls mark the
/// places all the same, so that a port that needs them has them.
struct MemoryUtils {
    static void DoGC() {}
    static void Preallocate(int /*megabytes*/) {}
};

}  // namespace vallundo
