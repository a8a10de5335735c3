/*
 * Offers the rider's tuning values to scene data by name and works out his chance of a lucky
 * break. The tuning values are plain numbers that other code reads directly; only the luck is
 * computed, from the upgrade level of a shop item that is looked up on demand and then kept.
 */
#include "avatar/avatar_attributes.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(AvatarAttributes);

/// Marks that older scene files may carry on an avatar; they hold nothing and do nothing.
class AvatarOld final : public Component {};
class AvatarDebug final : public Component {};

REGISTER_COMPONENT(AvatarOld);
REGISTER_COMPONENT(AvatarDebug);

namespace {

constexpr int LUCK_ITEM_ID = 108;
constexpr float LUCK_WITHOUT_UPGRADE = 0.01f;

}  // namespace

// Each string is the name under which a template sets the value, so changing one cuts off the
// templates that use it. A new tuning value needs its own entry here before a template can set it.
// The static constants of the class are not listed and are the same for every rider.
void AvatarAttributes::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("MinSpeed", MinSpeed);
    fields.Add("MaxSpeed", MaxSpeed);
    fields.Add("MaxSpeedSprinting", MaxSpeedSprinting);
    fields.Add("MaxSpeedSprintingDuration", MaxSpeedSprintingDuration);
    fields.Add("MaxSpeedNitro", MaxSpeedNitro);
    fields.Add("MaxSpeedVertical", MaxSpeedVertical);
    fields.Add("Acceleration", Acceleration);
    fields.Add("AccelerationSprinting", AccelerationSprinting);
    fields.Add("AccelerationNitro", AccelerationNitro);
    fields.Add("Gravity", Gravity);
    fields.Add("RotationSpeed", RotationSpeed);
    fields.Add("ApplyHandicapWhileSprinting", ApplyHandicapWhileSprinting);
    fields.Add("RotationSpeedSprinting", RotationSpeedSprinting);
    fields.Add("BrakingAccelerationMin", BrakingAccelerationMin);
    fields.Add("BrakingAccelerationMax", BrakingAccelerationMax);
    fields.Add("BrakingAccelerationTime", BrakingAccelerationTime);
    fields.Add("BrakingMinSpeedFactor", BrakingMinSpeedFactor);
    fields.Add("SpeedVectorForwardVectorAlignmentSpeedFactor", SpeedVectorForwardVectorAlignmentSpeedFactor);
    fields.Add("TrackNormalAvatarNormalAlignmentSpeedFactor", TrackNormalAvatarNormalAlignmentSpeedFactor);
    fields.Add("JumpSpeed", JumpSpeed);
    fields.Add("SecondJumpSpeed", SecondJumpSpeed);
    fields.Add("MinDoubleJumpSpeed", MinDoubleJumpSpeed);
    fields.Add("JumpOnFloorTimeTolerance", JumpOnFloorTimeTolerance);
    fields.Add("StompSpeed", StompSpeed);
    fields.Add("StompSplashDamageRadius", StompSplashDamageRadius);
    fields.Add("MaxAvatarFloorRotation", MaxAvatarFloorRotation);
    fields.Add("AvatarDyingBelowFloorDistance", AvatarDyingBelowFloorDistance);
    fields.Add("AvatarHitWallBounceSpeed", AvatarHitWallBounceSpeed);
    fields.Add("AvatarHitWallBounceVerticalSpeed", AvatarHitWallBounceVerticalSpeed);
    fields.Add("AvatarHitWallSecondBounceVerticalSpeed", AvatarHitWallSecondBounceVerticalSpeed);
    fields.Add("MinBounceDurationTime", MinBounceDurationTime);
    fields.Add("MaxBounceDurationTime", MaxBounceDurationTime);
    fields.Add("PortalExitInvulnerabilityTime", PortalExitInvulnerabilityTime);
    fields.Add("RespawnInvulnerabilityTime", RespawnInvulnerabilityTime);
    fields.Add("ResurrectInvulnerabilityTime", ResurrectInvulnerabilityTime);
    fields.Add("LuckyBreakInvulnerabilityTime", LuckyBreakInvulnerabilityTime);
    fields.Add("ShieldInvulnerabilityTime", ShieldInvulnerabilityTime);
    fields.Add("VehicleLostInvulnerabilityTime", VehicleLostInvulnerabilityTime);
    fields.Add("EarlyStartDuration", EarlyStartDuration);
    fields.Add("EarlyStartSpeed", EarlyStartSpeed);
    fields.Add("NitroFuelConsumptionRate", NitroFuelConsumptionRate);
    fields.Add("LuckCloverAdd", LuckCloverAdd);
}

// Only a found item is kept. While the shop is unavailable or returns nothing, the result is null
// and the next call tries again, so asking too early does no lasting harm.
std::shared_ptr<ItemInfo> AvatarAttributes::GetShopItem() {
    if (!shopItem && Shop::IsAvailable()) {
        shopItem = Shop::Instance()->GetItem(LUCK_ITEM_ID);
    }
    return shopItem;
}

// The level is read anew on each call, though the item itself is cached. Levels from 0 to
// MAX_STEPS, both included, take their value from the item; a missing item or a level outside that
// range, such as -1, gives 0.01. LuckCloverAdd is not part of the result.
float AvatarAttributes::Luck() {
    const std::shared_ptr<ItemInfo> item = GetShopItem();
    if (!item || item->Upgrades < 0 || item->Upgrades > ItemInfo::MAX_STEPS) {
        return LUCK_WITHOUT_UPGRADE;
    }
    return item->GetUpgradeValue();
}

}  // namespace vallundo
