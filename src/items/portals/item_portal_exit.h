#pragma once

#include "items/item.h"

namespace vallundo {

/// Where a portal cave lets the player out, and, on the main track past each entrance, where he comes back. It is
/// invisible in play but its colliders work; the track looks for the nearest one when the player goes in.
class ItemPortalExit final : public Item {
public:
    bool hideRenderersWhilePlaying = true;

    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;
};

}  // namespace vallundo
