#pragma once

#include <unordered_map>

#include "core/events/game_event_dispatcher.h"
#include "core/singleton.h"
#include "shop/item_slots.h"

namespace vallundo {

class Shop;

/// On the event bus after every addition to the inventory.
struct PurchaseEvent : GameEvent {
    static constexpr std::string_view NAME = "PurchaseEvent";
    explicit PurchaseEvent(const ItemInfo& item) : GameEvent(NAME), Item(item) {}
    const ItemInfo& Item;
};

struct ConsumeEvent : GameEvent {
    static constexpr std::string_view NAME = "ConsumeEvent";
    explicit ConsumeEvent(const ItemInfo& item) : GameEvent(NAME), Item(item) {}
    const ItemInfo& Item;
};

/// The shop's engine: the catalog, prices, money, the inventory, and what is worn and chosen. It keeps every item's
/// state in step with the save game and lives across scene loads. An id that the catalog lacks changes nothing.
class ShopBase : public ComponentSingletonCreate<Shop> {
public:
    enum class PurchaseResult { Ok, Error, Cancel };

    using OnPurchase = Handler<PurchaseResult, std::string_view>;
    using OnRefreshItems = Handler<>;
    using OnEquip = Handler<ItemInfo&>;
    using OnUnequip = Handler<ItemInfo&, bool>;  ///< True when it makes way for another.
    using OnSelect = Handler<ItemInfo&>;
    /// The flag is true for a purchase or a reward's payment, and false for an addition to the inventory.
    using OnPurchaseEvent = HandlerList<ItemInfo&, bool>;

    /// A bought item raises it twice: as a purchase and as an addition.
    OnPurchaseEvent PurchaseSuccessEvent;
    OnPurchaseEvent PurchaseFailedEvent;  ///< Short of money.

    int SoftCashPerOneHardCash = 400;
    float TotalTimer = 3.0f;  ///< Seconds before the reward for opening a link is paid.

    /// Loads the catalog, unless that is done already.
    void Init(bool force);
    void Reset() { Init(true); }
    /// Reads every item's state from the save game again.
    void RefreshItems();
    void Refresh() { RefreshEventCallback(); }

    // The catalog, in load order.

    const ItemList& GetItems() const { return items; }
    ItemList GetItemsByType(std::string_view type) const;
    ItemList GetItemsByTag(std::string_view tag) const;
    /// Null for an unknown id.
    std::shared_ptr<ItemInfo> GetItem(int id) const;

    bool HasPurchasedItem(int id) const;
    /// Owned with all its steps, or free. Never a consumable with a price.
    static bool IsItemPurchased(const ItemInfo& item);
    int GetItemUpgrades(int id) const;
    float GetItemUpgradeVal(int id, float defaultValue) const;
    /// Whatever it costs. An empty tag or type matches all.
    bool IsAnyUpgradeAvailable(std::string_view tag, std::string_view type) const;

    // Money.

    /// What it costs now, with the day's sale.
    static int GetItemPrice(const ItemInfo& item);
    int GetItemPrice(int id) const;
    bool CheckMoney(int id) const;
    /// At least 1.
    int SoftCashPriceInHardCash(int amountSoftCash) const;
    bool CheckToBuySoftCashWithHardCash(int amountSoftCash) const;

    /// Whether anything not yet owned is affordable, even what is not on offer.
    bool CanPurchaseItems() const { return CanPurchaseItemsHardCash() || CanPurchaseItemsSoftCash(); }
    bool CanPurchaseItemsHardCash() const;
    bool CanPurchaseItemsSoftCash() const;
    /// How many items on offer are affordable. `types` are parted by bare commas; empty texts match all.
    int CanPurchaseItemsCount(std::string_view types = {}, std::string_view tag = {}, bool includeSoftCash = true,
                              bool includeHardCash = true) const;

    /// Buys one step or pack, or starts a reward. False when money is short; true, at no cost, for what is owned.
    bool Purchase(int id);
    /// Only a reward's payment answers the callback.
    bool Purchase(int id, OnPurchase callback);
    /// Grants it for free. A count of 0 grants a consumable's own PackCount.
    bool AddItemToInventory(int id, int packCount, bool inventoryEvent);
    bool AddItemToInventory(int id, bool inventoryEvent) { return AddItemToInventory(id, 0, inventoryEvent); }
    void ConsumeItem(int id);

    // What is worn. Whether the item is owned is for the caller to check.

