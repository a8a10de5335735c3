#include "engine/input/input_state.h"

#include "engine/base/time.h"

namespace vallundo {

void Button::Set(bool isDown) {
    if (isDown == down) {
        return;
    }
    down = isDown;
    // After a stall, whole presses beyond the first two are dropped rather than played back late.
    constexpr int MOST_UNSEEN_CHANGES = 4;
    unseenChanges += unseenChanges < MOST_UNSEEN_CHANGES ? 1 : -1;
}

void Button::Sample() {
    if (Time::TimeScale() == 0.0f) {
        // What was pressed in a pause is not for the step that follows it.
        EndPhysicsStep();
    }
    changed = unseenChanges > 0;
    if (changed) {
        --unseenChanges;
        held = !held;
        (held ? pressedForStep : releasedForStep) = Time::TimeScale() != 0.0f;
    }
}

void Button::EndPhysicsStep() {
    pressedForStep = false;
    releasedForStep = false;
}

bool Button::WasPressed() const {
    return Time::InPhysicsStep() ? pressedForStep : changed && held;
}

bool Button::WasReleased() const {
    return Time::InPhysicsStep() ? releasedForStep : changed && !held;
}

InputState& InputState::Instance() {
    static InputState state;
    return state;
}

}  // namespace vallundo
