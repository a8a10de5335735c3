/*
 * Gathers device input as it arrives and turns it into what Input shows for a frame. The setters
 * mostly store raw or pending values; Sample then takes one change from each button, works out the
 * axes, converts positions from window to screen pixels and moves scroll and text across. Touches
 * also drive the mouse through the first finger that is down. All of it lives in the one
 * InputState, without any locking.
 */
#include "engine/input/raw_input.h"

#include "engine/base/text.h"
#include "engine/base/time.h"
#include "engine/input/input_state.h"
#include "engine/runtime/application.h"

namespace vallundo {
namespace {

constexpr float STICK_DEAD_ZONE = 0.18f;
/// Full travels a second: a tap steers a little, a held key fully after a sixth of a second.
constexpr float RAMP_UP_SPEED = 6.0f;
constexpr float RAMP_DOWN_SPEED = 9.0f;

// Letters and digits are computed from their place in Key, so they need no entry.
constexpr EnumName<Key> KEY_NAMES[] = {
    {Key::Left, "left"},         {Key::Right, "right"},     {Key::Up, "up"},
    {Key::Down, "down"},         {Key::Space, "space"},     {Key::Return, "return"},
    {Key::KeypadEnter, "enter"}, {Key::Escape, "escape"},   {Key::Backspace, "backspace"},
    {Key::Delete, "delete"},     {Key::Tab, "tab"},         {Key::Home, "home"},
    {Key::End, "end"},           {Key::LeftShift, "shift"}, {Key::LeftControl, "control"},
    {Key::F11, "f11"},
};

InputState& State() {
    return InputState::Instance();
}

// Takes off the picture's offset, then scales. With a picture of 1600 by 900 at (0, 150) and a
// screen of 800 by 450, (400, 600) becomes (200, 225). Points beside the picture are not clamped
// and fall outside the screen.
Vec2 ToScreen(Vec2 windowPosition) {
    const Screen::Area area = Screen::PictureInWindow();
    return (windowPosition - Vec2(area.x, area.y)) * Vec2(Screen::Width(), Screen::Height()) /
           Vec2(area.width, area.height);
}

// A number rather than a bool, so that the caller can subtract opposite directions and get 0 when
// both are held.
int Held(Key key, Key alternative) {
    return Input::IsHeld(key) || Input::IsHeld(alternative) ? 1 : 0;
}

void SampleAxis(InputState::AxisState& axis, int keyDirection) {
    // A key and the cross pushed the same way add up to 2, which must still count as 1.
    const auto direction = static_cast<float>(Clamp(keyDirection + axis.Cross, -1, 1));
    // A change of direction starts from the centre: a ramp of 0.8 with direction -1 drops to 0 at
    // once instead of first running back.
    if (direction * axis.Ramp < 0.0f) {
        axis.Ramp = 0.0f;
    }
    const float speed = direction != 0.0f ? RAMP_UP_SPEED : RAMP_DOWN_SPEED;
    // With a frame of 1/60 second the ramp gains 0.1 a frame, so it is full after ten.
    axis.Ramp = MoveTowards(axis.Ramp, direction, speed * Time::RealDeltaTime());

    // The travel beyond the dead zone is stretched over the whole range, so the value does not
    // jump at its edge: 0.59 gives 0.41 / 0.82 = 0.5.
    const float stick = Sign(axis.Stick) * InverseLerp(STICK_DEAD_ZONE, 1.0f, std::abs(axis.Stick));
    // For Raw, keys and cross go before the stick. For Value the stronger one wins, so a ramp that
    // is running out can still outweigh a weak stick.
    axis.Raw = direction != 0.0f ? direction : stick;
    axis.Value = std::abs(stick) > std::abs(axis.Ramp) ? stick : axis.Ramp;
}

Touch SampleFinger(InputState::Finger& finger) {
    finger.Contact.Sample();
    Touch touch{finger.Id, TouchPhase::Began, ToScreen(finger.WindowPosition), {}};
    // A new contact has no earlier position to compare with, so its Delta stays zero.
    if (!finger.Contact.WasPressed()) {
        touch.Delta = touch.Position - finger.SampledPosition;
        touch.Phase = touch.Delta == Vec2() ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    if (finger.Contact.WasReleased()) {
        touch.Phase = TouchPhase::Ended;
    }
    finger.SampledPosition = touch.Position;
    return touch;
}

void SampleFingers() {
    InputState& state = State();
    // This runs before the fingers are sampled, so WasReleased still speaks of the last sample. A
    // finger thus stays for the one frame that shows it as Ended.
    std::erase_if(state.Fingers, [](const InputState::Finger& finger) { return finger.Contact.WasReleased(); });
    state.Touches.clear();
    for (InputState::Finger& finger : state.Fingers) {
        state.Touches.push_back(SampleFinger(finger));
    }
}

// Lifted fingers are passed over: one may still be waiting to show its release when a new touch
// arrives with the same id.
InputState::Finger* FindFingerDown(int fingerId) {
    for (InputState::Finger& finger : State().Fingers) {
        if (finger.Id == fingerId && !finger.Lifted) {
            return &finger;
        }
    }
    return nullptr;
}

// At least one finger must still be down, or the search result could not be dereferenced. Both
// callers pass a finger that is not lifted yet.
bool IsFirstFingerDown(const InputState::Finger& finger) {
    return &*std::ranges::find(State().Fingers, false, &InputState::Finger::Lifted) == &finger;
}

}  // namespace

void RawInput::SetKey(Key key, bool down) {
    State().Keys[key].Set(down);
}

void RawInput::Type(std::string_view text) {
    State().TextToSample += text;
}

void RawInput::ScrollMouse(float notches) {
    State().ScrollToSample += notches;
}

void RawInput::SetMouseButton(MouseButton button, bool down) {
    State().MouseButtons[button].Set(down);
}

void RawInput::MoveMouse(Vec2 windowPosition) {
    State().MouseInWindow = windowPosition;
}

void RawInput::SetPadConnected(bool connected) {
    State().PadConnected = connected;
}

void RawInput::SetPadButton(PadButton button, bool down) {
    State().PadButtons[button].Set(down);
    if (button == PadButton::North) {
        SetKey(Key::Space, down);
    }
}

void RawInput::SetStick(Axis axis, float value) {
    State().Axes[axis].Stick = value;
}

void RawInput::SetCross(Axis axis, int direction) {
    State().Axes[axis].Cross = direction;
}

void RawInput::SetFinger(int fingerId, Vec2 windowPosition) {
    InputState::Finger* finger = FindFingerDown(fingerId);
    if (finger == nullptr) {
        // Adding may move the other fingers in memory, so no pointer from before this call may be
        // used after it.
        finger = &State().Fingers.emplace_back();
        finger->Id = fingerId;
        finger->Contact.Set(true);
    }
    finger->WindowPosition = windowPosition;
    // When the first finger lifts, the next one in the list counts as first and takes over the
    // mouse at its next event.
    if (IsFirstFingerDown(*finger)) {
        MoveMouse(windowPosition);
        SetMouseButton(MouseButton::Left, true);
    }
}

void RawInput::LiftFinger(int fingerId) {
    InputState::Finger* finger = FindFingerDown(fingerId);
    if (finger == nullptr) {
        return;
    }
    // Has to come before Lifted is set, since the test looks among the fingers that are still
    // down.
    if (IsFirstFingerDown(*finger)) {
        SetMouseButton(MouseButton::Left, false);
    }
    finger->Contact.Set(false);
    finger->Lifted = true;
}

void RawInput::SetAcceleration(Vec3 acceleration) {
    State().Acceleration = acceleration;
}

void RawInput::ReleaseAll() {
    // The releases go through Button::Set, so the game sees them at a later sample like any
    // others. The axes, in contrast, drop to zero at once.
    State().ForEachButton([](Button& button) { button.Set(false); });
    for (InputState::AxisState& axis : State().Axes) {
        axis = {};
    }
    // LiftFinger only marks entries and leaves the list's size alone, so the loop stays valid.
    for (const InputState::Finger& finger : State().Fingers) {
        LiftFinger(finger.Id);
    }
}

// The reverse of ToScreen: the numbers there lead from (200, 225) back to (400, 600).
Vec2 RawInput::ToWindow(Vec2 screenPosition) {
    const Screen::Area area = Screen::PictureInWindow();
    return screenPosition * Vec2(area.width, area.height) / Vec2(Screen::Width(), Screen::Height()) +
           Vec2(area.x, area.y);
}

std::optional<Key> RawInput::KeyNamed(std::string_view name) {
    const std::string lower = ToLower(name);
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') {
        // "E" is lowered to "e", 4 after "a", and gives Key::E.
        return static_cast<Key>(static_cast<int>(Key::A) + lower[0] - 'a');
    }
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + lower[0] - '0');
    }
    const auto found = std::ranges::find(KEY_NAMES, lower, &EnumName<Key>::Name);
    return found != std::end(KEY_NAMES) ? std::optional(found->Value) : std::nullopt;
}

