#pragma once

#include "items/item.h"

namespace vallundo {

/// A crackling orb that turns the player into a bolt of light and flies him down the track for a while.
class ItemWarp final : public Item {
public:
    /// The shop's warp drive sets how long a flight lasts.
    static constexpr int WARP_UPGRADE_ID = 105;
    static constexpr float DEFAULT_WARP_DURATION = 1.5f;

    float speed = 1000.0f;  ///< Metres a second at the height of the flight.
    Vec3 spawnOffset;       ///< Added to the placement.

    void Describe(Fields& fields) override;
    /// Seconds of flight that the warp drive gives now.
    static float WarpDuration();

protected:
    void OnInit() override;
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;
};

}  // namespace vallundo
