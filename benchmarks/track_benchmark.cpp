/*
 * Times the streaming of track chunks through the real run scene, with rendering off and the
 * player's data in a temporary folder. The location is selected before the scene loads, half a
 * second of frames lets the run begin, and then each iteration adds a chunk and simulates one
 * frame. Trimming old chunks and ending the frame happen with the clock paused. A failure at any
 * checked step skips the benchmark with its message.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scenes.h"
#include "run/level_start_preferences.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;

/// What a frame of the run that streams a chunk in costs in each location: the chunk's meshes and collider, that
/// frame's share of the items and decorations, and the rest of the run's simulation. The oldest chunk goes, as it does
/// behind a rider.
void StreamChunk(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vallundo-track-benchmark";
    const Result<std::unique_ptr<Engine>> engine = Engine::Start({.Render = false, .DataFolder = folder.string()});
    if (!engine) {
        state.SkipWithError(engine.Error().Message.c_str());
        return;
    }
    LevelStartPreferences::SelectLocation(static_cast<LocationType>(state.range(0)), DifficultyType::Easy);
    if (const Status loaded = Scenes::LoadNow("InGame"); !loaded) {
        state.SkipWithError(loaded.Error().Message.c_str());
        return;
    }
    for (int frame = 0; frame < 30; ++frame) {
        if (const Status status = FrameLoop::Simulate(FRAME_SECONDS); !status) {
            state.SkipWithError(status.Error().Message.c_str());
            return;
        }
        FrameLoop::EndFrame();
    }
    TrackManager& track = *TrackManager::Instance();
    // Noted before timing, so that the count below leaves out the chunks of the start.
    const int firstId = track.CurrentPath()->GetLastChunk()->id;
    float metres = 0.0f;
    for ([[maybe_unused]] const auto iteration : state) {
        // Asked for again in each iteration, so a path that the simulation has replaced is not
        // held on to.
        TrackPath& path = *track.CurrentPath();
        path.AddChunk();
        if (const Status status = FrameLoop::Simulate(FRAME_SECONDS); !status) {
            state.SkipWithError(status.Error().Message.c_str());
            return;
        }
        metres += path.GetLastChunk()->Length();
        state.PauseTiming();
        // With a newest id of 12 and MaxChunks of 5, ids below 8 go and 8 to 12 stay.
        path.RemoveChunksWithIdBelow(path.GetLastChunk()->id - track.MaxChunks + 1);
        FrameLoop::EndFrame();
        state.ResumeTiming();
    }
    // Taken from the ids, so chunks that the simulation adds by itself count too, and this can
    // exceed the iterations.
    state.counters["chunks"] = track.CurrentPath()->GetLastChunk()->id - firstId;
    state.counters["metres_each"] = metres / static_cast<float>(state.iterations());
    state.SetLabel(std::string(NameOf(static_cast<LocationType>(state.range(0)))));
}

// The fixed count gives every location the same 200 iterations, whatever a frame costs there.
BENCHMARK(StreamChunk)
    ->Arg(static_cast<int>(LocationType::FrozenLane))
    ->Arg(static_cast<int>(LocationType::IcyCaves))
    ->Arg(static_cast<int>(LocationType::DangerCliffs))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

}  // namespace
}  // namespace vallundo
