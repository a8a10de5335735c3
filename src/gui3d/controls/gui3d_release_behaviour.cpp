/*
 * Subscribes a behaviour to its control's release event on activation and unsubscribes it on
 * deactivation.
 */
#include "gui3d/controls/gui3d_release_behaviour.h"

#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"

namespace vallundo {

template <class Control>
void ReleaseBehaviour<Control>::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("button", button);
}

template <class Control>
void ReleaseBehaviour<Control>::OnActivated() {
    if (Control* control = FindControl(*this, button)) {
        control->ReleaseEvent.Add({this, &ReleaseBehaviour::OnRelease});
    }
}

template <class Control>
void ReleaseBehaviour<Control>::OnDeactivated() {
    // No new search is needed: activation kept the control it found in `button`.
    if (button) {
        button->ReleaseEvent.Remove({this, &ReleaseBehaviour::OnRelease});
    }
}

// The header declares both instantiations extern, so another control type needs a line in each
// place.
template class ReleaseBehaviour<GUI3DInteractiveObject>;
template class ReleaseBehaviour<GUI3DButton>;

}  // namespace vallundo
