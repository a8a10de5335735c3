#pragma once

#include <optional>

#include "engine/input/input.h"

namespace vallundo {

/// Where the devices' events enter: from the window, from the drive tool and from tests alike. They show in Input
/// at the next frame's start. Positions are the window's pixels from its bottom left.
class RawInput {
public:
    static void SetKey(Key key, bool down);
    static void Type(std::string_view text);

    static void SetMouseButton(MouseButton button, bool down);
    static void MoveMouse(Vec2 windowPosition);
    /// Notches of the wheel; away from the user is positive.
    static void ScrollMouse(float notches);

    static void SetPadConnected(bool connected);
    static void SetPadButton(PadButton button, bool down);
    static void SetStick(Axis axis, float value);
    /// The pad's cross: -1, 0 or 1.
    static void SetCross(Axis axis, int direction);

    /// Puts a finger down or moves it.
    static void SetFinger(int fingerId, Vec2 windowPosition);
    static void LiftFinger(int fingerId);
    static void SetAcceleration(Vec3 acceleration);

    /// Lets go of everything, as when the window loses the focus.
    static void ReleaseAll();

    /// A point of the game's screen in the window.
    static Vec2 ToWindow(Vec2 screenPosition);
    /// "a", "7", "left", "space", "return", "escape" and so on, in any case.
    static std::optional<Key> KeyNamed(std::string_view name);
    static std::string NameOfKey(Key key);

    static void Sample();
    static void EndPhysicsStep();
    static void Reset();
};

}  // namespace vallundo
