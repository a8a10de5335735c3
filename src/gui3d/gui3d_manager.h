#pragma once

#include <string_view>

namespace vallundo {

// TODO(gui3d): the scene's screens, transitions and popups.
class GUI3DManager {
public:
    /// Runs the named transition, at once or after those that are queued. Answers whether the scene has it.
    static bool ExecuteTransition(std::string_view /*name*/, bool /*queued*/) { return false; }
    /// The name of the screen that is shown; empty without screens.
    static std::string_view CurrentScreen() { return {}; }
    static bool IsPopupShown() { return false; }
};

}  // namespace vallundo
