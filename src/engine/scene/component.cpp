/*
 * Carries a component through its life and hands its delayed calls and steps to the Scheduler.
 * Create, UpdateActivation and TearDown are guarded by flags, so a repeated call does nothing and
 * no callback comes twice in a row.
 */
#include "engine/scene/component.h"

#include <fmt/core.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/scheduler.h"

namespace vallundo {

std::string Component::ToString() const {
    return fmt::format("{} ({})", object != nullptr ? object->Path() : "", TypeName(typeid(*this)));
}

void Component::SetEnabled(bool on) {
    enabled = on;
    UpdateActivation();
}

void Component::CallLater(float seconds, Handler<> call) {
    Scheduler::Delay(*this, seconds, 0.0f, std::move(call));
}

void Component::CallRepeating(float firstAfter, float period, Handler<> call) {
    Scheduler::Delay(*this, firstAfter, period, std::move(call));
}

bool Component::IsCallPending(const Handler<>& call) const {
    return Scheduler::IsPending(*this, call);
}

void Component::CancelCall(const Handler<>& call) {
    Scheduler::Cancel(*this, &call);
}

void Component::CancelCalls() {
    Scheduler::Cancel(*this, nullptr);
}

void Component::WatchTransform() {
    Transform& transform = GetTransform();
    transform.watched = true;
    // A stale pose would swallow the next change.
    transform.UpdateWorld();
}

void Component::PhysicsTick() {
    // Reached when the class does not override the step: the first call takes the component off
    // that step's list.
    Scheduler::DropStep(*this, StepKind::Physics);
}

void Component::Tick() {
    Scheduler::DropStep(*this, StepKind::Frame);
}

void Component::LateTick() {
    Scheduler::DropStep(*this, StepKind::Late);
}

void Component::Create() {
    if (!created && !tornDown) {
        created = true;
        OnCreated();
    }
}

void Component::UpdateActivation() {
    // An enabled component under a switched-off parent gives false, as does one not yet created.
    const bool wanted = created && enabled && !tornDown && object->ActiveInHierarchy();
    if (wanted == activated) {
        return;
    }
    // Set before the callback, so a callback that switches this component again is compared with
    // the new state.
    activated = wanted;
    if (activated) {
        Scheduler::Add(*this);
        OnActivated();
    } else {
        Scheduler::Remove(*this);
        OnDeactivated();
    }
}

void Component::TearDown() {
    if (tornDown) {
        return;
    }
    // Set first, which makes UpdateActivation want false: an active component gets OnDeactivated
    // before OnDestroyed.
    tornDown = true;
    UpdateActivation();
    if (created) {
        OnDestroyed();
    }
}

}  // namespace vallundo
