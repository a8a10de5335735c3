#pragma once

#include <map>

#include "shop/catalog/item_info.h"

namespace vallundo {

/// Named slots that hold one item each and are mirrored in the stored preferences: what is worn, or what is chosen.
class ItemSlots {
public:
    /// `slotName` is the item's field that names its slot, `flag` the one that says that it is in there.
    ItemSlots(std::string_view keyPrefix, std::string ItemInfo::*slotName, bool ItemInfo::*flag)
        : prefix(keyPrefix), slotOf(slotName), isIn(flag) {}

    /// Null when the slot is empty.
    std::shared_ptr<ItemInfo> Get(std::string_view slot) const;
    /// The other item that fills this item's slot, if there is one.
    std::shared_ptr<ItemInfo> Rival(const ItemInfo& item) const;

    void Put(ItemInfo& item);
    /// Empties the item's slot, whatever it holds, and calls `announce` first if it held anything.
    template <class Announce>
    void Take(ItemInfo& item, Announce announce) {
        if (items.contains(item.*slotOf)) {
            item.*isIn = false;
            announce();
            items.erase(item.*slotOf);
        }
        ClearStored(item);
    }
    /// Forgets the items, not what is stored.
    void Clear() { items.clear(); }

    /// -1 when there is none.
    int StoredId(std::string_view slot) const;
    void Store(const ItemInfo& item) const;
    void ClearStored(const ItemInfo& item) const;

private:
    std::string KeyOf(std::string_view slot) const;

    std::string_view prefix;
    std::string ItemInfo::*slotOf;
    bool ItemInfo::*isIn;
    std::map<std::string, std::shared_ptr<ItemInfo>, std::less<>> items;
};

}  // namespace vallundo
