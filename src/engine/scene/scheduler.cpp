/*
 * Steps components in order of their serials and runs calls after a delay. Add only queues a
 * component; BeginFrame moves it from the queue into one list for each step it uses and gives it
 * its OnFirstFrame, and RunStep then walks a single list. A component that leaves is blanked out
 * in place, so a walk in progress stays valid, and BeginFrame closes the gaps. Delayed calls live
 * in a list of their own, which RunDueCalls works through.
 */
#include "engine/scene/scheduler.h"

#include "engine/scene/scene_object.h"

namespace vallundo {
namespace {

constexpr std::array ALL_STEP_KINDS{StepKind::Physics, StepKind::Frame, StepKind::Late};

struct StepEntry {
    std::uint64_t serial = 0;
    Component* component = nullptr;  ///< Null once it has left; the list is tidied at the next frame's start.
};

/// Sorted by serial. It keeps its length while it is being walked.
struct StepList {
    std::vector<StepEntry> entries;
    bool hasGaps = false;
};

struct DelayedCall {
    LifeToken owner;
    Handler<> call;  ///< Empty once it has run or was cancelled.
    double dueAt = 0.0;
    float period = 0.0f;
};

std::array<StepList, ALL_STEP_KINDS.size()> stepLists;
std::vector<Ref<Component>> newcomers;
std::vector<DelayedCall> delayedCalls;

StepList& ListOf(StepKind kind) {
    return stepLists[static_cast<std::size_t>(kind)];
}

// Physics, Frame and Late give 1, 2 and 4, so one byte can hold a component's unused steps.
std::uint8_t BitOf(StepKind kind) {
    return static_cast<std::uint8_t>(1 << static_cast<int>(kind));
}

// Gives the entry with this serial or, failing that, the place where it belongs: with 3 and 7 in
// the list, 5 gives the place of 7. Callers therefore compare the serial before they use the
// entry.
auto PlaceOf(StepList& list, std::uint64_t serial) {
    return std::ranges::lower_bound(list.entries, serial, {}, &StepEntry::serial);
}

void CloseGaps(StepList& list) {
    if (list.hasGaps) {
        std::erase_if(list.entries, [](const StepEntry& entry) { return entry.component == nullptr; });
        list.hasGaps = false;
    }
}

bool Matches(const DelayedCall& delayed, const Referable& owner, const Handler<>* call) {
    return delayed.call && delayed.owner == owner.Life() && (call == nullptr || delayed.call == *call);
}

}  // namespace

void Scheduler::Add(Component& component) {
    // The flag keeps a component that is switched off and on again before the next frame from
    // being queued twice.
    if (!component.awaitsScheduling) {
        component.awaitsScheduling = true;
        newcomers.emplace_back(&component);
    }
}

// A component that still waits among the newcomers stays there; BeginFrame passes over it if it is
// not activated by then.
void Scheduler::Remove(Component& component) {
    for (const StepKind kind : ALL_STEP_KINDS) {
        Vacate(component, kind);
    }
}

void Scheduler::DropStep(Component& component, StepKind kind) {
    // The bit has to outlast the removal, or Enrol would put the component back at its next
    // activation.
    component.unusedSteps |= BitOf(kind);
    Vacate(component, kind);
}

void Scheduler::Vacate(Component& component, StepKind kind) {
    StepList& list = ListOf(kind);
    const auto place = PlaceOf(list, component.serial);
    if (place != list.entries.end() && place->serial == component.serial) {
        place->component = nullptr;
        list.hasGaps = true;
    }
}

void Scheduler::Enrol(Component& component) {
    for (const StepKind kind : ALL_STEP_KINDS) {
        if ((component.unusedSteps & BitOf(kind)) != 0) {
            continue;
        }
        StepList& list = ListOf(kind);
        const auto place = PlaceOf(list, component.serial);
        // The old entry is still there when a component left and came back before the gaps were
        // closed. Filling it again keeps one entry per serial.
        if (place != list.entries.end() && place->serial == component.serial) {
            place->component = &component;
        } else {
            list.entries.insert(place, {component.serial, &component});
        }
    }
}

void Scheduler::BeginFrame() {
    // By index: a first frame may activate more components, and those start in this frame too.
    for (std::size_t i = 0; i < newcomers.size(); ++i) {
        Component* component = newcomers[i];
        if (component == nullptr) {
            continue;
        }
        // Cleared before the check and the callback, so that a later Add, even one from within
        // OnFirstFrame, can queue the component again.
        component->awaitsScheduling = false;
        if (!component->activated) {
            continue;
        }
        Enrol(*component);
        if (!component->hadFirstFrame) {
            component->hadFirstFrame = true;
            component->OnFirstFrame();
        }
    }
    newcomers.clear();
    for (StepList& list : stepLists) {
        CloseGaps(list);
    }
}

void Scheduler::RunStep(StepKind kind) {
    constexpr std::array STEPS{&Component::PhysicsTick, &Component::Tick, &Component::LateTick};
    const auto step = STEPS[static_cast<std::size_t>(kind)];
    for (const StepEntry& entry : ListOf(kind).entries) {
        if (entry.component != nullptr) {
            (entry.component->*step)();
        }
    }
}

void Scheduler::Delay(const Referable& owner, float seconds, float period, Handler<> call) {
    delayedCalls.push_back({owner.Life(), std::move(call), double{Time::GameTime()} + seconds, period});
}

bool Scheduler::IsPending(const Referable& owner, const Handler<>& call) {
    return std::ranges::any_of(delayedCalls, [&](const DelayedCall& other) { return Matches(other, owner, &call); });
}

void Scheduler::Cancel(const Referable& owner, const Handler<>* call) {
    for (DelayedCall& delayed : delayedCalls) {
        if (Matches(delayed, owner, call)) {
            // Only emptied, because RunDueCalls may be in the middle of this list; it erases the
            // entry at its end.
            delayed.call = nullptr;
        }
    }
}

void Scheduler::RunDueCalls() {
    // Calls that these calls ask for wait for the next frame.
    const std::size_t count = delayedCalls.size();
    for (std::size_t i = 0; i < count; ++i) {
        DelayedCall& delayed = delayedCalls[i];
        if (!delayed.owner.IsAlive() || delayed.dueAt > Time::GameTime()) {
            continue;
        }
        // Copied, because the call may ask for another delay, which can move the vector's memory
        // and leave `delayed` dangling.
        const Handler<> call = delayed.call;
        if (delayed.period > 0.0f) {
            // Counted from the due time and not from the present, so lateness does not add up. A
            // call due at 2.0 with a period of 0.5 that runs at 2.1 is next due at 2.5. After a
            // long frame it catches up by one call per pass.
            delayed.dueAt += delayed.period;
        } else {
            delayed.call = nullptr;
        }
        call();
    }
    std::erase_if(delayedCalls, [](const DelayedCall& delayed) { return !delayed.call || !delayed.owner.IsAlive(); });
}

void Scheduler::Reset() {
    stepLists = {};
    newcomers.clear();
    delayedCalls.clear();
}

}  // namespace vallundo