std::string RawInput::NameOfKey(Key key) {
    // The order of the tests matters: letters come first in Key and digits right after them, so
    // each test needs only an upper bound.
    if (key <= Key::Z) {
        return {static_cast<char>('a' + static_cast<int>(key))};
    }
    if (key <= Key::Digit9) {
        return std::to_string(static_cast<int>(key) - static_cast<int>(Key::Digit0));
    }
    const auto found = std::ranges::find(KEY_NAMES, key, &EnumName<Key>::Value);
    // A key without an entry answers "other", which KeyNamed does not turn back into a key.
    return std::string(found != std::end(KEY_NAMES) ? found->Name : "other");
}

void RawInput::Sample() {
    InputState& state = State();
    // Buttons go first, because Held reads their sampled state for the axes below. Call this
    // outside a physics step, where WasPressed and WasReleased would answer for the step and
    // mislead the touches.
    state.ForEachButton([](Button& button) { button.Sample(); });
    SampleAxis(state.Axes[Axis::Horizontal], Held(Key::Right, Key::D) - Held(Key::Left, Key::A));
    SampleAxis(state.Axes[Axis::Vertical], Held(Key::Up, Key::W) - Held(Key::Down, Key::S));
    const Vec2 lastMouse = state.MouseOnScreen;
    state.MouseOnScreen = ToScreen(state.MouseInWindow);
    state.MouseMotion = state.MouseOnScreen - lastMouse;
    state.Scroll = state.ScrollToSample;
    state.ScrollToSample = 0.0f;
    SampleFingers();
    state.TypedText = state.TextToSample;
    state.TextToSample.clear();
}

void RawInput::EndPhysicsStep() {
    // Clears the edges that the step has seen, so that the next step does not see them again.
    State().ForEachButton([](Button& button) { button.EndPhysicsStep(); });
}

void RawInput::Reset() {
    // Unlike ReleaseAll, this shows no releases. It also drops pending text and scroll, and no pad
    // counts as connected until SetPadConnected is called again.
    State() = {};
}

}  // namespace vallundo
