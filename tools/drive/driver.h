#pragma once

#include <string>
#include <vector>

#include "drive/frame_stats.h"
#include "engine/base/handler.h"
#include "engine/runtime/engine.h"

namespace vallundo {

/// Runs the game frame by frame on a simulated clock, and watches its log.
class Driver {
public:
    static constexpr int FRAMES_PER_SECOND = 60;

    explicit Driver(Engine& runningEngine);
    ~Driver();

    /// Both fail on an error in the log that was not announced, and on a scene that cannot be loaded.
    Status RunFrames(int count);
    Status RunSeconds(float seconds);
    /// Fails on an error in the log that was not announced, and on a watcher's finding.
    Status CheckLog() const;

    /// Drawing changes nothing in the game, so frames are drawn only when someone will ask what they cost.
    void SetMeasuresDrawing(bool on) { measuresDrawing = on; }
    void SetDrawingAllowed(bool on) { drawingAllowed = on; }

    /// A watcher's finding: it fails the script at the end of the frame, as an error in the log does.
    void Report(std::string finding) {
        if (firstFinding.empty()) {
            firstFinding = std::move(finding);
        }
    }

    /// Errors in the log that hold this text do not fail the script.
    void AnnounceError(std::string text) { announcedErrors.push_back(std::move(text)); }
    /// Warnings in the log that hold this text are not counted.
    void AnnounceWarning(std::string text) { announcedWarnings.push_back(std::move(text)); }
    int WarningCount() const { return warningCount; }

    Engine& GetEngine() { return engine; }
    FrameStats& Stats() { return stats; }

    /// The frames since the lap began.
    struct Lap {
        int Frames = 0;
        double WorkSeconds = 0.0;   ///< What the frames took on the machine's clock.
        double PacedSeconds = 0.0;  ///< The same, each frame shown for its sixtieth of a second at least.
        double LongestFrameMs = 0.0;
    };
    const Lap& CurrentLap() const { return lap; }
    void StartLap() { lap = {}; }

    /// Raised before each frame: where a bot works the controls.
    HandlerList<> BeforeFrame;

private:
    Status RunFrame();
    void AddToLap(double frameMs);

    Engine& engine;
    FrameStats stats;
    Lap lap;
    std::vector<std::string> announcedErrors;
    std::vector<std::string> announcedWarnings;
    std::string firstError;
    std::string firstFinding;
    int warningCount = 0;
    bool measuresDrawing = true;
    bool drawingAllowed = true;
};

}  // namespace vallundo
