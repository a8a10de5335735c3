#pragma once

#include "items/item_activable.h"

namespace vallundo {

/// Across the hall of a treasure cave: the rider who rides through it swaps the score for the cave's own count of
/// skullies.
class ItemShowTreasureCaveCoins final : public ItemActivable {
protected:
    void OnItemActivated() override;
};

}  // namespace vallundo
