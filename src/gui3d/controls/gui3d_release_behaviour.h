#pragma once

#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_interactive_object.h"

namespace vallundo {

class GUI3DButton;

/// The control that a behaviour names, or else the one on the behaviour's own object, which is then kept. Null when
/// there is neither.
template <class Control>
Control* FindControl(Component& owner, Ref<Control>& control) {
    if (!control) {
        control = owner.GetComponent<Control>();
    }
    return control.Get();
}

/// A behaviour that acts on the releases of one control: `button`, or the control on its own object when that is
/// unset. It listens while it is active.
template <class Control>
class ReleaseBehaviour : public Component {
public:
    Ref<Control> button;

    void Describe(Fields& fields) override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    virtual void OnRelease(const GUI3DOnReleaseEvent& event) = 0;
};

extern template class ReleaseBehaviour<GUI3DInteractiveObject>;
extern template class ReleaseBehaviour<GUI3DButton>;

}  // namespace vallundo
