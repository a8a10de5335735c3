/*
 * Holds the program's settings and works out the picture's size from the window's. The Application
 * setters only store a value for others to read. SetWindowSize likewise changes nothing drawn
 * until Latch derives the picture from it, and PictureInWindow then fits that picture into
 * whatever size the window has by now.
 */
#include "engine/runtime/application.h"

#include "engine/math/scalar.h"

namespace vallundo {
namespace {

constexpr double NARROWEST_ASPECT = 4.0 / 3.0;
/// What is sold as 21:9, up to 3440 x 1440.
constexpr double WIDEST_ASPECT = 2.4;

struct ApplicationState {
    Platform platform = Platform::Linux;
    bool developer = false;
    int targetFrameRate = 0;
    bool keepsScreenAwake = false;
    bool fullscreen = false;
    bool pointerShown = true;
    bool quitting = false;
};

// The defaults give the picture a usable size, and Aspect a divisor, before the first Latch.
struct Size {
    int width = 1280;
    int height = 720;
};

ApplicationState state;
Size window;
Size picture;

}  // namespace

Platform Application::CurrentPlatform() {
    return state.platform;
}

void Application::SetPlatform(Platform platform) {
    state.platform = platform;
}

bool Application::IsDeveloper() {
    return state.developer;
}

void Application::SetDeveloper(bool developer) {
    state.developer = developer;
}

int Application::TargetFrameRate() {
    return state.targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    state.targetFrameRate = framesPerSecond;
}

bool Application::KeepsScreenAwake() {
    return state.keepsScreenAwake;
}

void Application::SetKeepScreenAwake(bool awake) {
    state.keepsScreenAwake = awake;
}

bool Application::IsFullscreen() {
    return state.fullscreen;
}

bool Application::IsPointerShown() {
    return state.pointerShown;
}

void Application::SetPointerShown(bool shown) {
    state.pointerShown = shown;
}

void Application::SetFullscreen(bool fullscreen) {
    state.fullscreen = fullscreen;
}

void Application::Quit() {
    state.quitting = true;
}

bool Application::IsQuitting() {
    return state.quitting;
}

// The window's size goes back to 1280 by 720 as well, until SetWindowSize is called again.
void Application::Reset() {
    state = {};
    window = {};
    picture = {};
}

int Screen::Width() {
    return picture.width;
}

int Screen::Height() {
    return picture.height;
}

void Screen::SetWindowSize(int width, int height) {
    // At least one pixel a side keeps the latched picture from having a zero side, by which
    // PictureInWindow would divide.
    window = {std::max(width, 1), std::max(height, 1)};
}

void Screen::Latch() {
    // At most one side is cut. A window of 3840 x 1440 gives 3456 x 1440, and one of 1080 x 1920
    // gives 1080 x 810.
    picture.width = std::min(window.width, RoundToInt(window.height * WIDEST_ASPECT));
    picture.height = std::min(window.height, RoundToInt(window.width / NARROWEST_ASPECT));
}

Screen::Area Screen::PictureInWindow() {
    // The smaller ratio fits both sides: a 1280 x 720 picture in a 1600 x 1000 window is scaled by
    // 1.25 to 1600 x 900, with bars of 50 pixels below and above.
    const double scale = std::min(static_cast<double>(window.width) / picture.width,
                                  static_cast<double>(window.height) / picture.height);
    const int width = std::max(1, RoundToInt(picture.width * scale));
    const int height = std::max(1, RoundToInt(picture.height * scale));
    return {(window.width - width) / 2, (window.height - height) / 2, width, height};
}

}  // namespace vallundo
