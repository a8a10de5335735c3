/*
 * Times whole frames of three scenes, from the simulation to the finished drawing. One shared
 * body, MeasureFrames, starts an offscreen engine, calls the set-up function it was given, runs
 * warm-up frames and then times RunFrame, reporting allocations and draw statistics beside the
 * time. The set-up functions need the running engine, and FullBudget builds on Slope, whose single
 * frame gives it a draw call count to start from.
 */
#include <benchmark/benchmark.h>

#include "engine/base/allocations.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_fade.h"
#include "engine/resources/resources.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scenes.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr int WARM_UP_FRAMES = 120;
constexpr int BUDGET_DRAW_CALLS = 150;

// Finish comes after DrawFrame so that the measured time includes the drawing itself and not just
// the handing over of commands.
void RunFrame() {
    if (const Status status = FrameLoop::Simulate(FRAME_SECONDS); !status) {
        Log::Fatal(status.Error().Message);
    }
    Graphics::DrawFrame();
    Graphics::Finish();
    FrameLoop::EndFrame();
}

/// Times whole frames at 1280 x 720, until the driver has finished them.
void MeasureFrames(benchmark::State& state, void (*setUp)()) {
    // The engine lives in this local, so it ends with the call. The library may call this function
    // several times with more iterations, and each call starts an engine and sets the scene up
    // again.
    const Result<std::unique_ptr<Engine>> engine = Engine::Start({.Display = {.Offscreen = true}});
    if (!engine) {
        state.SkipWithError(engine.Error().Message.c_str());
        return;
    }
    Resources::AddTestAssets();
    setUp();
    // 120 frames of 1/60 s are two seconds of game time, kept out of both the timing and the
    // allocation count.
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
        RunFrame();
    }
    std::int64_t allocations = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        const std::int64_t before = AllocationCount();
        RunFrame();
        allocations += AllocationCount() - before;
    }
    // A sum over all timed iterations, not a figure per frame; the draw statistics below are read
    // once, after the loop.
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["draw_calls"] = Graphics::Statistics().DrawCalls;
    state.counters["triangles"] = Graphics::Statistics().Triangles;
    state.SetLabel(Graphics::GpuName());
}

void Slope() {
    Scenes::Load("SnowySlope");
    RunFrame();
}

/// The slope, filled up with rocks that cannot share a call, on textured snow and under one blended layer.
void FullBudget() {
    Slope();
    Material::Load("Snow")->SetMainTexture(Texture::Load("Textures/water"));
    const SceneObject& rock = *Templates::Find("Models/Scenery/rock_small");
    // If the slope alone takes 90 calls, 60 rocks are added; at 150 or more the loop below adds
    // none.
    const int spareCalls = BUDGET_DRAW_CALLS - Graphics::Statistics().DrawCalls;
    for (int i = 0; i < spareCalls; ++i) {
        // Thirteen to a row, each lower and farther than the last: rock 14 stands at x = -5, y =
        // -0.84, z = 7.5.
        SceneObject& copy = Instantiate(rock, {i % 13 - 6, -0.06f * i, 4.0f + 0.25f * i}, Euler(-90, i * 40, 0));
        copy.GetComponentInChildren<Renderer>()->OwnMaterial();
    }
    ScreenFade::SetFadeColor(Color::WHITE.WithAlpha(0.2f));
    ScreenFade::FadeOut(0.0f);
}

// Loads no scene, so it makes its own camera. The trees stand in x from -48 to 47 and, by
// whole-number division, in z from 60 to 209.
void ThreeHundredTrees() {
    CreateObject("Camera").AddComponent<Camera>().GetTransform().SetPose({0, 25, 0}, Euler(15, 0, 0));
    for (int i = 0; i < 300; ++i) {
        Instantiate(*Templates::Find("Models/Scenery/pine_far"), {i % 20 * 5 - 48, 0, 60 + i / 2}, Euler(-90, i, 0));
    }
}

/// The CPU column adds up the software renderer's threads; unlike the time, it holds on a busy machine.
void ReportFrameTimes(benchmark::internal::Benchmark* run) {
    run->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}

BENCHMARK_CAPTURE(MeasureFrames, Slope, &Slope)->Apply(ReportFrameTimes);
BENCHMARK_CAPTURE(MeasureFrames, FullBudget, &FullBudget)->Apply(ReportFrameTimes);
BENCHMARK_CAPTURE(MeasureFrames, ThreeHundredTrees, &ThreeHundredTrees)->Apply(ReportFrameTimes);

}  // namespace
}  // namespace vallundo
