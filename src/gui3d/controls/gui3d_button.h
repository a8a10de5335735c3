#pragma once

#include "gui3d/gui3d_object.h"

namespace vallundo {

struct GUI3DOnReleaseEvent;

// TODO(gui3d): the button.
class GUI3DButton : public GUI3DObject {
public:
    HandlerList<const GUI3DOnReleaseEvent&> ReleaseEvent;
};

}  // namespace vallundo
