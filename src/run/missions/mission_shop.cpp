/*
 * Turns shop and resurrect events into mission progress. AddListeners picks the handlers by
 * missionType; each item handler passes its event through GetValidShopItem, which applies the item
 * and currency filters, and then adds either 1 or the price paid. The resurrect handler has no
 * item to test, so it checks the filters itself and asks the player's inventory for the amount.
 * Two further hooks look at the state outside the events: one compares the player's level, the
 * other asks the shop whether the goal is already met.
 */
#include "run/missions/mission_shop.h"

#include "avatar/avatar_inventory.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "core/events/game_events.h"
#include "core/save/player_account.h"
#include "engine/base/text.h"
#include "engine/scene/fields.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"

namespace vallundo {

namespace {

// An empty parameter is an unset filter and lets every value through. A set one must match the
// whole value, letter case aside: "skill" accepts "Skill" but not "Skills".
bool ValidateStringParameter(std::string_view parameter, std::string_view value) {
    return parameter.empty() || EqualIgnoringCase(parameter, value);
}

}  // namespace

void MissionShop::Describe(Fields& fields) {
    Mission::Describe(fields);
    fields.Add("missionType", missionType);
    fields.Add("shopItemId", shopItemId);
    fields.Add("shopItemTag", shopItemTag);
    fields.Add("shopItemType", shopItemType);
    fields.Add("onlySoftCash", onlySoftCash);
    fields.Add("onlyHardCash", onlyHardCash);
    fields.Add("minPlayerLevel", minPlayerLevel);
}

bool MissionShop::ValidateCommonRequirements(const ItemInfo& shopItem) const {
    // The id is compared as text, so "7" matches item 7 but "07" does not. The string from
    // std::to_string lives until the end of the full expression, which covers the call that views
    // it.
    return ValidateStringParameter(shopItemId, std::to_string(shopItem.Id)) &&
           ValidateStringParameter(shopItemTag, shopItem.Tag) && ValidateStringParameter(shopItemType, shopItem.Type) &&
           ValidateCashType(shopItem);
}

bool MissionShop::ValidateCashType(const ItemInfo& shopItem) const {
    if (onlySoftCash) {
        return !shopItem.HardCash;
    }
    if (onlyHardCash) {
        return shopItem.HardCash;
    }
    return true;
}

bool MissionShop::ValidatePlayerLevel(std::string_view level) {
    const std::optional<int> least = ParseInt(level);
    return !least || PlayerAccount::GameData()->Level() >= *least;
}

int MissionShop::GetPriceFromShopItem(const ItemInfo& shopItem) {
    // What the purchase cost, sale included. The event comes after the purchase, when the item's price is already
    // that of its next upgrade step, so the price asked now would count the wrong step.
    return shopItem.PricePaid;
}

void MissionShop::AddListeners() {
    switch (missionType) {
        case MissionShopType::Buy:
            AddListener(ShopItemEvent::ITEM_BOUGHT, {this, &MissionShop::OnItemBoughtBuyEvent});
            return;
        case MissionShopType::SpendCash:
            AddListener(ShopItemEvent::ITEM_BOUGHT, {this, &MissionShop::OnItemBoughtSpendCashEvent});
            AddListener(MissionEvent::RESURRECT_USED, {this, &MissionShop::OnResurrectUsedSpendCashEvent});
            return;
        case MissionShopType::MaxOutUpgrade:
            AddListener(ShopItemEvent::ITEM_BOUGHT, {this, &MissionShop::OnItemBoughtMaxOutUpgradeEvent});
            return;
        case MissionShopType::Consume:
            AddListener(ShopItemEvent::ITEM_CONSUMED, {this, &MissionShop::OnItemConsumedEvent});
            return;
        // These kinds register no handler, so no shop event moves their progress from here.
        case MissionShopType::Skip:
        case MissionShopType::None:
            return;
    }
}

const ItemInfo* MissionShop::GetValidShopItem(const GameEvent& event) const {
    const auto* shopEvent = event.As<ShopItemEvent>();
    // The order matters: the filters dereference the item, so both null checks have to come first.
    if (shopEvent == nullptr || shopEvent->shopItem == nullptr || !ValidateCommonRequirements(*shopEvent->shopItem)) {
        return nullptr;
    }
    return shopEvent->shopItem;
}

void MissionShop::OnItemBoughtBuyEvent(const Referable* /*sender*/, const GameEvent& event) {
    if (GetValidShopItem(event) != nullptr) {
        IncreaseProgress(1);
    }
}

void MissionShop::OnItemBoughtSpendCashEvent(const Referable* /*sender*/, const GameEvent& event) {
    if (const ItemInfo* item = GetValidShopItem(event)) {
        IncreaseProgress(GetPriceFromShopItem(*item));
    }
}

void MissionShop::OnItemBoughtMaxOutUpgradeEvent(const Referable* /*sender*/, const GameEvent& event) {
    const ItemInfo* item = GetValidShopItem(event);
    // Without the first test an item with no upgrade steps would count as maxed, since 0 >= 0.
    // With Upgradeable 5, the purchase that leaves Upgrades at 4 adds nothing and the one that
    // leaves it at 5 adds 1.
    if (item != nullptr && item->Upgradeable >= 1 && item->Upgrades >= item->Upgradeable) {
        IncreaseProgress(1);
    }
}

void MissionShop::OnResurrectUsedSpendCashEvent(const Referable* /*sender*/, const GameEvent& /*event*/) {
    // A resurrect can't satisfy an id, tag or type filter, nor does it count as soft cash, so any
    // of these rules it out. onlyHardCash alone does not: such a mission still adds the resurrect
    // cost.
    if (!shopItemId.empty() || !shopItemTag.empty() || !shopItemType.empty() || onlySoftCash) {
        return;
    }
    PlayerAvatar* player = CharHelper::GetAvatar();
    if (player == nullptr || player->GetInventory() == nullptr) {
        return;
    }
    IncreaseProgress(player->GetInventory()->GetResurrectCost());
}

void MissionShop::OnItemConsumedEvent(const Referable* /*sender*/, const GameEvent& event) {
    if (GetValidShopItem(event) != nullptr) {
        IncreaseProgress(1);
    }
}

bool MissionShop::OnCanBeActivated(int /*atIteration*/, int /*atDifficulty*/) {
    return ValidatePlayerLevel(minPlayerLevel);
}

bool MissionShop::OnAlreadyCompleted() {
    ShopBase* shop = ShopBase::Instance();
    switch (missionType) {
        case MissionShopType::MaxOutUpgrade:
            return !shop->IsAnyUpgradeAvailable(shopItemTag, shopItemType);
        case MissionShopType::Buy:
            if (!shopItemId.empty()) {
                // A set id decides alone, without a look at tag or type; an id that is not a
                // number counts as not completed.
                const std::optional<int> id = ParseInt(shopItemId);
                return id && shop->HasPurchasedItem(*id);
            }
            return shopItemTag == "Skill" && shopItemType == "Upgrade" &&
                   !shop->IsAnyUpgradeAvailable("Skill", "Upgrade");
        default:
            return false;
    }
}

}  // namespace vallundo
