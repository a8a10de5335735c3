#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(reaper): the chaser himself; until he comes, he is never seen and never near.
class ReaperManager final : public ComponentSingleton<ReaperManager> {
public:
    bool reaperIsVisible = false;

    static bool IsReaperVisible() { return IsAvailable() && Instance()->reaperIsVisible; }
    static bool IsReaperClose() { return false; }
    /// Back at his greatest distance, with the difficulty's speed and wall hits.
    void Reset() {}
};

}  // namespace vallundo
