#include <benchmark/benchmark.h>
#include <malloc.h>

#include "audio/sound_manager.h"
#include "engine/resources/resources.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/sound/sound.h"

namespace vallundo {
namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;

double HeapMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

void RunFrame() {
    benchmark::DoNotOptimize(FrameLoop::Simulate(FRAME_SECONDS));
    FrameLoop::EndFrame();
}

/// The time that sound adds to the first load of the run scene, and its memory once every sound has been played.
/// Clips are read once in a process, so this runs once.
void RunSoundLoad(benchmark::State& state) {
    const double heapBefore = HeapMegabytes();
    if (!Resources::UseInstalledAssets() || !Sound::StartRecording()) {
        state.SkipWithError("no assets or no mixer");
        return;
    }
    for (auto _ : state) {
        Instantiate(*Templates::Find("Audio/RunSound"));
        RunFrame();
    }
    state.counters["loaded_mb"] = HeapMegabytes() - heapBefore;

    for (int id = 0; SoundManager::GetSoundProp(id) != nullptr; ++id) {
        SoundManager::PlayFx(id);
        RunFrame();
        SoundManager::StopFx(id);
    }
    state.counters["all_played_mb"] = HeapMegabytes() - heapBefore;
    FrameLoop::Reset();
}
BENCHMARK(RunSoundLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vallundo
