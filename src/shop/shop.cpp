/*
 * Loads this game's item definitions, restores what the player wore and chose, and reacts to
 * purchases and save syncs. ShopBase::Init calls OnInit after clearing the catalog and before
 * settling which items are owned, so the restore goes by the ids in the preferences and does not
 * look at ownership. The getters fill an empty slot with its default on demand, then read the slot
 * again.
 */
#include "shop/shop.h"

#include "audio/sound_manager.h"
#include "core/config_params.h"
#include "core/events/mission_event_factory.h"
#include "core/save/game_data.h"
#include "core/save/sync_manager.h"
#include "engine/platform/settings.h"
#include "online/mirtel_social.h"
#include "run/run_types.h"
#include "shop/catalog/items_loader.h"

namespace vallundo {
namespace {

constexpr std::string_view WORLD_SLOT = "World";
constexpr int DEFAULT_WORLD_ID = static_cast<int>(LocationType::FrozenLane);
constexpr std::string_view WEB_PAGE_SETTING = "webPageUrl";

// Without a save the reward is not due. With Days at 7, a last date 6 days back fails 6 >= 7 and
// is too early.
bool IsPostRewardDue(const MarketItemInfo& reward) {
    const GameData* save = GameData::Instance();
    const bool waited = save != nullptr && (DateTime::Today() - save->LastTwitterDate).Days() >= reward.Days;
    return waited && MirtelSocial::Instance()->IsSocialApiAvailable();
}

}  // namespace

REGISTER_COMPONENT(Shop);

bool Shop::CanPurchaseItem(const ItemInfo& item) {
    const GameData* save = GameData::Instance();
    return save != nullptr && (item.HardCash ? save->PlayerHardCash() : save->PlayerSoftCash()) >= GetItemPrice(item);
}

bool Shop::CanPurchaseItem(int id) const {
    const std::shared_ptr<ItemInfo> item = GetItem(id);
    return item && CanPurchaseItem(*item);
}

std::shared_ptr<AvatarInfo> Shop::GetCurrentCharacter() {
    return std::dynamic_pointer_cast<AvatarInfo>(CurrentEquip("Character", DefaultAvatarId));
}

std::shared_ptr<ItemInfo> Shop::GetCurrentWorld() {
    if (!selectedItems.Get(WORLD_SLOT)) {
        Select(DEFAULT_WORLD_ID);
    }
    return selectedItems.Get(WORLD_SLOT);
}

std::shared_ptr<ItemInfo> Shop::CurrentEquip(std::string_view slot, int defaultId) {
    if (!equippedItems.Get(slot)) {
        // Equip ignores an id that the catalog lacks, so the slot can still be empty below. The
        // default goes into the slot that its own record names, which must be the one asked for
        // here.
        Equip(defaultId);
    }
    return equippedItems.Get(slot);
}

std::shared_ptr<GearInfo> Shop::CurrentGear(std::string_view slot, int defaultId) {
    return std::dynamic_pointer_cast<GearInfo>(CurrentEquip(slot, defaultId));
}

template <class Record>
void Shop::AddItems(std::string_view path) {
    for (const std::shared_ptr<Record>& record : ItemsLoader::Load<Record>(path)) {
        AddItem(record);
    }
}

void Shop::OnInit() {
    ConfigParams::Instance()->LoadSettings();
    // The record type fixes which casts succeed later: GetCurrentCharacter needs AvatarInfo,
    // CurrentGear needs GearInfo. The order of the lists matters for a repeated id, as AddItem
    // keeps the first.
    AddItems<ItemInfo>("Shop/Def/charactertypes");
    AddItems<AvatarInfo>("Shop/Def/characters");
    AddItems<ItemInfo>("Shop/Def/geartypes");
    AddItems<GearInfo>("Shop/Def/hats");
    AddItems<GearInfo>("Shop/Def/airmounts");
    AddItems<GearInfo>("Shop/Def/jetpacks");
    AddItems<GearInfo>("Shop/Def/scarfs");
    AddItems<GearInfo>("Shop/Def/snowboards");
    AddItems<GearInfo>("Shop/Def/snowmobiles");
    AddItems<ItemInfo>("Shop/Def/upgrades");
    AddItems<ItemInfo>("Shop/Def/boosts");
    AddItems<ItemInfo>("Shop/Def/worlds");
    AddItems<MarketItemInfo>("Shop/Def/bucks");

    // A forced Init runs OnInit again; removing the handler first keeps it from being subscribed
    // twice.
    PurchaseSuccessEvent.Remove({this, &Shop::OnPurchaseItem});
    PurchaseSuccessEvent.Add({this, &Shop::OnPurchaseItem});

    // Stored ids are looked up in the catalog, so this has to follow the lists. An id that is not
    // in it gives null, and the default is taken instead.
    RestoreEquipment();
    const std::shared_ptr<ItemInfo> world = LoadCurrentSelect(WORLD_SLOT);
    Select(world ? world->Id : DEFAULT_WORLD_ID);
}

void Shop::RestoreEquipment() {
    const bool firstSession = ConfigParams::Instance()->sessionsCount <= 1;
    RestoreSlot("Character", DefaultAvatarId);
    RestoreSlot("Snowboard", DefaultSnowboardId);
    // A stored hat or scarf comes back in later sessions too; just the fallback changes. A scarf
    // taken off has no stored id, so from the second session on its slot stays empty.
    RestoreSlot("Hat", firstSession ? DefaultHatId : NO_ITEM);
    RestoreSlot("Scarf", firstSession ? DefaultScarfId : NO_ITEM);
    RestoreSlot("Jetpack", DefaultJetpackId);
    RestoreSlot("AirMount", DefaultAirMountId);
    RestoreSlot("Snowmobile", DefaultSnowmobileId);
}

void Shop::RestoreSlot(std::string_view slot, int defaultId) {
    const std::shared_ptr<ItemInfo> stored = LoadCurrentEquip(slot);
    Equip(stored ? stored->Id : defaultId);
}

// AddItem asks this while the catalog is filled, and RefreshItems does not ask again: a reward
// that comes due later appears at the next Init.
bool Shop::IsItemAvailable(const ItemInfo& item) const {
    if (!ShopBase::IsItemAvailable(item)) {
        return false;
    }
    const MarketItemInfo* market = AsMarketItem(item);
    if (market == nullptr) {
        return true;
    }
    if (item.Tag == MarketItemInfo::OPEN_URL_TAG) {
        // A visit to no page is not offered: it would pay for a visit that cannot be made.
        return !RewardPageAddress(*market).empty();
    }
    return item.Tag == MarketItemInfo::TWITTER_TAG ? IsPostRewardDue(*market)
                                                   : item.Tag != MarketItemInfo::FACEBOOK_TAG;
}

const std::string& Shop::RewardPageAddress(const MarketItemInfo& reward) {
    return reward.Url.empty() ? Settings::Get(WEB_PAGE_SETTING) : reward.Url;
}

void Shop::OnFirstFrame() {
    if (GD_SyncManager::IsAvailable()) {
        GD_SyncManager::Instance()->SyncEvent.Add({this, &Shop::OnSync});
    }
}

void Shop::OnSync(bool result) {
    if (result) {
        RefreshItems();
    }
}

void Shop::OnPurchaseItem(ItemInfo& item, bool isPurchase) {
    if (SoundManager::IsAvailable()) {
        if (SoundManager::IsSoundListActive("SoundListInGame")) {
            SoundManager::PlayGui(SndIdInGame::SND_PURCHASE);
        } else if (SoundManager::IsSoundListActive("SoundListMenu")) {
            SoundManager::PlayGui(SndIdMenu::SND_MENU_PURCHASE);
        }
    }
    // Buying an ordinary item raises the event twice, with false from AddItemToInventory and with
    // true from Purchase; the flag keeps it to one ITEM_BOUGHT.
    if (isPurchase) {
        MissionEventFactory::DispatchShopItemEvent(ShopItemEvent::ITEM_BOUGHT, item);
    }
}

void Shop::OnConsumeItem(ItemInfo& item) {
    MissionEventFactory::DispatchShopItemEvent(ShopItemEvent::ITEM_CONSUMED, item);
}

}  // namespace vallundo
