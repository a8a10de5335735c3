/*
 * Translates SDL events into calls on RawInput, which holds the resulting state; this class keeps
 * only the open devices and the window. Handle picks the translation by event type: the tables and
 * TranslateKey map codes, and ToPixels maps positions to drawable pixels counted from the bottom
 * left. Pads are opened and closed as SDL announces them, while the accelerometer is looked for
 * once, in the constructor. The window must outlive the object, since each position is scaled by
 * its current size.
 */
#include "engine/input/devices.h"

#include <climits>

#include "engine/input/raw_input.h"

namespace vallundo {
namespace {

// Pairs an SDL code with the engine's value. The code is a plain int, so that one search serves
// keys, mouse buttons and pad buttons alike.
template <class Ours>
struct Binding {
    int theirs;
    Ours ours;
};

// Letters and digits are missing here because TranslateKey computes them.
constexpr Binding<Key> KEYS[] = {
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_SPACE, Key::Space},
    {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::KeypadEnter},
    {SDLK_KP_1, Key::Keypad1},
    {SDLK_KP_3, Key::Keypad3},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_TAB, Key::Tab},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_LSHIFT, Key::LeftShift},
    {SDLK_LCTRL, Key::LeftControl},
    {SDLK_F11, Key::F11},
};

// SDL numbers the middle button before the right one, unlike MouseButton, so a cast would swap
// them.
constexpr Binding<MouseButton> MOUSE_BUTTONS[] = {
    {SDL_BUTTON_LEFT, MouseButton::Left},
    {SDL_BUTTON_RIGHT, MouseButton::Right},
    {SDL_BUTTON_MIDDLE, MouseButton::Middle},
};

// The cross is left out on purpose: HandlePadButton takes a button that is not found here as a
// sign to read the cross again.
constexpr Binding<PadButton> PAD_BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::South},
    {SDL_CONTROLLER_BUTTON_B, PadButton::East},
    {SDL_CONTROLLER_BUTTON_X, PadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Select},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
};

template <class Ours, std::size_t N>
std::optional<Ours> Translate(const Binding<Ours> (&bindings)[N], int theirs) {
    const auto found = std::ranges::find(bindings, theirs, &Binding<Ours>::theirs);
    return found != std::end(bindings) ? std::optional(found->ours) : std::nullopt;
}

// Works only while A to Z and Digit0 to Digit9 stand in unbroken order in Key. For example, SDLK_c
// lies 2 after SDLK_a and gives Key::C.
Key Offset(Key first, int steps) {
    return static_cast<Key>(static_cast<int>(first) + steps);
}

Key TranslateKey(const SDL_Keysym& key) {
    // The printed letter is tried before the position. On a French layout the key that prints "a"
    // sits where SDL_SCANCODE_Q is, and it must give Key::A.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
        return Offset(Key::A, key.sym - SDLK_a);
    }
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) {
        return Offset(Key::Digit0, key.sym - SDLK_0);
    }
    // A layout without Latin letters gets them by position.
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) {
        return Offset(Key::A, key.scancode - SDL_SCANCODE_A);
    }
    // Unlisted keys become Key::Other rather than being dropped, so they still count for "any
    // key".
    return Translate(KEYS, key.sym).value_or(Key::Other);
}

void HandlePadAxis(const SDL_ControllerAxisEvent& event) {
    // SDL's range is -32768 to 32767, so full travel to one side comes to slightly less than -1
    // before the clamp.
    const float value = Clamp(static_cast<float>(event.value) / SDL_JOYSTICK_AXIS_MAX, -1.0f, 1.0f);
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        RawInput::SetStick(Axis::Horizontal, value);
    } else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL counts down as positive, Axis::Vertical up.
        RawInput::SetStick(Axis::Vertical, -value);
    }
}

/// The sensor measures the push against gravity.
void HandleSensor(const SDL_SensorEvent& event) {
    // SDL reports metres per second squared. A phone at rest, upright in portrait, measures about
    // (0, 9.81, 0), which becomes (0, -1, 0).
    RawInput::SetAcceleration(Vec3(-event.data[0], -event.data[1], -event.data[2]) / SDL_STANDARD_GRAVITY);
}

}  // namespace

Devices::Devices(SDL_Window& inputWindow) : window(inputWindow) {
    // Neither is needed to play, so a machine that lacks one is no failure.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_InitSubSystem(SDL_INIT_SENSOR);
    OpenAccelerometer();
}

