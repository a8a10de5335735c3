/*
 * Times what many objects cost a frame, and what finding one component among them costs. Populate
 * makes one object per component, RunFrame drives the loop, and both benchmarks reset it at the
 * end so that the next call can fill it afresh.
 */
#include <benchmark/benchmark.h>

#include "engine/base/allocations.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

// Overrides Tick with next to no work, so that its frames, set against those of Idle, show the
// cost of the calls.
class Ticking final : public Component {
    void Tick() override { ++ticks; }

    int ticks = 0;
};

class Idle final : public Component {};
class Lonely final : public Component {};

template <class T>
void Populate(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        CreateObject("Object").AddComponent<T>();
    }
}

void RunFrame() {
    benchmark::DoNotOptimize(FrameLoop::Simulate(1.0 / 60.0));
    FrameLoop::EndFrame();
}

template <class T>
void Frame(benchmark::State& state) {
    Populate<T>(state.range(0));
    // These frames run before the allocation count is taken, so first-time allocations in them
    // stay out of it.
    for (int warmUp = 0; warmUp < 4; ++warmUp) {
        RunFrame();
    }
    const std::int64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        RunFrame();
    }
    const std::int64_t allocations = AllocationCount() - allocationsBefore;
    state.counters["allocations"] = static_cast<double>(allocations);
    FrameLoop::Reset();
}

void FindSingleton(benchmark::State& state) {
    Populate<Idle>(state.range(0));
    // Made after all the Idle objects, so the search is for the newest object.
    Populate<Lonely>(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindComponent<Lonely>());
    }
    FrameLoop::Reset();
}

BENCHMARK(Frame<Ticking>)->Arg(5000)->Unit(benchmark::kMicrosecond);
// The run with no objects gives the bare cost of a frame.
BENCHMARK(Frame<Idle>)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindSingleton)->Arg(0)->Arg(5000);

}  // namespace
}  // namespace vallundo
