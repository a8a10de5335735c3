#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(run): pausing and unpausing.
class PauseManager final : public ComponentSingleton<PauseManager> {
public:
    static bool Pause() { return false; }
};

}  // namespace vallundo
