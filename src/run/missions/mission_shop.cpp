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
    if (!ValidateStringParameter(shopItemId, std::to_string(shopItem.Id)) ||
        !ValidateStringParameter(shopItemTag, shopItem.Tag) || !ValidateStringParameter(shopItemType, shopItem.Type)) {
        return false;
    }
    if (onlySoftCash) {
        return !shopItem.HardCash;
    }
    if (onlyHardCash) {
        return shopItem.HardCash;
    }
    return true;
}

int MissionShop::GetPriceFromShopItem(const ItemInfo& shopItem) {
    return shopItem.PricePaid;
}

void MissionShop::AddListeners() {
    switch (missionType) {
        case MissionShopType::Buy:
        case MissionShopType::MaxOutUpgrade:
            AddListener(ShopItemEvent::ITEM_BOUGHT, {this, &MissionShop::OnItemBought});
            return;
        case MissionShopType::SpendCash:
            AddListener(ShopItemEvent::ITEM_BOUGHT, {this, &MissionShop::OnItemBought});
            AddListener(MissionEvent::RESURRECT_USED, {this, &MissionShop::OnResurrectUsed});
            return;
        case MissionShopType::Consume:
            AddListener(ShopItemEvent::ITEM_CONSUMED, {this, &MissionShop::OnItemConsumed});
            return;
        case MissionShopType::Skip:
        case MissionShopType::None:
            return;
    }
}

void MissionShop::OnItemBought(const Referable* /*sender*/, const GameEvent& event) {
    const auto* bought = event.As<ShopItemEvent>();
    if (bought == nullptr || bought->shopItem == nullptr || !ValidateCommonRequirements(*bought->shopItem)) {
        return;
    }
    const ItemInfo& item = *bought->shopItem;
    switch (missionType) {
        case MissionShopType::Buy:
            IncreaseProgress(1);
            return;
        case MissionShopType::SpendCash:
            IncreaseProgress(GetPriceFromShopItem(item));
            return;
        case MissionShopType::MaxOutUpgrade:
            if (item.Upgradeable >= 1 && item.Upgrades >= item.Upgradeable) {
                IncreaseProgress(1);
            }
            return;
        default:
            return;
    }
}

void MissionShop::OnResurrectUsed(const Referable* /*sender*/, const GameEvent& /*event*/) {
    if (!shopItemId.empty() || !shopItemTag.empty() || !shopItemType.empty() || onlySoftCash) {
        return;
    }
    PlayerAvatar* player = CharHelper::GetAvatar();
    if (player == nullptr || player->GetInventory() == nullptr) {
        return;
    }
    IncreaseProgress(player->GetInventory()->GetResurrectCost());
}

void MissionShop::OnItemConsumed(const Referable* /*sender*/, const GameEvent& event) {
    const auto* consumed = event.As<ShopItemEvent>();
    if (consumed != nullptr && consumed->shopItem != nullptr && ValidateCommonRequirements(*consumed->shopItem)) {
        IncreaseProgress(1);
    }
}

bool MissionShop::OnCanBeActivated(int /*atIteration*/, int /*atDifficulty*/) {
    const std::optional<int> level = ParseInt(minPlayerLevel);
    return !level || PlayerAccount::GameData()->Level() >= *level;
}

bool MissionShop::OnAlreadyCompleted() {
    ShopBase* shop = ShopBase::Instance();
    switch (missionType) {
        case MissionShopType::MaxOutUpgrade:
            return !shop->IsAnyUpgradeAvailable(shopItemTag, shopItemType);
        case MissionShopType::Buy:
            if (!shopItemId.empty()) {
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
