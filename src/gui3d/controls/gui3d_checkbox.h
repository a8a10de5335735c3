#pragma once

#include "gui3d/gui3d_object.h"

namespace vallundo {

// TODO(gui3d): the checkbox.
class GUI3DCheckbox : public GUI3DObject {
public:
    bool StartCheckStatus = false;

    void SetChecked(bool /*checked*/) {}
};

}  // namespace vallundo
