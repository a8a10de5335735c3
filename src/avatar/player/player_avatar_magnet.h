#pragma once

#include <memory>
#include <vector>

#include "engine/scene/scene_object.h"

namespace vallundo {

class AvatarAttributes;
class AvatarFlags;
class AvatarPhysics;
class Collider;
class Item;
class ItemInfo;
class PlayerAvatar;

/// Pulls pickups to the player: its radius is the magnet upgrade's value, widened by the mount.
class PlayerAvatarMagnet final : public Component {
public:
    static constexpr float DELAY_BETWEEN_PICKUP_FX = 0.1f;  ///< Seconds.
    static constexpr float DEFAULT_RADIUS = 1.5f;           ///< Metres, when the shop has no magnet.

    void Initialize(PlayerAvatar& avatar, AvatarPhysics& avatarPhysics, AvatarAttributes& avatarAttributes,
                    AvatarFlags& avatarFlags);

    /// Metres.
    float MagentRadius();
    /// Once a physics step: collects every pickup collider within the radius.
    void UpdateMagnet();
    /// The collider may be null when the distance test found the pickup.
    void ItemPickedUp(Item& item, Collider* collider);
    void Reset() {}
    /// The pull's sphere, in the developer view.
    void DrawDebugShapes() override;

private:
    std::shared_ptr<ItemInfo> ShopItem();

    Ref<PlayerAvatar> player;
    Ref<AvatarPhysics> physics;
    Ref<AvatarAttributes> attributes;
    Ref<AvatarFlags> flags;
    float lastPickupFxTime = 0.0f;
    std::shared_ptr<ItemInfo> shopItem;
    std::vector<Ref<Collider>> overlapping;
};

}  // namespace vallundo
