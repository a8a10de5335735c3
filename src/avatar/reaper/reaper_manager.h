#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(reaper): the chaser himself; until he comes, he is never seen and never near.
class ReaperManager final : public ComponentSingleton<ReaperManager> {
public:
    bool reaperIsVisible = false;

    static bool IsReaperVisible() { return IsAvailable() && Instance()->reaperIsVisible; }
    static bool IsReaperClose() { return false; }
};

}  // namespace vallundo
