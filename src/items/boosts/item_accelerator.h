#pragma once

#include "items/item.h"

namespace vallundo {

class Renderer;

/// A pad that boosts the player who rides over it: faster, and quicker to get there, for a while.
class ItemAccelerator final : public Item {
public:
    float duration = 5.0f;  ///< Seconds.
    float velocityMultiplier = 2.0f;
    float accelerationMultiplier = 2.0f;
    float gravityMultiplier = 1.0f;
    bool reorientAvatar = false;  ///< The rider takes the pad's heading.
    Ref<Renderer> cubeRenderer;   ///< A box that shows the trigger while authoring; hidden in play.

    void Describe(Fields& fields) override;

protected:
    void OnInit() override;
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;
};

}  // namespace vallundo
