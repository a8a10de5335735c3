#pragma once

#include "avatar/actions/action.h"

namespace vallundo {

/// The rider ran into something: head-on he is thrown back, against a low obstacle he trips over it; either way he
/// bounces, comes down and lands.
class ActHitWall : public IAction {
public:
    /// State seconds after the second bounce at which a trip puffs its last snow.
    static constexpr float TRIP_LAST_BOUNCE_DELAY = 0.4f;
    /// Seconds between two nudges of a rider that hangs in the air.
    static constexpr float STUCK_NUDGE_INTERVAL = 0.2f;

    explicit ActHitWall(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;

private:
    void Bounce();

    bool hitWallFirstBounce = false;
    bool hitWallSecondBounce = false;
    float lastStuckTimer = 0.0f;
    float secondBounceTripTimer = 0.0f;
    bool tripLastBounce = false;
    bool tripping = false;
    bool landingSoundPlayed = false;
};

}  // namespace vallundo
