#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace vallundo {

/// Keeps the desktop's mouse pointer off the view while the player rides or watches the opening film: it shows on the
/// menus, the pause and every popup, and whenever the mouse moves, and goes again a moment after it stops.
class RidingPointer final : public Component {
public:
    float ShowAfterMoveSeconds = 1.5f;  ///< How long a move keeps the pointer in sight while riding.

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
