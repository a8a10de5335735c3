#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "avatar/actions/action.h"
#include "avatar/events/event.h"
#include "core/events/game_events.h"
#include "engine/scene/component.h"

namespace vallundo {

/// Drives one avatar through its states. Each physics step the current action steps, then the transitions filed
/// under the current state are tried in the order in which they were filed, and the first whose predicate holds and
/// whose target accepts switches the machine. Code outside the machine switches it with SwitchTo.
/// Subclasses fill the tables in InitEventMatrix and InitActions; the tables are made once and never rebuilt.
class AvatarStateMachine : public Component {
public:
    struct Transition {
        ActionCode toAction = ActionCode::NONE;
        IEvent* byEvent = nullptr;  ///< Owned by the machine.
    };

    /// Entries each list has room for before it grows.
    static constexpr int LIST_CAPACITY = ACTION_SLOTS;

    AvatarStateMachine();
    ~AvatarStateMachine() override;

    /// Seconds in the current state; 0 at each switch.
    float currentActionTime = 0.0f;
    /// Only while a switch runs: the state left, as GetIn sees it, and the state entered, as GetOut sees it.
    ActionCode prevActionState = ActionCode::NONE;
    ActionCode nextActionState = ActionCode::NONE;

    /// Once, from Avatar::Initialize, after the avatar has found its parts. Leaves the machine in SLIDING.
    void InitStateMachine();

    /// Into the slot of the action's own code; replaces an action already there.
    void AddAction(std::unique_ptr<IAction> action);
    /// Keeps the predicate for the machine's life; file it with the calls below, as often as needed.
    IEvent& KeepEvent(std::unique_ptr<IEvent> event);
    /// Appends to the list of `fromAction`.
    void AddEventTransition(ActionCode fromAction, ActionCode toAction, IEvent& byEvent);
    void AddEventTransition(ActionCode fromAction, ActionCode toAction, std::unique_ptr<IEvent> byEvent);
    /// Every transition of that list to that state; the others keep their order.
    void RemoveEventTransition(ActionCode fromAction, ActionCode toAction);
    /// Files one predicate under every code from SLIDING to NONE, but the target and the ignored.
    void AddEventTransitionFromAllStates(ActionCode toAction, IEvent& byEvent,
                                         std::span<const ActionCode> fromActionsToIgnore);

    /// One step: called by the avatar first in each of its physics steps.
    void UpdateStateMachine();
    /// Whether a transition fired.
    bool CheckEvents();
    /// Unconditionally, also into the current state. `list` reaches the entered state's GetIn.
    void SwitchTo(ActionCode toState, const ActionArgs* list = nullptr);
    bool CanSwitchTo(ActionCode toState) const;

    IAction* GetCurrentAction() const { return currentAction; }
    /// NONE before set-up.
    ActionCode GetCurrentState() const;
    float GetCurrentActionTime() const { return currentActionTime; }
    ActionCode GetPrevActionState() const { return prevActionState; }
    ActionCode GetNextActionState() const { return nextActionState; }

    /// Null for an empty slot, or before set-up.
    IAction* GetAction(ActionCode code) const;
    /// In priority order; empty before set-up.
    std::span<const Transition> GetTransitions(ActionCode fromAction) const;
    Avatar* GetAvatar() const { return avatar; }

protected:
    virtual void InitActions() {}
    virtual void InitEventMatrix() {}

    /// A new predicate of that kind, kept by the machine.
    template <class Event, class... Args>
    Event& MakeEvent(Args&&... args) {
        auto event = std::make_unique<Event>(std::forward<Args>(args)...);
        Event& made = *event;
        KeepEvent(std::move(event));
        return made;
    }
    /// Files a new predicate of that kind.
    template <class Event, class... Args>
    void Add(ActionCode fromAction, ActionCode toAction, Args&&... args) {
        AddEventTransition(fromAction, toAction, MakeEvent<Event>(std::forward<Args>(args)...));
    }

private:
    Ref<Avatar> avatar;
    IAction* currentAction = nullptr;
    bool tablesMade = false;
    std::array<std::unique_ptr<IAction>, ACTION_SLOTS> actions;
    std::array<std::vector<Transition>, ACTION_SLOTS> evnMatrix;
    std::vector<std::unique_ptr<IEvent>> events;
    AvatarChangeState avatarChangeStateEvent;
};

}  // namespace vallundo