    void Equip(ItemInfo& item);
    void Equip(int id);
    /// Empties the item's slot, even when it holds another.
    void Unequip(ItemInfo& item, bool equipNext);
    void Unequip(int id, bool equipNext);
    /// These go by the stored preferences.
    std::shared_ptr<ItemInfo> LoadCurrentEquip(std::string_view equipType) const;
    void SaveCurrentEquip(const ItemInfo& item) const { equippedItems.Store(item); }
    void ClearCurrentEquip(const ItemInfo& item) const { equippedItems.ClearStored(item); }
    std::shared_ptr<ItemInfo> GetEquippedItemValidated(std::string_view equipType) const;
    bool IsEquipped(const ItemInfo& item) const;

    // What is chosen, by the same rules.

    void Select(ItemInfo& item);
    void Select(int id);
    void Unselect(ItemInfo& item);
    void Unselect(int id);
    std::shared_ptr<ItemInfo> LoadCurrentSelect(std::string_view selectType) const;
    void SaveCurrentSelect(const ItemInfo& item) const { selectedItems.Store(item); }
    void ClearCurrentSelect(const ItemInfo& item) const { selectedItems.ClearStored(item); }
    std::shared_ptr<ItemInfo> GetSelectedItemValidated(std::string_view selectType) const;
    bool IsSelected(const ItemInfo& item) const;

    // A listener goes by itself when its receiver is destroyed.

    void AddRefreshEventListener(OnRefreshItems callback) { refreshItemsEvent.Add(std::move(callback)); }
    void AddEquipEventListener(OnEquip callback) { equipEvent.Add(std::move(callback)); }
    void AddUnequipEventListener(OnUnequip callback) { unequipEvent.Add(std::move(callback)); }
    void AddSelectEventListener(OnSelect callback) { selectEvent.Add(std::move(callback)); }
    void AddUnselectEventListener(OnSelect callback) { unselectEvent.Add(std::move(callback)); }
    /// Each takes away the first copy of a listener added more than once.
    void RemoveRefreshEventListener(const OnRefreshItems& callback) { refreshItemsEvent.RemoveFirst(callback); }
    void RemoveEquipEventListener(const OnEquip& callback) { equipEvent.RemoveFirst(callback); }
    void RemoveUnequipEventListener(const OnUnequip& callback) { unequipEvent.RemoveFirst(callback); }
    void RemoveSelectEventListener(const OnSelect& callback) { selectEvent.RemoveFirst(callback); }
    void RemoveUnselectEventListener(const OnSelect& callback) { unselectEvent.RemoveFirst(callback); }
    /// These five lists, not the two purchase events.
    void ClearListeners();

    /// Call the listeners in the order in which they were added.
    void EquipEventCallback(ItemInfo& item) const { equipEvent.Raise(item); }
    void UnequipEventCallback(ItemInfo& item, bool equipNext) const { unequipEvent.Raise(item, equipNext); }
    void SelectEventCallback(ItemInfo& item) const { selectEvent.Raise(item); }
    void UnselectEventCallback(ItemInfo& item) const { unselectEvent.Raise(item); }

protected:
    /// Adds the catalog's lists.
    virtual void OnInit() = 0;
    virtual bool IsItemAvailable(const ItemInfo& item) const;
    virtual void OnConsumeItem(ItemInfo&) {}

    void Initialize() override;
    void AddItem(const std::shared_ptr<ItemInfo>& item);

    ItemSlots equippedItems{"equipped", &ItemInfo::EquipType, &ItemInfo::Equipped};
    ItemSlots selectedItems{"selected", &ItemInfo::SelectType, &ItemInfo::Selected};

private:
    void Tick() override;

    void BeginAddItems();
    void EndAddItems();
    void RefreshEventCallback() const { refreshItemsEvent.Raise(); }

    void Buy(ItemInfo& item);
    void StartReward(const std::shared_ptr<MarketItemInfo>& reward);
    void PayReward();
    void Grant(ItemInfo& item, int packCount, bool inventoryEvent);
    void GrantPackMembers(const ItemInfo& pack, bool inventoryEvent);

    ItemList items;
    std::unordered_map<int, std::shared_ptr<ItemInfo>> itemsById;
    bool initialized = false;

    HandlerList<> refreshItemsEvent;
    HandlerList<ItemInfo&> equipEvent;
    HandlerList<ItemInfo&, bool> unequipEvent;
    HandlerList<ItemInfo&> selectEvent;
    HandlerList<ItemInfo&> unselectEvent;

    std::vector<int> openPacks;  ///< The value packs whose members are being granted.

    std::shared_ptr<MarketItemInfo> marketItem;  ///< The reward that waits for its payment.
    OnPurchase onPurchase;
    bool purchasingOpenURL = false;
    float timer = 0.0f;
};

}  // namespace vallundo
