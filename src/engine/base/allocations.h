#pragma once

#include <cstdint>

namespace vallundo {

/// How often this thread has called `new` so far. Tests, benchmarks and the drive tool take differences of it.
std::int64_t AllocationCount();

/// Marks the present frame as one that streams: it builds or takes down a piece of the world, which may allocate.
/// The drive tool counts allocations apart in the frames that stream nothing.
void NoteStreaming();
/// How often NoteStreaming was called so far.
std::int64_t StreamingCount();

/// While one lives, allocations are not counted: for calls into a library whose heap is not ours to mend.
class UncountedAllocations {
public:
    UncountedAllocations();
    ~UncountedAllocations();
    UncountedAllocations(const UncountedAllocations&) = delete;
    UncountedAllocations& operator=(const UncountedAllocations&) = delete;

private:
    std::int64_t countBefore;
};

}  // namespace vallundo
