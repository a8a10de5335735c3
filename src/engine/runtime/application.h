#pragma once

#include <string>
#include <string_view>

#include "engine/base/enum_names.h"

namespace vallundo {

enum class Platform { Linux, Android };
ENUM_NAMES(Platform, {Linux, "linux"}, {Android, "android"});

/// What the game may know of, and ask of, the program that it runs in.
class Application {
public:
    /// Android takes the touch and tilt paths.
    static Platform CurrentPlatform();
    static void SetPlatform(Platform platform);

    /// Whether developer forms and debug shapes are reachable.
    static bool IsDeveloper();
    static void SetDeveloper(bool developer);

    /// Frames a second that the window's loop does not exceed; 0 for no limit.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static bool KeepsScreenAwake();
    static void SetKeepScreenAwake(bool awake);

    /// Whether the window fills the screen; the window follows a change at its next events.
    static bool IsFullscreen();
    static void SetFullscreen(bool fullscreen);

    /// Whether the desktop's mouse pointer shows over the window; the window follows a change at its next events.
    static bool IsPointerShown();
    static void SetPointerShown(bool shown);

    /// Ends the program after this frame.
    static void Quit();
    static bool IsQuitting();

    static void Reset();
};

/// The size in pixels of the picture that the game draws. It is latched at each scene load, with the aspect held
/// between 4:3 and 21:9; a window of another size shows it scaled, with bars.
class Screen {
public:
    static int Width();
    static int Height();
    static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }

    /// The window's drawable size, which the next Latch takes.
    static void SetWindowSize(int width, int height);
    static void Latch();

    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    /// Where the picture stands in the window, in the window's pixels from the bottom left.
    static Area PictureInWindow();
};

}  // namespace vallundo
