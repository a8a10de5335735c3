#pragma once

#include <cstdint>

namespace vallundo {

/// How often this thread has called `new` so far. Tests, benchmarks and the drive tool take differences of it.
std::int64_t AllocationCount();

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
