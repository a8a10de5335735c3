#pragma once

#include <span>
#include <string_view>

#include "engine/base/enum_names.h"
#include "engine/math/vector.h"

namespace vallundo {

/// Keys by what is printed on them.
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Left, Right, Up, Down, Space, Return, KeypadEnter, Escape, Backspace, Delete, Tab, Home, End, LeftShift, LeftControl,
    Keypad1, Keypad3, F11,
    Other,  ///< Any key without a name of its own; it only counts for "any key".
    Count,
};
// clang-format on

enum class PadButton {
    South = 0,
    East = 1,
    North = 2,  ///< Also presses Key::Space.
    West = 3,
    LeftShoulder = 4,
    RightShoulder = 5,
    Select = 10,
    Start = 11,
    Count,
};
ENUM_NAMES(PadButton, {South, "south"}, {East, "east"}, {North, "north"}, {West, "west"},
           {LeftShoulder, "left-shoulder"}, {RightShoulder, "right-shoulder"}, {Select, "select"}, {Start, "start"});

/// Left is the button that the game calls "Fire1". The first finger on a touch screen presses it too.
enum class MouseButton { Left, Right, Middle, Count };

/// From the arrows, WASD, the pad's cross and its left stick; right and up are positive.
enum class Axis { Horizontal, Vertical, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vec2 Position;  ///< Pixels of the game's screen, from the bottom left.
    Vec2 Delta;     ///< Since the last frame.
};

/// The controls as they were sampled at the start of this frame. A press and release within one frame shows as held
/// for one frame. Inside a physics step, WasPressed and WasReleased answer for the time since the step before, so that
/// exactly one step sees each edge.
class Input {
public:
    static bool IsHeld(Key key);
    static bool WasPressed(Key key);
    static bool WasReleased(Key key);

    static bool IsHeld(PadButton button);
    static bool WasPressed(PadButton button);
    static bool WasReleased(PadButton button);

    static bool IsHeld(MouseButton button);
    static bool WasPressed(MouseButton button);
    static bool WasReleased(MouseButton button);

    /// Any key, pad button or mouse button.
    static bool IsAnyHeld();
    static bool WasAnyPressed();

    /// -1 to 1; keys reach full travel after a short ramp.
    static float AxisValue(Axis axis);
    static float RawAxisValue(Axis axis);

    /// Pixels of the game's screen, from the bottom left.
    static Vec2 MousePosition();
    /// Pixels that the pointer moved since the last frame; right and up are positive.
    static Vec2 MouseMotion();
    /// Notches that the wheel turned since the last frame; away from the user is positive.
    static float MouseScroll();
    static std::span<const Touch> Touches();
    /// Gravity in the device's frame, in g: x is positive when the right edge is lower. Zero without a sensor.
    static Vec3 Acceleration();
    static bool IsPadConnected();
    /// What was typed in this frame, as UTF-8.
    static std::string_view TypedText();
};

}  // namespace vallundo
