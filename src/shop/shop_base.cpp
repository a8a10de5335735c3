/*
 * Keeps the item catalog and carries out purchases, rewards, equipping and selecting on it. Init
 * empties the catalog, lets OnInit add items, then settles which are owned; the steps and counts
 * in the items are working copies of the save, which Grant writes and RefreshItems reads again.
 * Purchase either starts a reward, paid at once or later from Tick, or goes through Buy, which
 * grants the item and moves the money. Equip and Select follow one scheme: take out the rival,
 * fill the slot, then announce it.
 */
#include "shop/shop_base.h"

#include "core/save/game_data.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/runtime/application.h"
#include "shop/offers/sales_manager.h"

namespace vallundo {
namespace {

/// What "disable_for" names.
constexpr int ANDROID_PLATFORM_CODE = 11;
constexpr int LINUX_PLATFORM_CODE = 13;
/// Time spent on an opened page, outside the game, counts as one frame of at most this length.
constexpr float LONGEST_COUNTED_FRAME = 0.025f;

bool IsInSave(const ItemInfo& item) {
    return GameData::Instance() != nullptr && GameData::Instance()->IsItemPurchased(item.Id);
}

// Without a save the item keeps the steps and count it has.
void ReadFromSave(ItemInfo& item) {
    if (const GameData* save = GameData::Instance()) {
        item.Upgrades = save->GetItemUpgrades(item.Id);
        item.Count = save->GetItemCount(item.Id);
    }
}

void SaveGame() {
    if (GameData* save = GameData::Instance()) {
        save->Save();
    }
}

/// For what the shop shows as bought, paid or earned from this frame on: one write, once the item and the money
/// have both changed, so that no moment on disk holds the one without the other.
void SaveGameNow() {
    if (GameData* save = GameData::Instance()) {
        save->SaveNow();
    }
}

bool CanPay(bool hardCash, int price) {
    const GameData* save = GameData::Instance();
    return save != nullptr && (hardCash ? save->PlayerHardCash() : save->PlayerSoftCash()) >= price;
}

// A negative amount takes money away, which is how Buy charges a price.
void AddCash(bool hardCash, int amount) {
    if (GameData* save = GameData::Instance()) {
        hardCash ? save->AddPlayerHardCash(amount) : save->AddPlayerSoftCash(amount);
    }
}

// The save must exist here: Purchase and Tick check that before they lead to this point.
void MarkOneTimeRewardEarned(MarketItemInfo& reward) {
    if (reward.OneTime) {
        GameData::Instance()->PurchaseItem(reward.Id, reward.Upgrades, reward.Count);
        reward.Purchased = true;
    }
}

/// Something with a price, not yet owned, that the player can pay.
bool IsAffordable(const ItemInfo& item) {
    // A price of 0 does not count, so neither a free item nor one under a 100 % sale is reported
    // as affordable.
    const int price = ShopBase::GetItemPrice(item);
    return !AsMarketItem(item) && !ShopBase::IsItemPurchased(item) && price != 0 && CanPay(item.HardCash, price);
}

bool Matches(std::string_view value, std::string_view filter) {
    return filter.empty() || value == filter;
}

// The list comes in by value, so erasing from it leaves the catalog whole; its entries still point
// to the shared items.
ItemList WithField(ItemList list, std::string ItemInfo::*field, std::string_view value) {
    std::erase_if(list, [&](const std::shared_ptr<ItemInfo>& item) { return (*item).*field != value; });
    return list;
}

std::shared_ptr<ItemInfo> IfPurchased(const std::shared_ptr<ItemInfo>& item) {
    return item && item->Purchased ? item : nullptr;
}

}  // namespace

void ShopBase::Initialize() {
    KeepAcrossLoads(Object());
    Init(false);
}

void ShopBase::Init(bool force) {
    if (force || !initialized) {
        BeginAddItems();
        OnInit();
        EndAddItems();
        initialized = true;
    }
}

void ShopBase::BeginAddItems() {
    items.clear();
    itemsById.clear();
    // The slots hold items of the old catalog, so they are emptied with it. The stored ids stay,
    // and OnInit can fill the slots from them again.
    equippedItems.Clear();
    selectedItems.Clear();
}

void ShopBase::AddItem(const std::shared_ptr<ItemInfo>& item) {
    if (itemsById.contains(item->Id)) {
        Log::Error("[Shop] Duplicated id: {} - Type: {} - Tag: {} - Name: {}", item->Id, item->Type, item->Tag,
                   item->Name);
        return;
    }
    // An unavailable item does not take up its id, so a later record with the same id can still be
    // added.
    if (IsItemAvailable(*item)) {
        ReadFromSave(*item);
        items.push_back(item);
        itemsById[item->Id] = item;
    }
}

void ShopBase::EndAddItems() {
    for (const std::shared_ptr<ItemInfo>& item : items) {
        // A free item passes IsItemPurchased without being in the save, so it is asked for there
        // as well. A Purchased flag that is already set survives here, whereas RefreshItems judges
        // it anew and also accepts a free item that is enabled.
        item->Purchased = item->Purchased || (IsItemPurchased(*item) && (item->OrigPrice != 0 || IsInSave(*item)));
    }
}

// The field is a list such as "11;13", and one matching code is enough to refuse the item. An
// entry that is no number is logged and skipped, and the rest still count.
bool ShopBase::IsItemAvailable(const ItemInfo& item) const {
    if (item.DisableFor.empty()) {
        return true;
    }
    const bool android = Application::CurrentPlatform() == Platform::Android;
    for (const std::string_view entry : Split(item.DisableFor, ';')) {
        const std::optional<int> code = ParseInt(entry);
        if (!code) {
            Log::Error("[Shop] Item {}: '{}' in disable_for is no platform code.", item.Id, entry);
        } else if (*code == (android ? ANDROID_PLATFORM_CODE : LINUX_PLATFORM_CODE)) {
            return false;
        }
    }
    return true;
}

void ShopBase::RefreshItems() {
    for (const std::shared_ptr<ItemInfo>& item : items) {
        // The steps are read from the save before ownership is judged by them: judged by the old steps, an item
        // whose steps the save has just lowered would stay owned in full until the next refresh.
        ReadFromSave(*item);
        item->Purchased = IsItemPurchased(*item) && (item->OrigPrice != 0 || item->Enabled || IsInSave(*item));
    }
    // Raised after the loop, so that listeners find the whole catalog up to date.
    RefreshEventCallback();
}

ItemList ShopBase::GetItemsByType(std::string_view type) const {
    return WithField(items, &ItemInfo::Type, type);
}

ItemList ShopBase::GetItemsByTag(std::string_view tag) const {
    return WithField(items, &ItemInfo::Tag, tag);
}

std::shared_ptr<ItemInfo> ShopBase::GetItem(int id) const {
    const auto found = itemsById.find(id);
    return found != itemsById.end() ? found->second : nullptr;
}

bool ShopBase::HasPurchasedItem(int id) const {
    return IfPurchased(GetItem(id)) != nullptr;
}

bool ShopBase::IsItemPurchased(const ItemInfo& item) {
    // An item with Upgradeable 5 and 3 steps is in the save but not owned in full, so the next
    // step can still be bought. A consumable with a price is never owned, and a market item counts
    // as owned only through the save.
    const bool ownedInFull = item.Upgrades >= item.Upgradeable && !item.Consumable && IsInSave(item);
    return ownedInFull || (!AsMarketItem(item) && item.OrigPrice == 0);
}

int ShopBase::GetItemUpgrades(int id) const {
    const std::shared_ptr<ItemInfo> item = GetItem(id);
    return item ? item->Upgrades : 0;
}

float ShopBase::GetItemUpgradeVal(int id, float defaultValue) const {
    const std::shared_ptr<ItemInfo> item = GetItem(id);
    // A step count above MAX_STEPS gets the default value, like an unknown id.
    return item && item->Upgrades <= ItemInfo::MAX_STEPS ? item->GetUpgradeValue() : defaultValue;
}

bool ShopBase::IsAnyUpgradeAvailable(std::string_view tag, std::string_view type) const {
    return std::ranges::any_of(items, [&](const std::shared_ptr<ItemInfo>& item) {
        // Money plays no part here: a step that the player cannot pay counts too.
        const bool hasStepLeft = item->Upgradeable > 0 && item->Upgrades < item->Upgradeable;
        return item->Enabled && hasStepLeft && Matches(item->Tag, tag) && Matches(item->Type, type);
    });
}

int ShopBase::GetItemPrice(const ItemInfo& item) {
    const float factor = static_cast<float>(100 - SalesManager::Instance()->DiscountOn(item.Id)) / 100.0f;
    // The fraction is cut off in the player's favour: at a 25 % discount, 199 becomes 149.25 and
    // costs 149.
    return TruncateToInt(factor * item.GetPrice());
}

int ShopBase::GetItemPrice(int id) const {
    const std::shared_ptr<ItemInfo> item = GetItem(id);
    return item ? GetItemPrice(*item) : 0;
}

bool ShopBase::CheckMoney(int id) const {
    const std::shared_ptr<ItemInfo> item = GetItem(id);
    // A market item is always checked against hard cash, because Buy charges packs in it. On a
    // reward, HardCash names the currency that is paid out.
    return item && CanPay(item->HardCash || AsMarketItem(*item), GetItemPrice(*item));
}

int ShopBase::SoftCashPriceInHardCash(int amountSoftCash) const {
    // Rounded up, and never below 1: at 100 soft for one hard, 250 soft cost 3 hard, and 0 soft
    // still cost 1.
    return std::max(1, CeilToInt(static_cast<float>(amountSoftCash) / static_cast<float>(SoftCashPerOneHardCash)));
}

bool ShopBase::CheckToBuySoftCashWithHardCash(int amountSoftCash) const {
    return CanPay(true, SoftCashPriceInHardCash(amountSoftCash));
}

bool ShopBase::CanPurchaseItemsHardCash() const {
    return std::ranges::any_of(items, [](const auto& item) { return item->HardCash && IsAffordable(*item); });
}

bool ShopBase::CanPurchaseItemsSoftCash() const {
    return std::ranges::any_of(items, [](const auto& item) { return !item->HardCash && IsAffordable(*item); });
}

int ShopBase::CanPurchaseItemsCount(std::string_view types, std::string_view tag, bool includeSoftCash,
                                    bool includeHardCash) const {
    const std::vector<std::string_view> typeList = Split(types, ',');
    const auto counts = [&](const std::shared_ptr<ItemInfo>& item) {
        const bool onOffer = item->Enabled && !item->ComingSoon;
        const bool wanted = (types.empty() || std::ranges::count(typeList, item->Type) > 0) && Matches(item->Tag, tag);
        // Each item is held against the full balance by itself. With 500 in hand, items at 300 and
        // 400 count as 2, though both cannot be bought together.
        return onOffer && wanted && (item->HardCash ? includeHardCash : includeSoftCash) && IsAffordable(*item);
    };
    return static_cast<int>(std::ranges::count_if(items, counts));
}

bool ShopBase::Purchase(int id, OnPurchase callback) {
    onPurchase = std::move(callback);
    return Purchase(id);
}

bool ShopBase::Purchase(int id) {
    const std::shared_ptr<ItemInfo> item = GetItem(id);
    if (!item) {
        return false;
    }
    const auto market = std::dynamic_pointer_cast<MarketItemInfo>(item);
    // A reward skips the money check. The answer is true once it has started, even when the
    // payment only follows from Tick. Without a save it falls through to CheckMoney, which then
    // fails.
    if (market && market->IsReward() && !IsItemPurchased(*item) && GameData::Instance() != nullptr) {
        StartReward(market);
        RefreshEventCallback();
        return true;
    }
    if (!CheckMoney(id)) {
        // The callback is dropped uncalled; PurchaseFailedEvent is what reports the failure.
        onPurchase = nullptr;
        PurchaseFailedEvent.Raise(*item, true);
        return false;
    }
    Buy(*item);
    PurchaseSuccessEvent.Raise(*item, true);
    RefreshEventCallback();
    SaveGameNow();
    return true;
}

void ShopBase::Buy(ItemInfo& item) {
    const MarketItemInfo* market = AsMarketItem(item);
    // A reward that was earned is not for sale as a pack: having no price, it would pay for ever.
    const bool owned = market != nullptr ? market->IsReward() : IsItemPurchased(item);
    // The price is fixed before the item is granted, so that the charge below does not depend on
    // what Grant changes in the item.
    item.PricePaid = owned ? 0 : GetItemPrice(item);
    if (owned) {
        return;
    }
    if (market != nullptr) {
        // A pack is paid in hard cash and gives PackCount in soft cash.
        AddCash(true, -item.PricePaid);
        AddCash(false, item.PackCount);
    } else {
        // A pack count of 0 makes Grant use the item's own PackCount.
        AddItemToInventory(item.Id, 0, false);
        AddCash(item.HardCash, -item.PricePaid);
    }
}

void ShopBase::StartReward(const std::shared_ptr<MarketItemInfo>& reward) {
    marketItem = reward;
    // Rewards without a page are paid at once. For a visit the timer starts here, and Tick pays
    // when it has run out.
    if (reward->Tag != MarketItemInfo::OPEN_URL_TAG) {
        PayReward();
        return;
    }
    purchasingOpenURL = true;
    timer = TotalTimer;
    // Noted in the save, so that it is not lost when the game is closed while the page is open.
    GameData::Instance()->PendingEarningHardCash = reward->HardCash;
    GameData::Instance()->PendingEarning = reward->PackCount;
    MarkOneTimeRewardEarned(*reward);
    SaveGameNow();
    PurchaseSuccessEvent.Raise(*reward, true);
}

void ShopBase::PayReward() {
    // This copy keeps the reward for the event below, even if the callback starts another one and
    // so replaces marketItem.
    const std::shared_ptr<MarketItemInfo> reward = marketItem;
    AddCash(reward->HardCash, reward->PackCount);
    MarkOneTimeRewardEarned(*reward);
    SaveGameNow();
    // The member is emptied before the call, so a callback that sets a new one through Purchase
    // does not lose it.
    std::exchange(onPurchase, nullptr)(PurchaseResult::Ok, "");
    PurchaseSuccessEvent.Raise(*reward, true);
}

void ShopBase::Tick() {
    if (!purchasingOpenURL) {
        return;
    }
    // Returning after 30 seconds on the page takes only 0.025 off the timer, so a timer of 2
    // seconds needs about 80 frames in the game.
    timer -= std::min(Time::RealDeltaTime(), LONGEST_COUNTED_FRAME);
    // With no save the timer stays run out, and the reward is paid in the first frame that has
    // one.
    if (timer <= 0.0f && GameData::Instance() != nullptr) {
        purchasingOpenURL = false;
        // Cleared before PayReward, whose write then holds the paid money without the pending sum.
        // The other way round, the save could hold both.
        GameData::Instance()->PendingEarning = 0;
        PayReward();
    }
}

bool ShopBase::AddItemToInventory(int id, int packCount, bool inventoryEvent) {
    const std::shared_ptr<ItemInfo> item = GetItem(id);
    if (!item) {
        Log::Warning("Item Id: {0} doesn't exist!", id);
        return false;
    }
    // Free items always pass as owned, so the second test is what lets a free consumable be topped
    // up. An item owned in full is not granted again, but its events are still raised.
    if (!IsItemPurchased(*item) || item->OrigPrice == 0) {
        Grant(*item, packCount, inventoryEvent);
    }
    PurchaseSuccessEvent.Raise(*item, false);
    GameEventDispatcher::Dispatch(this, PurchaseEvent(*item));
    RefreshEventCallback();
    SaveGame();
    return true;
}

void ShopBase::Grant(ItemInfo& item, int packCount, bool inventoryEvent) {
    if (item.IsValuePack) {
        GrantPackMembers(item, inventoryEvent);
    }
    if (item.Upgrades < item.Upgradeable) {
        ++item.Upgrades;
    }
    if (item.Consumable) {
        // With 3 in stock and a PackCount of 5, a packCount of 0 gives 8 and one of 2 gives 5. The
        // sum is formed in double, where adding two ints cannot overflow.
        item.Count = TruncateToInt(static_cast<double>(item.Count) + (packCount > 0 ? packCount : item.PackCount));
    }
    // The save takes over the steps and the count, so both must be changed before this.
    if (GameData* save = GameData::Instance()) {
        inventoryEvent ? save->PurchaseItem(item.Id, item.Upgrades, item.Count)
                       : save->AddItemWithoutEvent(item.Id, item.Upgrades, item.Count);
    }
    // With Upgradeable 3, the item becomes owned at the third step; a value pack does so at once.
    if (!item.Consumable && (item.Upgrades >= item.Upgradeable || item.IsValuePack)) {
        item.Purchased = true;
    }
}

// openPacks lists the packs being granted, from the outermost in. If pack 10 holds 11 and 11 holds
// 10, the inner 10 is found in the list and skipped, which ends the recursion. Removing the id
// afterwards lets the same pack be granted again later.
void ShopBase::GrantPackMembers(const ItemInfo& pack, bool inventoryEvent) {
    openPacks.push_back(pack.Id);
    for (const ValuePackItemInfo& member : pack.ValuePackItems) {
        if (std::ranges::count(openPacks, member.Id) > 0) {
            Log::Error("[Shop] The value pack {} contains itself.", member.Id);
        } else {
            AddItemToInventory(member.Id, member.Count, inventoryEvent);
        }
    }
    openPacks.pop_back();
}

void ShopBase::ConsumeItem(int id) {
    const std::shared_ptr<ItemInfo> item = GetItem(id);
    if (!item || GameData::Instance() == nullptr) {
        return;
    }
    // The save does the counting and its answer replaces the item's count. OnConsumeItem runs
    // last, after the listeners have been told.
    item->Count = GameData::Instance()->ConsumeItem(id);
    GameEventDispatcher::Dispatch(this, ConsumeEvent(*item));
    RefreshEventCallback();
    OnConsumeItem(*item);
}

void ShopBase::Equip(ItemInfo& item) {
    // The rival has to go first: Take empties the slot whatever it holds, so after Put it would
    // throw out the new item and its stored id. An item already in the slot is no rival to itself,
    // but its equip event is raised again.
    if (const std::shared_ptr<ItemInfo> rival = equippedItems.Rival(item)) {
        Unequip(*rival, true);
    }
    equippedItems.Put(item);
    EquipEventCallback(item);
}

void ShopBase::Equip(int id) {
    if (const std::shared_ptr<ItemInfo> item = GetItem(id)) {
        Equip(*item);
    }
}

void ShopBase::Unequip(ItemInfo& item, bool equipNext) {
    // The callback runs while the slot still holds the item, though its flag is already off. It
    // must not fill the same slot, which is erased right after it returns.
    equippedItems.Take(item, [&] { UnequipEventCallback(item, equipNext); });
}

void ShopBase::Unequip(int id, bool equipNext) {
    if (const std::shared_ptr<ItemInfo> item = GetItem(id)) {
        Unequip(*item, equipNext);
    }
}

std::shared_ptr<ItemInfo> ShopBase::LoadCurrentEquip(std::string_view equipType) const {
    return GetItem(equippedItems.StoredId(equipType));
}

// Needs the Purchased flags, which EndAddItems settles after OnInit; during OnInit,
// LoadCurrentEquip is the one to use.
std::shared_ptr<ItemInfo> ShopBase::GetEquippedItemValidated(std::string_view equipType) const {
    return IfPurchased(LoadCurrentEquip(equipType));
}

bool ShopBase::IsEquipped(const ItemInfo& item) const {
    // Goes by the stored id, which Put writes and Take clears, and not by the item's flag.
    return item.Equippable && equippedItems.StoredId(item.EquipType) == item.Id;
}

void ShopBase::Select(ItemInfo& item) {
    // The same order as in Equip, and for the same reason: taking the rival out later would empty
    // the slot just filled.
    if (const std::shared_ptr<ItemInfo> rival = selectedItems.Rival(item)) {
        Unselect(*rival);
    }
    selectedItems.Put(item);
    SelectEventCallback(item);
}

void ShopBase::Select(int id) {
    if (const std::shared_ptr<ItemInfo> item = GetItem(id)) {
        Select(*item);
    }
}

void ShopBase::Unselect(ItemInfo& item) {
    selectedItems.Take(item, [&] { UnselectEventCallback(item); });
}

void ShopBase::Unselect(int id) {
    if (const std::shared_ptr<ItemInfo> item = GetItem(id)) {
        Unselect(*item);
    }
}

std::shared_ptr<ItemInfo> ShopBase::LoadCurrentSelect(std::string_view selectType) const {
    return GetItem(selectedItems.StoredId(selectType));
}

std::shared_ptr<ItemInfo> ShopBase::GetSelectedItemValidated(std::string_view selectType) const {
    return IfPurchased(LoadCurrentSelect(selectType));
}

bool ShopBase::IsSelected(const ItemInfo& item) const {
    return item.Selectable && selectedItems.StoredId(item.SelectType) == item.Id;
}

// The purchase events are left alone, so a handler on PurchaseSuccessEvent, such as the one Shop
// adds, stays subscribed.
void ShopBase::ClearListeners() {
    refreshItemsEvent.Clear();
    equipEvent.Clear();
    unequipEvent.Clear();
    selectEvent.Clear();
    unselectEvent.Clear();
}

}  // namespace vallundo
