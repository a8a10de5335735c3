/*
 * Counts allocations per thread, through the sanitizer's hook or a replaced global operator new,
 * to which the standard array form also leads.
 */
#include "engine/base/allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::int64_t allocationCount = 0;
std::int64_t streamingCount = 0;

}  // namespace

#ifdef __SANITIZE_ADDRESS__

// The sanitizer keeps its own `new`, and tells of every allocation through this hook.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    ++allocationCount;
}

#else

void* operator new(std::size_t size) {
    ++allocationCount;
    // malloc may answer null for 0 bytes, which would pass for a failure here.
    void* memory = std::malloc(size > 0 ? size : 1);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

#endif

namespace vallundo {

std::int64_t AllocationCount() {
    return allocationCount;
}

void NoteStreaming() {
    ++streamingCount;
}

std::int64_t StreamingCount() {
    return streamingCount;
}

UncountedAllocations::UncountedAllocations() : countBefore(allocationCount) {}

// Puts back this thread's count: 10 before and 13 now gives 10. It must therefore end on the
// thread where it began.
UncountedAllocations::~UncountedAllocations() {
    allocationCount = countBefore;
}

}  // namespace vallundo
