#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(screens): the lives on the HUD and the life-lost screen.
class LifeLostManager final : public ComponentSingleton<LifeLostManager> {
public:
    /// The lives display shows the current lives.
    void Reset() {}
};

}  // namespace vallundo
