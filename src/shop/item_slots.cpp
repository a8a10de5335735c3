/*
 * Looks up, fills and stores slots through the two member pointers, so one class serves different
 * slot and flag fields. Put replaces whatever the slot held without resetting that item's flag, so
 * a caller first asks Rival and takes the item it finds out of the slot.
 */
#include "shop/item_slots.h"

#include "core/stored_prefs_wrapper.h"

namespace vallundo {

std::shared_ptr<ItemInfo> ItemSlots::Get(std::string_view slot) const {
    const auto found = items.find(slot);
    return found != items.end() ? found->second : nullptr;
}

std::shared_ptr<ItemInfo> ItemSlots::Rival(const ItemInfo& item) const {
    const std::shared_ptr<ItemInfo> held = Get(item.*slotOf);
    return held && held->Id != item.Id ? held : nullptr;
}

void ItemSlots::Put(ItemInfo& item) {
    // The item must already be owned by a shared_ptr, or shared_from_this throws.
    items[item.*slotOf] = item.shared_from_this();
    Store(item);
    item.*isIn = true;
}

int ItemSlots::StoredId(std::string_view slot) const {
    return StoredPrefsWrapper::GetInt(KeyOf(slot), -1);
}

void ItemSlots::Store(const ItemInfo& item) const {
    StoredPrefsWrapper::SetInt(KeyOf(item.*slotOf), item.Id);
}

void ItemSlots::ClearStored(const ItemInfo& item) const {
    StoredPrefsWrapper::DeleteKey(KeyOf(item.*slotOf));
}

std::string ItemSlots::KeyOf(std::string_view slot) const {
    return fmt::format("{}_{}_id", prefix, slot);
}

}  // namespace vallundo
