#include "avatar/avatar_state_machine.h"

#include <algorithm>

#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

REGISTER_COMPONENT(AvatarStateMachine);

AvatarStateMachine::AvatarStateMachine() = default;
AvatarStateMachine::~AvatarStateMachine() = default;

void AvatarStateMachine::InitStateMachine() {
    avatar = GetComponent<Avatar>();
    for (std::unique_ptr<IAction>& action : actions) {
        action.reset();
    }
    for (std::vector<Transition>& list : evnMatrix) {
        list.clear();
        list.reserve(LIST_CAPACITY);
    }
    events.clear();
    currentAction = nullptr;
    tablesMade = true;

    // Filing a predicate needs only the avatar, so the table may come before the actions.
    InitEventMatrix();
    InitActions();

    // The first entry is no switch: no times, no states around it, no event.
    currentAction = GetAction(ActionCode::SLIDING);
    if (currentAction == nullptr) {
        Log::Error("{} has no action for SLIDING", ToString());
        return;
    }
    // An empty list, not none: the machine's own switches pass none.
    static const ActionArgs NO_ARGUMENTS;
    currentAction->GetIn(&NO_ARGUMENTS);
}

void AvatarStateMachine::AddAction(std::unique_ptr<IAction> action) {
    const int slot = ToIndex(action->GetState());
    if (slot < 0 || slot >= ACTION_SLOTS) {
        Log::Error("{}: no slot for the action of code {}", ToString(), slot);
        return;
    }
    if (actions[slot].get() == currentAction) {
        currentAction = action.get();
    }
    actions[slot] = std::move(action);
}

IEvent& AvatarStateMachine::KeepEvent(std::unique_ptr<IEvent> event) {
    events.push_back(std::move(event));
    return *events.back();
}

void AvatarStateMachine::AddEventTransition(ActionCode fromAction, ActionCode toAction, IEvent& byEvent) {
    byEvent.SetStateMachineRef(*this);
    evnMatrix[ToIndex(fromAction)].push_back({toAction, &byEvent});
}

void AvatarStateMachine::AddEventTransition(ActionCode fromAction, ActionCode toAction,
                                            std::unique_ptr<IEvent> byEvent) {
    AddEventTransition(fromAction, toAction, KeepEvent(std::move(byEvent)));
}

void AvatarStateMachine::RemoveEventTransition(ActionCode fromAction, ActionCode toAction) {
    std::vector<Transition>& list = evnMatrix[ToIndex(fromAction)];
    std::erase_if(list, [toAction](const Transition& transition) { return transition.toAction == toAction; });
}

void AvatarStateMachine::AddEventTransitionFromAllStates(ActionCode toAction, IEvent& byEvent,
                                                         std::span<const ActionCode> fromActionsToIgnore) {
    for (int code = 0; code <= ToIndex(ActionCode::NONE); ++code) {
        const auto from = static_cast<ActionCode>(code);
        if (from == toAction || std::ranges::find(fromActionsToIgnore, from) != fromActionsToIgnore.end()) {
            continue;
        }
        AddEventTransition(from, toAction, byEvent);
    }
}

void AvatarStateMachine::UpdateStateMachine() {
    if (currentAction == nullptr) {
        return;
    }
    const float step = Time::PhysicsStep();
    currentActionTime += Time::DeltaTime();
    currentAction->Update(step);
    // An avatar put away in its own step, as a rival's death hands him back to his pool, is checked no further: in
    // the pool, with no track below, he would only die again.
    if (avatar && !avatar->Object().ActiveInHierarchy()) {
        return;
    }
    if (!CheckEvents() || currentAction == nullptr || !currentAction->IsInstantAction()) {
        return;
    }
    // An instant state steps in the step that enters it, and is checked once more; no further.
    currentAction->Update(step);
    CheckEvents();
}

bool AvatarStateMachine::CheckEvents() {
    if (currentAction == nullptr) {
        return false;
    }
    const int state = ToIndex(currentAction->GetState());
    if (state < 0 || state >= ACTION_SLOTS) {
        return false;
    }
    for (const Transition& transition : evnMatrix[state]) {
        if (transition.byEvent->Check() && CanSwitchTo(transition.toAction)) {
            SwitchTo(transition.toAction);
            return true;
        }
    }
    return false;
}

void AvatarStateMachine::SwitchTo(ActionCode toState, const ActionArgs* list) {
    if (!tablesMade) {
        Log::Info("actions is null");
        return;
    }
    IAction* next = GetAction(toState);
    if (next == nullptr) {
        Log::Error("{}: no action for {}", ToString(), NameOf(toState));
        return;
    }
    nextActionState = next->GetState();
    IAction* previous = currentAction;
    if (previous != nullptr) {
        previous->GetOut();
    }
    prevActionState = previous != nullptr ? previous->GetState() : ActionCode::NONE;
    currentAction = next;
    currentActionTime = 0.0f;
    nextActionState = ActionCode::NONE;
    next->GetIn(list);
    prevActionState = ActionCode::NONE;

    avatarChangeStateEvent.CurrentState = currentAction;
    GameEventDispatcher::Dispatch(this, avatarChangeStateEvent);
}

bool AvatarStateMachine::CanSwitchTo(ActionCode toState) const {
    // A state whose action is not there refuses, so a table may name states that come later.
    IAction* action = GetAction(toState);
    return action != nullptr && action->CanGetIn();
}

ActionCode AvatarStateMachine::GetCurrentState() const {
    return currentAction != nullptr ? currentAction->GetState() : ActionCode::NONE;
}

IAction* AvatarStateMachine::GetAction(ActionCode code) const {
    const int slot = ToIndex(code);
    if (slot < 0 || slot >= ACTION_SLOTS) {
        return nullptr;
    }
    return actions[slot].get();
}

std::span<const AvatarStateMachine::Transition> AvatarStateMachine::GetTransitions(ActionCode fromAction) const {
    const int slot = ToIndex(fromAction);
    if (slot < 0 || slot >= ACTION_SLOTS) {
        return {};
    }
    return evnMatrix[slot];
}

}  // namespace vallundo
