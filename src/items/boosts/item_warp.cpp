/*
 * Starts a warp through the player's flags on touch, with the duration read at that moment, so a
 * changed upgrade counts from the next hit.
 */
#include "items/boosts/item_warp.h"

#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "engine/scene/fields.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(ItemWarp);

void ItemWarp::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Add("speed", speed);
    fields.Add("spawnOffset", spawnOffset);
}

float ItemWarp::WarpDuration() {
    if (!Shop::IsAvailable()) {
        return DEFAULT_WARP_DURATION;
    }
    return Shop::Instance()->GetItemUpgradeVal(WARP_UPGRADE_ID, DEFAULT_WARP_DURATION);
}

void ItemWarp::OnInit() {
    Item::OnInit();
    Transform& node = GetTransform();
    // Added to the present position, so the item has to be placed anew before OnInit runs again,
    // or the offset adds up.
    node.SetPosition(node.Position() + spawnOffset);
}

void ItemWarp::OnHitByAvatar(Avatar& avatar, Collider*) {
    const float duration = WarpDuration();
    if (!avatar.IsPlayer()) {
        return;
    }
    avatar.GetFlags()->WarpHit(duration, speed, false);
}

}  // namespace vallundo
