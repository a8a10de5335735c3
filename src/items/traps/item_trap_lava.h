#pragma once

#include <vector>

#include "items/item.h"

namespace vallundo {

class PlayerAvatar;

/// A pool of lava or of acid, as its death type says. Touching it burns any avatar whatever protects him; the player
/// near a pool glows toward its colour, and the pool hums.
class ItemTrapLava final : public Item {
public:
    static constexpr float DEFAULT_SIZE = 50.0f;  ///< Of a pool whose collider is not a box.

    float lavaDisplacement = 2.0f;  ///< Given to the surface's "_Height".

    void Describe(Fields& fields) override;
    /// The horizontal diagonal of its box, scaled: the reach of its sound and of its tint.
    float Size() const { return size; }
    /// The pools out on the track, from their Init to their Reset.
    static const std::vector<Ref<ItemTrapLava>>& ActivePools() { return activeLavaList; }

protected:
    void OnInit() override;
    void OnReset() override;
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;

private:
    void Tick() override;
    void OnDestroyed() override;
    void DisplaceLavaMaterial();
    void Unlist();

    static std::vector<Ref<ItemTrapLava>> activeLavaList;

    Ref<PlayerAvatar> player;
    float size = DEFAULT_SIZE;
};

}  // namespace vallundo
