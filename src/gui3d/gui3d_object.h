#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

// TODO(gui3d): the base of all elements.
class GUI3DObject : public Component {
public:
    void SetVisible(bool visible) { Object().SetActive(visible); }
};

}  // namespace vallundo
