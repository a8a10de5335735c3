#pragma once

#include "items/item.h"

namespace vallundo {

/// The ring that takes the player into a treasure cave. It goes out on his first touch and comes back with its next
/// placement.
class ItemPortalIntro final : public Item {
protected:
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;
};

}  // namespace vallundo
