#pragma once

#include "core/singleton.h"
#include "run/run_types.h"

namespace vallundo {

// TODO(run): stars and levels.
class LevelUpManager final : public ComponentSingleton<LevelUpManager> {
public:
    DifficultyType UnlockedLevel() const { return DifficultyType::Easy; }
};

}  // namespace vallundo
