#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

// TODO(gui3d): the base of the panel animations.
class GUI3DTransition : public Component {
public:
    virtual void StartOutroTransition() {}
};

}  // namespace vallundo
