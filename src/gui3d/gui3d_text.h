#pragma once

#include "gui3d/gui3d_object.h"

namespace vallundo {

// TODO(gui3d): the text element.
class GUI3DText : public GUI3DObject {
public:
    void SetText(std::string_view /*text*/) {}
};

}  // namespace vallundo
