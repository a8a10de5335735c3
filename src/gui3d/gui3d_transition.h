#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

// TODO(gui3d-controls): the base of the panel animations; only what screens call of it so far.
class GUI3DTransition : public Component {
public:
    enum class States {
        Intro = 0,
        Outro = 1,
        Collapsing = 2,
        Expanding = 3,
        Collapsed = 4,
        Expanded = 5,
        Hide = 6,
        Show = 7
    };

    States CurrentState = States::Hide;
    bool StartOnActivate = true;

    virtual void StartIntroTransition(bool /*force*/ = false) {}
    virtual void StartOutroTransition() {}
    virtual void StopTransition() {}
    virtual void Reset() {}
};

}  // namespace vallundo
