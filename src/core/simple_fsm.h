#pragma once

#include <map>

namespace vallundo {

/// A table of which state follows which on an event. It runs no code: its owner acts on the state that it reads back.
template <class State_Type, class Event_Type>
class SimpleFSM {
public:
    explicit SimpleFSM(State_Type start) : currentState(start), startState(start) {}

    State_Type CurrentState() const { return currentState; }
    void SetState(State_Type state) { currentState = state; }
    void Reset() { currentState = startState; }

    /// Replaces an earlier one of the same source and event.
    void SetRelationship(State_Type srcState, State_Type dstState, Event_Type evt) { fsm[srcState][evt] = dstState; }

    /// An event that the current state has no entry for is ignored.
    void Dispatch(Event_Type evt) {
        const auto state = fsm.find(currentState);
        if (state == fsm.end()) {
            return;
        }
        if (const auto entry = state->second.find(evt); entry != state->second.end()) {
            currentState = entry->second;
        }
    }

private:
    /// Only the states that some relationship starts from have a row.
    std::map<State_Type, std::map<Event_Type, State_Type>> fsm;
    State_Type currentState;
    State_Type startState;
};

}  // namespace vallundo
