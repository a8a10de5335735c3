#pragma once

#include <SDL.h>

#include <vector>

#include "engine/math/vector.h"

namespace vallundo {

/// Turns SDL's keyboard, mouse, touch, pad and tilt events into RawInput. Only the window includes this.
class Devices {
public:
    explicit Devices(SDL_Window& inputWindow);
    ~Devices();
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;

    void Handle(const SDL_Event& event);

private:
    void HandleMouseButton(const SDL_MouseButtonEvent& event) const;
    void HandleFinger(const SDL_TouchFingerEvent& event) const;
    void HandlePadButton(const SDL_ControllerButtonEvent& event) const;
    void AddPad(int deviceIndex);
    void RemovePad(SDL_JoystickID id);
    void OpenAccelerometer();

    /// From 0..1 across and down the window to its pixels from the bottom left.
    Vec2 ToPixels(Vec2 fraction) const;
    Vec2 MouseToPixels(int x, int y) const;

    SDL_Window& window;
    std::vector<SDL_GameController*> pads;
    SDL_Sensor* accelerometer = nullptr;
};

}  // namespace vallundo
