#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(character): following the player.
class CameraFollowPlayer final : public ComponentSingleton<CameraFollowPlayer> {
public:
    void Reset() {}
};

}  // namespace vallundo
