#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

// TODO(gui3d): the scene's screen state machine.
class GUI3DTransitionManager final : public Component {
public:
    HandlerList<const std::string&> OnChangeState;

    const std::string& CurrentState() const { return currentState; }

private:
    std::string currentState;
};

}  // namespace vallundo
