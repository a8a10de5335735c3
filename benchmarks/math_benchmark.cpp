#include <benchmark/benchmark.h>

#include <cmath>

#include "core/math/math_utils.h"

namespace vallundo {
namespace {

constexpr int CALLS = 100000;
constexpr float FIRST_ARGUMENT = 10.0f;

/// The quick inverse square root over a loop of calls whose argument grows by each result, so that no call can be
/// left out or hoisted; beside it the same loop with the exact form.
void BenchmarkInvSqrt(benchmark::State& state) {
    const bool fast = state.range(0) != 0;
    for (auto _ : state) {
        float x = FIRST_ARGUMENT;
        for (int call = 0; call < CALLS; ++call) {
            x += fast ? MathUtils::InvSqrt(x) : 1.0f / std::sqrt(x);
        }
        benchmark::DoNotOptimize(x);
    }
}

}  // namespace

BENCHMARK(BenchmarkInvSqrt)->ArgName("fast")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace vallundo
