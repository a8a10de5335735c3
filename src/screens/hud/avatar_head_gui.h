#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(screens): the player's head on the HUD.
class AvatarHeadGUI final : public ComponentSingleton<AvatarHeadGUI> {
public:
    /// Builds the head again after a change of gear.
    void Rebuild() {}
};

}  // namespace vallundo
