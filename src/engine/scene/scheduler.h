#pragma once

#include <cstdint>

#include "engine/base/handler.h"

namespace vallundo {

class Component;

enum class StepKind { Physics, Frame, Late, Count };

/// Decides which components step, and when delayed calls run.
class Scheduler {
public:
    /// An activated component steps from the next frame's start.
    static void Add(Component& component);
    static void Remove(Component& component);
    /// Takes a component that does not override this step off its list for good.
    static void DropStep(Component& component, StepKind kind);

    /// Runs every pending OnFirstFrame and lets the components that were added into the step lists.
    static void BeginFrame();
    static void RunStep(StepKind kind);

    /// A period of 0 runs the call once.
    static void Delay(const Referable& owner, float seconds, float period, Handler<> call);
    static bool IsPending(const Referable& owner, const Handler<>& call);
    /// A null call cancels all of the owner's.
    static void Cancel(const Referable& owner, const Handler<>* call);
    static void RunDueCalls();

    static void Reset();

private:
    static void Enrol(Component& component);
    static void Vacate(Component& component, StepKind kind);
};

}  // namespace vallundo
