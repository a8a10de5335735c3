#pragma once

#include "core/singleton.h"

namespace vallundo {

class Item;
class ItemShakeable;

/// Shakes one tree at a time when a rider crashes into it: a wobble of its model that dies away, and a puff of snow
/// from its crown.
class TreeShaker final : public ComponentSingleton<TreeShaker> {
public:
    float shakeLength = 1.0f;  ///< Seconds.

    void Describe(Fields& fields) override;

    /// Refused for an NPC while the player's shake runs, for what is no tree, and for the tree already shaking.
    void TryShakeItem(Item* item, bool isPlayer);
    const ItemShakeable* CurrentItem() const { return currentItem.Get(); }
    /// The wobble's size for a tree of that height: smaller for tall trees.
    static float Amplitude(float verticalScale);

private:
    void Tick() override;

    Ref<ItemShakeable> currentItem;
    Ref<Transform> currentItemTransform;
    Vec3 originalRotation;
    Vec3 rotation;
    Vec3 rotVel;
    float timeCounter = 0.0f;
    float verticalScale = 1.0f;
    bool usedByPlayer = false;
};

}  // namespace vallundo
