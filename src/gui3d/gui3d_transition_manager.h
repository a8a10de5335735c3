#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

// TODO(gui3d): the scene's screen state machine.
class GUI3DTransitionManager final : public Component {
public:
    HandlerList<const std::string&> OnChangeState;

    const std::string& CurrentState() const { return currentState; }
    void AddTransition(std::string_view /*from*/, std::string_view /*to*/, std::string_view /*name*/, bool /*disable*/,
                       bool /*hide*/, bool /*saveState*/) {}
    void AddRestoreTransition(std::string_view /*from*/, std::string_view /*name*/, bool /*disable*/, bool /*hide*/) {}

private:
    std::string currentState;
};

}  // namespace vallundo
