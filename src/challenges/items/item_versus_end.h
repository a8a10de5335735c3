#pragma once

#include "items/item.h"

namespace vallundo {

/// The finish line of a race: a volume across the whole track, high enough for a jetpack, that stops the player's
/// race clock when he crosses it.
class ItemVersusEnd final : public Item {
public:
    bool hideRenderersWhilePlaying = true;  ///< Off where the item's model is the arch that the rider rides at.

    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;
};

}  // namespace vallundo
