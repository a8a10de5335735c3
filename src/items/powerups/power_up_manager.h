#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(items): the vehicle power-ups.
class PowerUpManager final : public ComponentSingleton<PowerUpManager> {
public:
    /// Draws the time of the next power-up.
    void Reset() {}
};

}  // namespace vallundo
