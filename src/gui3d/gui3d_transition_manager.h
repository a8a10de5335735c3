#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

class GUI3D;

// TODO(gui3d-controls): the scene's screen state machine; only what the GUI manager calls of it so far.
class GUI3DTransitionManager final : public Component {
public:
    HandlerList<const std::string&> OnChangeState;

    const std::string& CurrentState() const { return currentState; }
    void SetCurrentState(std::string_view state) { currentState = state; }
    void Init() {}
    void AddGUI(GUI3D& /*gui*/) {}
    void ExecuteTransition(std::string_view /*name*/, Handler<> /*onEnd*/, bool /*enqueue*/) {}
    void AddTransition(std::string_view /*from*/, std::string_view /*to*/, std::string_view /*name*/, bool /*disable*/,
                       bool /*hide*/, bool /*saveState*/) {}
    void AddRestoreTransition(std::string_view /*from*/, std::string_view /*name*/, bool /*disable*/, bool /*hide*/) {}

private:
    std::string currentState;
};

}  // namespace vallundo
