#pragma once

#include "core/singleton.h"
#include "engine/math/vector.h"

namespace vallundo {

class PlayerAvatar;

/// The scene's wind, which the blizzard raises and the spring chains may follow.
class WindManager final : public ComponentSingleton<WindManager> {
public:
    bool force = false;                     ///< Every spring chain follows this wind.
    Vec3 forceDirection{0.0f, 1.0f, 0.0f};  ///< The direction while no player is set.
    float windMagnitude = 0.0f;
    float relativeWindDirection = 0.0f;  ///< -1 to 1 along the player's right.
    Ref<PlayerAvatar> avatar;            ///< Only whether it is set counts.

    void Describe(Fields& fields) override;

    /// Without the strength: multiply by windMagnitude.
    Vec3 GetWindDirection() const;
};

}  // namespace vallundo
