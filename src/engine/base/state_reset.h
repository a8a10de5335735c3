#pragma once

namespace vallundo {

/// Puts process-wide state back as it was at the program's start, so that each test begins afresh. It stands beside
/// the state, in the .cpp file: `const StateReset RESET([] { state = {}; });`
/// The resets run after every scene object is gone, in no fixed order, so one must not use another's state.
class StateReset {
public:
    explicit StateReset(void (*reset)());

    static void RunAll();
};

}  // namespace vallundo