Devices::~Devices() {
    // The devices must be closed while SDL is still running, so this object has to go before
    // SDL_Quit.
    std::ranges::for_each(pads, SDL_GameControllerClose);
    if (accelerometer != nullptr) {
        SDL_SensorClose(accelerometer);
    }
}

void Devices::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats the down event while a key is held. Button::Set ignores a state that it
            // already has, so the repeats do not count as new presses.
            RawInput::SetKey(TranslateKey(event.key.keysym), event.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            RawInput::Type(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            RawInput::MoveMouse(MouseToPixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button);
            break;
        case SDL_MOUSEWHEEL:
            // With a flipped wheel SDL reports the opposite sign; turning it back keeps "away from
            // the user" positive.
            RawInput::ScrollMouse(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                                  : event.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandlePadButton(event.cbutton);
            break;
        case SDL_CONTROLLERAXISMOTION:
            HandlePadAxis(event.caxis);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, but on removal it is an instance id. The two are not
            // interchangeable.
            AddPad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            RemovePad(event.cdevice.which);
            break;
        case SDL_SENSORUPDATE:
            HandleSensor(event.sensor);
            break;
    }
}

void Devices::HandleMouseButton(const SDL_MouseButtonEvent& event) const {
    // The pointer moves before the button changes, so that a click counts at its own position even
    // if no motion event came first.
    RawInput::MoveMouse(MouseToPixels(event.x, event.y));
    if (const std::optional<MouseButton> button = Translate(MOUSE_BUTTONS, event.button)) {
        RawInput::SetMouseButton(*button, event.state == SDL_PRESSED);
    }
}

void Devices::HandleFinger(const SDL_TouchFingerEvent& event) const {
    // SDL's ids have 64 bits. Keeping the low 31 makes a non-negative int: 4294967299, which is
    // 2^32 + 3, becomes 3.
    const auto id = static_cast<int>(event.fingerId & INT_MAX);
    // The position is set before the finger is lifted, because RawInput no longer finds a lifted
    // finger by its id.
    RawInput::SetFinger(id, ToPixels({event.x, event.y}));
    if (event.type == SDL_FINGERUP) {
        RawInput::LiftFinger(id);
    }
}

void Devices::HandlePadButton(const SDL_ControllerButtonEvent& event) const {
    if (const std::optional<PadButton> button = Translate(PAD_BUTTONS, event.button)) {
        RawInput::SetPadButton(*button, event.state == SDL_PRESSED);
        return;
    }
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.which);
    // Both directions are read from the pad instead of from the event. If left is released while
    // right is held, the result is 1 - 0 = 1; with both held it is 0.
    const auto held = [pad](SDL_GameControllerButton button) { return SDL_GameControllerGetButton(pad, button); };
    RawInput::SetCross(Axis::Horizontal,
                       held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - held(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    RawInput::SetCross(Axis::Vertical, held(SDL_CONTROLLER_BUTTON_DPAD_UP) - held(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
}

void Devices::AddPad(int deviceIndex) {
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        pads.push_back(pad);
        RawInput::SetPadConnected(true);
    }
}

void Devices::RemovePad(SDL_JoystickID id) {
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(id);
    // Only a pad from the list is closed, and only once. For an id that is not open SDL answers
    // null, which the list never holds.
    if (std::erase(pads, pad) > 0) {
        SDL_GameControllerClose(pad);
        // All pads share one state that does not tell them apart, so everything is let go, keys
        // and touches included. The pad still counts as connected if another one is left.
        RawInput::ReleaseAll();
        RawInput::SetPadConnected(!pads.empty());
    }
}

void Devices::OpenAccelerometer() {
    // A sensor that fails to open leaves the pointer null, and the search goes on to the next.
    for (int i = 0; i < SDL_NumSensors() && accelerometer == nullptr; ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accelerometer = SDL_SensorOpen(i);
        }
    }
}

Vec2 Devices::ToPixels(Vec2 fraction) const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(&window, &width, &height);
    // The y axis is turned over here. In a drawable of 1600 by 1200, the fraction (0.25, 0.25)
    // gives (400, 900).
    return Vec2(fraction.x, 1.0f - fraction.y) * Vec2(width, height);
}

Vec2 Devices::MouseToPixels(int x, int y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(&window, &width, &height);
    // Mouse events use window units, which differ from pixels on a high-density display, hence the
    // way through fractions. In a window of 800 by 600, (200, 150) becomes (0.25, 0.25). The lower
    // bound of 1 avoids dividing by zero.
    return ToPixels(Vec2(x, y) / Vec2(std::max(width, 1), std::max(height, 1)));
}

}  // namespace vallundo
