#pragma once

#include <string>
#include <vector>

#include "avatar/npcs/npc_avatar.h"

namespace vallundo {

class ItemPickup;

/// A rival with a pickup in his basket. Killed by the player, he lets it go: thrown ahead, where the difficulty
/// says so, else dropped where he falls. A trap's victim keeps it.
class NpcAvatarCarrier final : public NpcAvatar {
public:
    static constexpr float ITEM_CARRY_SIZE = 0.75f;        ///< Metres of the carried pickup's radius.
    static constexpr float THROW_SPEED_FACTOR = 1.25f;     ///< Of the player's top speed.
    static constexpr float THROW_LIFT = 4.0f;              ///< Metres a second upward.
    static constexpr float THROWN_ITEM_LIFE_TIME = 20.0f;  ///< Seconds.

    Ref<Transform> carrierPoint;
    /// Pickup ids; every one but the last may be drawn, so the last repeats one of the others.
    std::vector<std::string> validItemsToCarry;

    void Describe(Fields& fields) override;

    /// Puts a new pickup in the basket, giving back one still held.
    void AddCarryingItem();
    /// Lets the pickup go.
    void ThrowItem();

    ItemPickup* CarryingItem() const { return carryingItem.Get(); }

protected:
    void OnKilled() override;
    void OnReset(bool newGame) override;

private:
    Ref<ItemPickup> carryingItem;
};

}  // namespace vallundo
