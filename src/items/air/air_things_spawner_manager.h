#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(items): the trails of things in the air.
class AirThingsSpawnerManager final : public ComponentSingleton<AirThingsSpawnerManager> {
public:
    /// Every spawner off.
    void Reset() {}
};

}  // namespace vallundo
