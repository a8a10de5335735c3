#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(run): the modes and their feature switches.
class GameModeManager final : public ComponentSingleton<GameModeManager> {
public:
    static bool IsAnyVersusMode() { return false; }
};

}  // namespace vallundo
