#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(challenges): the ghosts of a race.
class GhostManager final : public ComponentSingleton<GhostManager> {
public:
    /// Removes the ghosts and spawns them again for the mode.
    void Reset() {}
};

}  // namespace vallundo
