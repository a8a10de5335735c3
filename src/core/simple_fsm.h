#pragma once

#include <map>
#include <utility>

namespace vallundo {

/// A table of which state follows which on an event. It runs no code: its owner acts on the state that it reads back.
template <class State, class Event>
class SimpleFSM {
public:
    explicit SimpleFSM(State start) : currentState(start), startState(start) {}

    State CurrentState() const { return currentState; }
    void SetState(State state) { currentState = state; }
    void Reset() { currentState = startState; }

    /// Replaces an earlier one of the same source and event.
    void SetRelationship(State source, State destination, Event event) { fsm[{source, event}] = destination; }

    /// An event that the current state has no entry for is ignored.
    void Dispatch(Event event) {
        if (const auto entry = fsm.find({currentState, event}); entry != fsm.end()) {
            currentState = entry->second;
        }
    }

private:
    std::map<std::pair<State, Event>, State> fsm;
    State currentState;
    State startState;
};

}  // namespace vallundo
