/*
 * Turns the calls of a panel and of the pad navigation into events: an entry point fills the event
 * object kept for its kind, then raises the matching handler list. When that list is empty the
 * event object is left as it was. The rolled-over flag follows the pointer with or without
 * listeners, while the dragging flag changes here only when the list concerned has handlers.
 */
#include "gui3d/gui3d_interactive_object.h"

#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DInteractiveObject);

void GUI3DInteractiveObject::Describe(Fields& fields) {
    GUI3DObject::Describe(fields);
    fields.Add("Draggeable", Draggeable);
    fields.Add("CheckEvents", CheckEvents);
    fields.Add("Selectable", Selectable);
    fields.Add("PadFirst", PadFirst);
    fields.Add("Glow", Glow);
    fields.Add("GlowTintColor", GlowTintColor);
    fields.Add("GlowAdditiveColor", GlowAdditiveColor);
    fields.Add("GlowTimer", GlowTimer);
}

// Forwards to the virtual IsEnabled, so a control that overrides IsEnabled changes both answers.
bool GUI3DInteractiveObject::CheckEventsEnabled() const {
    return IsEnabled();
}

bool GUI3DInteractiveObject::IsEnabled() const {
    return CheckEvents && Enabled() && Object().ActiveInHierarchy();
}

// The flag is set before the raise, so a handler that asks IsRolledOver already sees true.
void GUI3DInteractiveObject::OnMouseIn() {
    isRolledOver = true;
    if (!RollOverEvent.IsEmpty()) {
        rollOverEvent.Target = this;
        RollOverEvent.Raise(rollOverEvent);
    }
}

void GUI3DInteractiveObject::OnMouseOut() {
    isRolledOver = false;
    if (!RollOutEvent.IsEmpty()) {
        rollOutEvent.Target = this;
        RollOutEvent.Raise(rollOutEvent);
    }
}

void GUI3DInteractiveObject::OnClick(Vec3 position) {
    if (!ClickEvent.IsEmpty()) {
        clickEvent.Target = this;
        clickEvent.Position = position;
        ClickEvent.Raise(clickEvent);
    }
}

void GUI3DInteractiveObject::OnPress(Vec3 position) {
    if (!PressEvent.IsEmpty()) {
        pressEvent.Target = this;
        pressEvent.Position = position;
        PressEvent.Raise(pressEvent);
    }
}

void GUI3DInteractiveObject::OnRelease() {
    if (!ReleaseEvent.IsEmpty()) {
        isDragging = false;
        releaseEvent.Target = this;
        ReleaseEvent.Raise(releaseEvent);
    }
}

void GUI3DInteractiveObject::OnDrag(Vec3 relativePosition) {
    if (!DragEvent.IsEmpty()) {
        isDragging = true;
        dragEvent.Target = this;
        dragEvent.RelativePosition = relativePosition;
        // OnCancelDrag leaves Cancelled true in this same object, so each new drag has to clear
        // it.
        dragEvent.Cancelled = false;
        DragEvent.Raise(dragEvent);
    }
}

// RelativePosition is not touched, so the handlers get the value of the last drag raised.
void GUI3DInteractiveObject::OnCancelDrag() {
    if (!CancelDragEvent.IsEmpty()) {
        isDragging = false;
        dragEvent.Target = this;
        dragEvent.Cancelled = true;
        CancelDragEvent.Raise(dragEvent);
    }
}

void GUI3DInteractiveObject::OnSelected() {
    if (!SelectedEvent.IsEmpty()) {
        selectedEvent.Target = this;
        SelectedEvent.Raise(selectedEvent);
    }
}

void GUI3DInteractiveObject::OnUnselected() {
    if (!UnselectedEvent.IsEmpty()) {
        unselectedEvent.Target = this;
        UnselectedEvent.Raise(unselectedEvent);
    }
}

}  // namespace vallundo
