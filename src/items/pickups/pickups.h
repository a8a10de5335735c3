#pragma once

#include "items/pickups/item_pickup.h"

namespace vallundo {

/// The soft currency. A quick row plays higher and higher.
class ItemSkully final : public ItemPickup {
public:
    static constexpr float PICKUP_SOUND_MIN_PITCH = 0.75f;
    static constexpr float PICKUP_SOUND_MAX_PITCH = 1.25f;
    static constexpr float PICKUP_SOUND_PITCH_INCREASE = 0.05f;
    static constexpr float PICKUP_SOUND_MAX_DELAY = 1.0f;  ///< Real seconds after which the pitch starts again.

    /// The player's reward, which the skully spawners share.
    static void OnSkullyPickedUpByPlayer(Avatar& avatar, PickupLocationType location);
    static void PlaySkullySound();
    /// Of the last skully sound that was heard.
    static float SkullyPickupPitch();

protected:
    void OnPickedUp(Avatar& avatar) override;
};

/// The hard currency.
class ItemBuck final : public ItemPickup {
protected:
    void OnPickedUp(Avatar& avatar) override;
};

/// A heap of skullies in one go.
class ItemTreasure final : public ItemPickup {
public:
    int skullies = 10;
    PickupLocationType skullyLocation = PickupLocationType::Floor;

    void Describe(Fields& fields) override;

protected:
    void OnPickedUp(Avatar& avatar) override;
};

class ItemLife final : public ItemPickup {
protected:
    void OnPickedUp(Avatar& avatar) override;
};

class ItemShield final : public ItemPickup {
protected:
    void OnPickedUp(Avatar& avatar) override;
};

/// Opened on the result screen.
class ItemMysteryBox final : public ItemPickup {
protected:
    void OnPickedUp(Avatar& avatar) override;
};

/// Fruit and food, for points.
class ItemPoints final : public ItemPickup {
public:
    int points = 100;

    void Describe(Fields& fields) override;
    /// The player's reward, which the points spawners share.
    static void OnPointsPickedUpByPlayer(int points);

protected:
    void OnPickedUp(Avatar& avatar) override;
};

/// Fuel for the race's boost.
class ItemNitro final : public ItemPickup {
public:
    static constexpr float MAX_NITRO_FUEL = 100.0f;

    float fuel = 25.0f;

    void Describe(Fields& fields) override;

protected:
    void OnPickedUp(Avatar& avatar) override;
};

/// Fills the vehicle that is ridden; nothing without one.
class ItemFuel final : public ItemPickup {
protected:
    void OnPickedUp(Avatar& avatar) override;
};

}  // namespace vallundo
