#pragma once

#include <cstdint>

namespace vallundo {

/// The one clock. The frame loop advances it: by the machine's time in a window, by exact frames in tests and tools.
/// All values are seconds and stand still within a frame.
class Time {
public:
    static constexpr float DEFAULT_PHYSICS_STEP = 0.02f;
    /// A longer frame counts as this much game time, so that a stall does not spiral.
    static constexpr float LONGEST_FRAME = 0.1f;

    /// Scaled time since the start. Inside a physics step it is that step's own time.
    static float GameTime();
    /// Scaled length of this frame; 0 while paused. Inside a physics step it is the step.
    static float DeltaTime();
    static float TimeSinceSceneLoad();

    /// Unscaled time since the start.
    static float RealTime() { return static_cast<float>(PreciseRealTime()); }
    static double PreciseRealTime();
    static float RealDeltaTime();

    /// 0 stops the physics steps, not Tick.
    static float TimeScale();
    static void SetTimeScale(float scale);

    static float PhysicsStep();
    static void SetPhysicsStep(float seconds);
    static bool InPhysicsStep();

    /// Frames and physics steps begun so far.
    static int FrameCount();
    static std::int64_t StepCount();

    /// How far the frame is past the last physics step, 0 to 1 of a step.
    static float StepFraction();

    /// Moves real and game time on to their next whole seconds, and lets the next physics step fall due there. Tools
    /// call it as a scene starts, so that its clocks and its steps run alike whatever ran before, however many frames
    /// that took.
    static void AlignToWholeSecond();

private:
    friend class FrameLoop;
    friend class Scenes;

    static void BeginFrame(double realSeconds);
    /// Enters the next physics step, if one is due.
    static bool BeginStep();
    static void EndStep();
    static void MarkSceneLoad();
    /// Back to time 0, scale 1 and the default step. The counts go on, because caches are keyed by them.
    static void Reset();
};

}  // namespace vallundo
