#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace vallundo {

/// One key or button, from the device's events to what a frame and a physics step see.
class Button {
public:
    void Set(bool isDown);
    /// Shows at most one change, so that no press or release is lost however short it was.
    void Sample();
    void EndPhysicsStep();

    bool IsHeld() const { return held; }
    bool WasPressed() const;
    bool WasReleased() const;

private:
    bool down = false;
    int unseenChanges = 0;
    bool held = false;
    bool changed = false;
    bool pressedForStep = false;
    bool releasedForStep = false;
};

/// An array with one element for each value of an enumeration that ends in Count.
template <class E, class T>
struct PerValue : std::array<T, static_cast<std::size_t>(E::Count)> {
    T& operator[](E value) { return this->at(static_cast<std::size_t>(value)); }
};

/// What RawInput writes and Input reads.
struct InputState {
    struct AxisState {
        float Stick = 0.0f;
        int Cross = 0;
        float Ramp = 0.0f;  ///< The keys' share, on its way to -1, 0 or 1.
        float Raw = 0.0f;
        float Value = 0.0f;
    };

    struct Finger {
        int Id = 0;
        Vec2 WindowPosition;
        Vec2 SampledPosition;
        Button Contact;
        bool Lifted = false;
    };

    static InputState& Instance();

    template <class Function>
    void ForEachButton(Function function) {
        std::ranges::for_each(Keys, function);
        std::ranges::for_each(PadButtons, function);
        std::ranges::for_each(MouseButtons, function);
    }

    PerValue<Key, Button> Keys{};
    PerValue<PadButton, Button> PadButtons{};
    PerValue<MouseButton, Button> MouseButtons{};
    PerValue<Axis, AxisState> Axes{};
    Vec2 MouseInWindow{-1.0f, -1.0f};
    Vec2 MouseOnScreen;
    Vec2 MouseMotion;
    float ScrollToSample = 0.0f;
    float Scroll = 0.0f;
    std::vector<Finger> Fingers;
    std::vector<Touch> Touches;
    Vec3 Acceleration;
    bool PadConnected = false;
    std::string TextToSample;
    std::string TypedText;
};

}  // namespace vallundo
