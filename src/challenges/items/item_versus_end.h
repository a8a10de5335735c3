#pragma once

#include "items/item.h"

namespace vallundo {

/// The finish line of a race: a volume across the whole track, high enough for a jetpack, that stops the player's
/// race clock when he crosses it.
class ItemVersusEnd final : public Item {
protected:
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;
};

}  // namespace vallundo
