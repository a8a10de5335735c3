#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace vallundo {

/// Keeps the desktop's mouse pointer off the view while the player rides: it shows on the menus, the pause and every
/// popup, and while the mouse moves over a panel of the HUD (its pause button), and goes again a moment after.
class RidingPointer final : public Component {
public:
    float ShowAfterMoveSeconds = 1.5f;  ///< How long a move over a panel keeps the pointer in sight while riding.

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;
    static bool Riding();

    Vec2 lastPointer;
    float sinceMove = 1e9f;  ///< Seconds of real time since the pointer last moved.
};

}  // namespace vallundo
