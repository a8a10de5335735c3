#pragma once

#include <memory>
#include <string>

#include "engine/base/ref.h"
#include "engine/base/result.h"
#include "engine/runtime/application.h"
#include "engine/runtime/window.h"

namespace vallundo {

struct EngineOptions {
    WindowOptions Display;
    bool Render = true;  ///< False runs everything with no window and no GL context.
    Platform PlatformKind = Platform::Linux;
    bool Developer = false;
    std::string DataFolder;    ///< Empty for the user's XDG data folder.
    std::string SettingsFile;  ///< Empty for the one in the data folder.
    /// The whole log goes to the data folder's log file, and standard error keeps only its warnings and errors.
    bool LogToDataFolder = false;
};

/// The running engine: starts its systems, runs frames, and stops them again when it is destroyed.
class Engine final : public Referable {
public:
    /// A failure is a message for the user.
    static Result<std::unique_ptr<Engine>> Start(const EngineOptions& options);
    ~Engine();

    /// Runs frames on the machine's clock until the application quits or a scene cannot be loaded.
    Status Run();

    /// Draws the present frame; nothing without rendering. Tools call it between FrameLoop's two halves.
    void Draw();
    bool Renders() const { return window != nullptr; }

    /// Tell the components, as the window does.
    void SetFocused(bool isFocused);
    void SetPaused(bool isPaused);

private:
    Engine() = default;

    Status OpenWindow(const WindowOptions& options);

    std::unique_ptr<Window> window;
    bool focused = true;
    bool paused = false;
};

}  // namespace vallundo
