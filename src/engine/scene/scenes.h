#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/handler.h"
#include "engine/base/result.h"

namespace vallundo {

/// A load that was asked for and may not have happened yet.
struct SceneLoad {
    bool IsDone = false;
};

/// Switches between the scenes of assets/Scenes/. A load happens at the start of a frame: the old scene is wholly
/// torn down, except for what is kept across loads, and then the new one's callbacks run. A later request replaces
/// one that still waits. A scene that cannot be loaded is logged, leaves the old one in place and stops the program.
class Scenes {
public:
    /// Loads at the start of the next frame.
    static void Load(std::string_view name);
    /// Lets the present scene run while the new one's templates are read, a few in each frame.
    static std::shared_ptr<const SceneLoad> LoadInBackground(std::string_view name);
    /// Loads at once: for start-up, tools and tests, never from a callback.
    static Status LoadNow(std::string_view name);
    /// Reads a scene and throws it away without running any of it.
    static Status Check(std::string_view name);

    static const std::string& CurrentName();

    /// Raised between the old scene's end and the new one's first callback.
    static HandlerList<>& Switching();

private:
    friend class FrameLoop;

    /// The safe point.
    static Status RunPendingLoad();
    static void Reset();
};

}  // namespace vallundo
