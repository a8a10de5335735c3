#pragma once

#include "engine/scene/component.h"

namespace vallundo {

/// The player's ears: put one on the main camera. In a scene without one, distance and direction do not count.
class SoundListener final : public Component {
public:
    /// The transform of the scene's listener; null when there is none.
    static Transform* Ears();
};

}  // namespace vallundo
