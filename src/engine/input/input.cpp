/*
 * Answers the game's questions from the single InputState that RawInput fills; nothing is stored
 * or changed here. Most values change only in RawInput::Sample, so they stay the same between two
 * samples. Presses and releases go through Button, which answers differently inside a physics
 * step.
 */
#include "engine/input/input.h"

#include "engine/input/input_state.h"

namespace vallundo {
namespace {

InputState& State() {
    return InputState::Instance();
}

bool AnyButton(bool (Button::*test)() const) {
    bool any = false;
    // ForEachButton passes the lambda on by copy, so the result is gathered through a reference.
    State().ForEachButton([&](const Button& button) { any = any || (button.*test)(); });
    return any;
}

}  // namespace

bool Input::IsHeld(Key key) {
    return State().Keys[key].IsHeld();
}

bool Input::WasPressed(Key key) {
    return State().Keys[key].WasPressed();
}

bool Input::WasReleased(Key key) {
    return State().Keys[key].WasReleased();
}

bool Input::IsHeld(PadButton button) {
    return State().PadButtons[button].IsHeld();
}

bool Input::WasPressed(PadButton button) {
    return State().PadButtons[button].WasPressed();
}

bool Input::WasReleased(PadButton button) {
    return State().PadButtons[button].WasReleased();
}

bool Input::IsHeld(MouseButton button) {
    return State().MouseButtons[button].IsHeld();
}

bool Input::WasPressed(MouseButton button) {
    return State().MouseButtons[button].WasPressed();
}

bool Input::WasReleased(MouseButton button) {
    return State().MouseButtons[button].WasReleased();
}

bool Input::IsAnyHeld() {
    return AnyButton(&Button::IsHeld);
}

bool Input::WasAnyPressed() {
    return AnyButton(&Button::WasPressed);
}

float Input::AxisValue(Axis axis) {
    return State().Axes[axis].Value;
}

float Input::RawAxisValue(Axis axis) {
    return State().Axes[axis].Raw;
}

Vec2 Input::MousePosition() {
    return State().MouseOnScreen;
}

// The span is good only until the next RawInput::Sample, which rebuilds the list.
std::span<const Touch> Input::Touches() {
    return State().Touches;
}

// Not sampled: a new reading shows as soon as RawInput::SetAcceleration stores it.
Vec3 Input::Acceleration() {
    return State().Acceleration;
}

bool Input::IsPadConnected() {
    return State().PadConnected;
}

Vec2 Input::MouseMotion() {
    return State().MouseMotion;
}

float Input::MouseScroll() {
    return State().Scroll;
}

// The view is good only until the next sample replaces the text.
std::string_view Input::TypedText() {
    return State().TypedText;
}

}  // namespace vallundo
