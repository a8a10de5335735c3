#pragma once

#include <memory>
#include <string>

#include "engine/base/handler.h"
#include "engine/base/result.h"

namespace vallundo {

struct WindowOptions {
    std::string Title;
    int Width = 1280;
    int Height = 720;
    bool Fullscreen = false;
    bool Offscreen = false;  ///< Real frames with no display and no devices.
    std::string Icon;        ///< A picture's asset path; empty for the desktop's own.
};

/// The resizable window, its OpenGL ES 3.0 context and the input devices.
class Window {
public:
    /// A failure says what is missing and what to do about it.
    static Result<std::unique_ptr<Window>> Open(const WindowOptions& options);
    ~Window();

    /// Hands the devices' events to RawInput and the window's size to Screen. Closing the window, SIGINT and SIGTERM
    /// ask the application to quit.
    void PollEvents();
    void Present();

    HandlerList<bool> FocusChanged;
    /// True when the window is minimised or the application goes to the background.
    HandlerList<bool> PauseChanged;

private:
    struct Backend;

    Window();
    void ReportSize();
    void FollowFullscreen();
    void FollowPointer();

    std::unique_ptr<Backend> backend;
};

}  // namespace vallundo
