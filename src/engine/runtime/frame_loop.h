#pragma once

#include "engine/base/result.h"

namespace vallundo {

/// One frame of the whole engine, in the order that docs/architecture.md lays down. It needs no window: tests call
/// it directly.
class FrameLoop {
public:
    /// Everything before drawing. Fails when a scene that was asked for cannot be loaded.
    static Status Simulate(double realSeconds);
    /// Everything after drawing: the frame's deferred destruction.
    static void EndFrame();

    /// Destroys every object and puts the engine's systems back as they were at the start.
    static void Reset();

private:
    static void RunPhysicsSteps();
};

}  // namespace vallundo
