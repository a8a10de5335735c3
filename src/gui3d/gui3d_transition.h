#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

// TODO(gui3d): the base of the panel animations.
class GUI3DTransition : public Component {
public:
    bool StartOnActivate = false;  ///< The intro starts whenever the object is switched on.

    virtual void StartIntroTransition() {}
    virtual void StartOutroTransition() {}
};

}  // namespace vallundo
