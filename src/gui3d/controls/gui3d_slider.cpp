/*
 * Turns a press or a pad step into a whole value from 0 to 100, hands it to SetProgress and then
 * reports it through SliderValueChangedEvent. The other pointer and selection calls are passed on
 * as events, using event objects kept between calls. Tick places the optional knob after the bar
 * itself has moved.
 */
#include "gui3d/controls/gui3d_slider.h"

#include <cmath>

#include "engine/scene/fields.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_panel.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DSlider);

void GUI3DSlider::Describe(Fields& fields) {
    GUI3DProgressBar::Describe(fields);
    fields.Add("CheckEvents", CheckEvents);
    fields.Add("SelectedColor", SelectedColor);
    fields.Add("PadStep", PadStep);
    fields.Add("Knob", Knob);
}

void GUI3DSlider::Tick() {
    GUI3DProgressBar::Tick();
    if (!Knob) {
        return;
    }
    // Kept whole on the bar: its centre runs along the middle piece, from under the start cap to the end cap's place
    // at the full value.
    const std::vector<Ref<GUI3DObject>>& pieces = Segments();
    const float travel = pieces.size() == 3 && pieces[2] ? pieces[2]->GetObjectSize().x : 0.0f;
    // SetProgress does not clamp, so it is done here to keep the knob on the bar. With a travel of
    // 160, a value of 75 puts it at (0.75 - 0.5) * 160 = 40, where the end cap stands.
    const float fraction = static_cast<float>(Clamp(Progress(), 0, 100)) / 100.0f;
    Transform& knob = Knob->GetTransform();
    const Vec3 place = knob.LocalPosition();
    knob.SetLocalPosition({(fraction - 0.5f) * travel, place.y, place.z});
}

bool GUI3DSlider::IsEnabled() const {
    const GUI3DPanel* owner = GetPanel();
    return CheckEvents && (owner == nullptr || owner->CheckEvents) && Object().ActiveInHierarchy();
}

void GUI3DSlider::OnMouseIn() {
    isRolledOver = true;
    RollOverEvent.Raise(rollOverEvent);
}

void GUI3DSlider::OnMouseOut() {
    isRolledOver = false;
    RollOutEvent.Raise(rollOutEvent);
}

void GUI3DSlider::OnClick(Vec3 position) {
    clickEvent.Position = position;
    ClickEvent.Raise(clickEvent);
}

void GUI3DSlider::OnDrag(Vec3 relativePosition) {
    dragEvent.RelativePosition = relativePosition;
    // OnCancelDrag shares this event object and leaves the flag set, so each drag has to clear it.
    dragEvent.Cancelled = false;
    DragEvent.Raise(dragEvent);
}

void GUI3DSlider::OnCancelDrag() {
    dragEvent.Cancelled = true;
    CancelDragEvent.Raise(dragEvent);
}

void GUI3DSlider::OnPress(Vec3 position) {
    const float width = TouchAreaScaleFactor != 0.0f ? Size().x / TouchAreaScaleFactor : 0.0f;
    // A bar of no width has no value under the pointer.
    if (width <= 0.0f) {
        return;
    }
    const float centre = Position().x;
    // Measures from the bar's left edge: width 200, centre 50 and a press at 100 give (100 + 100 -
    // 50) * 100 / 200 = 75. Presses in the touch area beyond the drawn ends are clamped.
    const int value =
        Clamp(static_cast<int>(std::floor((width / 2.0f + position.x - centre) * 100.0f / width)), 0, 100);
    // Set before the events go out, so that handlers reading Progress() get the new value.
    SetProgress(value);
    pressEvent.Position = position;
    PressEvent.Raise(pressEvent);
    valueChangedEvent.Value = static_cast<float>(value);
    SliderValueChangedEvent.Raise(valueChangedEvent);
}

void GUI3DSlider::OnRelease() {
    ReleaseEvent.Raise(releaseEvent);
}

void GUI3DSlider::OnSelected() {
    SetColor(SelectedColor);
    SelectedEvent.Raise(selectedEvent);
}

void GUI3DSlider::OnUnselected() {
    SetColor(Color);
    UnselectedEvent.Raise(unselectedEvent);
}

void GUI3DSlider::Step(int delta) {
    // From 95, a step of 10 gives 100; a further one changes nothing but still raises the event.
    const int value = Clamp(Progress() + delta, 0, 100);
    SetProgress(value);
    valueChangedEvent.Value = static_cast<float>(value);
    SliderValueChangedEvent.Raise(valueChangedEvent);
}

}  // namespace vallundo
