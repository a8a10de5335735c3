/*
 * Advances the game in fixed steps of a sixtieth of a second while measuring on the machine's
 * clock what each step costs. Each completed frame goes to the statistics and to the current lap,
 * and then the log is checked. The log listener installed by the constructor records the first
 * unannounced error, which makes that check fail from then on.
 */
#include "drive/driver.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/base/allocations.h"
#include "engine/base/log.h"
#include "engine/math/scalar.h"
#include "engine/render/graphics.h"
#include "engine/runtime/frame_loop.h"

namespace vallundo {
namespace {

using MachineClock = std::chrono::steady_clock;

double MillisecondsSince(MachineClock::time_point start) {
    return std::chrono::duration<double, std::milli>(MachineClock::now() - start).count();
}

/// What all the process's threads have had of the cores, in milliseconds.
double ProcessorMilliseconds() {
    // Threads add up, so this can grow faster than the wall clock: two threads busy for 10 ms
    // count as 20.
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) * 1000.0 + static_cast<double>(used.tv_nsec) / 1.0e6;
}

}  // namespace

Driver::Driver(Engine& runningEngine) : engine(runningEngine) {
    Log::SetListener([this](LogLevel level, std::string_view text) {
        // An announcement matches anywhere in the text. The lists are read as each line arrives,
        // so an announcement must come before the line it excuses.
        const auto covers = [text](const std::string& announced) { return text.find(announced) != text.npos; };
        warningCount += level == LogLevel::Warning && std::ranges::none_of(announcedWarnings, covers) ? 1 : 0;
        if (level == LogLevel::Error && firstError.empty() && std::ranges::none_of(announcedErrors, covers)) {
            firstError = text;
        }
    });
}

Driver::~Driver() {
    // The listener holds this object's address, so it must not outlive the driver.
    Log::SetListener(nullptr);
}

Status Driver::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        if (Status status = RunFrame(); !status) {
            return status;
        }
    }
    return {};
}

Status Driver::RunSeconds(float seconds) {
    // Rounded to whole frames: 0.02 s is 1.2 frames and runs 1, while 0.005 s is 0.3 and runs
    // none.
    return RunFrames(RoundToInt(seconds * FRAMES_PER_SECOND));
}

Status Driver::CheckLog() const {
    if (!firstFinding.empty()) {
        return Fail("{}", firstFinding);
    }
    return firstError.empty() ? Status() : Fail("an error in the log: {}", firstError);
}

void Driver::AddToLap(double frameMs) {
    constexpr double SHORTEST_FRAME_SECONDS = 1.0 / FRAMES_PER_SECOND;
    ++lap.Frames;
    lap.WorkSeconds += frameMs / 1000.0;
    // A frame of 10 ms adds 0.010 to the work but 0.0167 here; one of 30 ms adds 0.030 to both.
    lap.PacedSeconds += std::max(frameMs / 1000.0, SHORTEST_FRAME_SECONDS);
    lap.LongestFrameMs = std::max(lap.LongestFrameMs, frameMs);
}

Status Driver::RunFrame() {
    // Raised before the counters and clocks are read, so the handlers' own cost stays out of the
    // frame's figures.
    BeforeFrame.Raise();

    FrameStats::Frame frame;
    const std::int64_t allocationsBefore = AllocationCount();
    const std::int64_t streamingBefore = StreamingCount();
    const MachineClock::time_point start = MachineClock::now();
    const double processorBefore = ProcessorMilliseconds();
    // A failed step returns at once and leaves no trace in the statistics or the lap.
    if (Status status = FrameLoop::Simulate(1.0 / FRAMES_PER_SECOND); !status) {
        return status;
    }
    double drawingMs = 0.0;
    if (engine.Renders() && measuresDrawing && drawingAllowed) {
        const MachineClock::time_point drawingStart = MachineClock::now();
        engine.Draw();
        Graphics::Finish();
        drawingMs = MillisecondsSince(drawingStart);
        const FrameStatistics drawn = Graphics::Statistics();
        frame.DrawCalls = drawn.DrawCalls;
        frame.Triangles = drawn.Triangles;
        frame.ProgramsBuilt = drawn.ProgramsBuilt;
        frame.TexelsUploaded = drawn.TexelsUploaded;
        frame.VerticesUploaded = drawn.VerticesUploaded;
    }
    FrameLoop::EndFrame();
    frame.TotalMs = MillisecondsSince(start);
    // All that is not drawing, the end of the frame included: 12 ms in total with 7 of drawing
    // gives 5.
    frame.SimulationMs = frame.TotalMs - drawingMs;
    frame.ProcessorMs = ProcessorMilliseconds() - processorBefore;
    frame.Allocations = AllocationCount() - allocationsBefore;
    frame.Streams = StreamingCount() != streamingBefore;
    // A frame that drew nothing passes an empty span, so it is not charged with calls left from an
    // earlier one.
    stats.Add(frame, frame.DrawCalls > 0 ? Graphics::DrawnCalls() : std::span<const DrawnCall>());
    AddToLap(frame.TotalMs);
    // Checked last, so the frame that fails is still counted.
    return CheckLog();
}

}  // namespace vallundo
