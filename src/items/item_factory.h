#pragma once

#include "core/singleton.h"
#include "items/item_type.h"

namespace vallundo {

class Item;
class ItemReference;
class TrackChunk;

// TODO(items): the other lists, parameters, rails and the other forms of CreateItem.
class ItemFactory final : public ComponentSingleton<ItemFactory> {
public:
    std::vector<Ref<Item>> backgroundObjects;
    std::vector<Ref<Item>> pickups;

    void Describe(Fields& fields) override;

    const Item* GetTemplateItem(std::string_view itemId) const;
    ItemType GetItemType(std::string_view itemId) const;
    bool GetItemIsBigObject(std::string_view itemId) const;
    Item* CreateItem(const ItemReference& reference, const TrackChunk& chunk) const;
};

}  // namespace vallundo
