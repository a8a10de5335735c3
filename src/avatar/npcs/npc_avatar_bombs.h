#pragma once

#include <string>

#include "avatar/npcs/npc_avatar.h"

namespace vallundo {

class ItemBomb;
class PlayerAvatar;

/// A rival with a bomb on his back. Ahead of the player and near enough, he throws it where the player will be, and
/// takes another from his stock a moment later.
class NpcAvatarBombs final : public NpcAvatar {
public:
    static constexpr float BOMB_CARRY_SIZE = 0.75f;  ///< Metres of the carried bomb's radius.
    static constexpr float AIM_SCATTER = 6.0f;       ///< Metres off the aim of a throw that misses.
    static constexpr float THROW_LIFT = 2.0f;        ///< Metres a second upward added to a throw.
    static constexpr float SPIN_FACTOR = 10000.0f;   ///< Of the spin to the speed: as fast as the body allows.
    static constexpr float SHOOT_EFFECT_HEIGHT = 0.75f;

    Ref<Transform> carrierPoint;
    std::string itemBombId;                  ///< The bomb item's id.
    float throwBombPlayerDistance = 100.0f;  ///< Metres ahead of the player within which he throws.
    float timeBetweenBombs = 5.0f;           ///< Seconds.
    float bombLifeTime = 10.0f;              ///< Seconds that a thrown bomb lives.
    float bombSpeed = 20.0f;                 ///< Metres a second.

    void Describe(Fields& fields) override;

    /// Takes a new bomb onto his back, giving back one still held.
    void AddBomb();
    /// Throws at the player; false without a bomb, or when the player cannot be reached. The bomb leaves him only
    /// with the throw.
    bool ThrowBomb(PlayerAvatar& player);

    ItemBomb* CarryingBomb() const { return carryingBomb.Get(); }

protected:
    void OnTick() override;

private:
    Ref<ItemBomb> carryingBomb;
    float lastBombTime = 0.0f;  ///< Seconds until the next throw may be.
};

}  // namespace vallundo
