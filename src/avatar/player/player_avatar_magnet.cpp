/*
 * Collects the pickups around the player and plays the pull's effect at a limited rate.
 * UpdateMagnet overlaps a sphere of MagentRadius with the pickup layer, ItemOf finds the item
 * behind each collider, and ItemPickedUp hands it to the player. Until Initialize has set the
 * player, and while he is dead, UpdateMagnet does nothing.
 */
#include "avatar/player/player_avatar_magnet.h"

#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "avatar/vehicles/vehicle.h"
#include "engine/base/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/debug_draw.h"
#include "items/item.h"
#include "run/layer_constants.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(PlayerAvatarMagnet);

namespace {

// Looks no higher than the direct parent: a collider two levels below its item yields null.
Item* ItemOf(const Collider& collider) {
    if (Item* item = collider.GetComponent<Item>()) {
        return item;
    }
    const Transform* parent = collider.GetTransform().Parent();
    return parent != nullptr ? parent->Object().GetComponent<Item>() : nullptr;
}

}  // namespace

void PlayerAvatarMagnet::Initialize(PlayerAvatar& avatar, AvatarPhysics& avatarPhysics,
                                    AvatarAttributes& avatarAttributes, AvatarFlags& avatarFlags) {
    player = &avatar;
    physics = &avatarPhysics;
    attributes = &avatarAttributes;
    flags = &avatarFlags;
}

std::shared_ptr<ItemInfo> PlayerAvatarMagnet::ShopItem() {
    // A failed lookup is tried again at the next call; once found, the item is kept.
    if (!shopItem && Shop::IsAvailable()) {
        shopItem = Shop::Instance()->GetItem(Shop::MAGNET_ID);
    }
    return shopItem;
}

float PlayerAvatarMagnet::MagentRadius() {
    const std::shared_ptr<ItemInfo> item = ShopItem();
    float magnetRadius = item ? item->GetUpgradeValue() : DEFAULT_RADIUS;
    if (player) {
        if (const Vehicle* vehicle = player->ActiveVehicle()) {
            // Without a shop item, a multiplier of 2 gives 1.5 * 2 = 3 metres.
            magnetRadius *= vehicle->magnetRadiusMultiplier;
        }
    }
    return magnetRadius;
}

void PlayerAvatarMagnet::UpdateMagnet() {
    if (!player || !player->Alive()) {
        return;
    }
    Physics::OverlapSphere(player->GetTransform().Position(), MagentRadius(), MaskOf(LayerConstants::LAYER_PICKUPS),
                           overlapping);
    for (const Ref<Collider>& collider : overlapping) {
        // A pickup's own collider may lack the item; one without any is no pickup.
        Item* item = collider ? ItemOf(*collider) : nullptr;
        if (item != nullptr) {
            ItemPickedUp(*item, collider.Get());
        }
    }
}

void PlayerAvatarMagnet::ItemPickedUp(Item& item, Collider* collider) {
    if (!player) {
        return;
    }
    item.HitByAvatar(*player, collider);
    const float now = Time::GameTime();
    // Limits the effect alone, as the item has already been hit above. Of pickups at 5.0, 5.05 and
    // 5.2 seconds, the first and the third may play it.
    if (now - lastPickupFxTime > DELAY_BETWEEN_PICKUP_FX) {
        lastPickupFxTime = now;
        const std::shared_ptr<ItemInfo> upgrade = ShopItem();
        if (upgrade && upgrade->Upgrades > 0) {
            player->PlayMagnetEffect(MagentRadius());
        }
    }
}

void PlayerAvatarMagnet::DrawDebugShapes() {
    DebugDraw::Sphere(GetTransform().Position(), MagentRadius(), Color::BLUE);
}

}  // namespace vallundo
