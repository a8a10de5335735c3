#include "items/item_factory.h"

#include "engine/scene/fields.h"
#include "items/item.h"
#include "track/chunks/track_chunk.h"

namespace vallundo {

REGISTER_COMPONENT(ItemFactory);

void ItemFactory::Describe(Fields& fields) {
    fields.Add("backgroundObjects", backgroundObjects);
    fields.Add("pickups", pickups);
}

const Item* ItemFactory::GetTemplateItem(std::string_view itemId) const {
    for (const auto* list : {&backgroundObjects, &pickups}) {
        for (const Item* item : *list) {
            if (item->itemId == itemId) {
                return item;
            }
        }
    }
    return nullptr;
}

ItemType ItemFactory::GetItemType(std::string_view itemId) const {
    const Item* item = GetTemplateItem(itemId);
    return item != nullptr ? item->itemType : ItemType::None;
}

bool ItemFactory::GetItemIsBigObject(std::string_view itemId) const {
    const Item* item = GetTemplateItem(itemId);
    return item != nullptr && item->bigObject;
}

Item* ItemFactory::CreateItem(const ItemReference& reference, const TrackChunk& chunk) const {
    const Item* original = GetTemplateItem(reference.itemId);
    if (original == nullptr) {
        return nullptr;
    }
    const TrackPose local = chunk.GetPositionAndRotationFromItemReference(reference);
    Item& item = Instantiate(*original, chunk.TransformLocalPositionToGlobal(local.position),
                             chunk.TransformLocalRotationToGlobal(local.rotation));
    item.GetTransform().SetLocalScale(reference.scale);
    return &item;
}

}  // namespace vallundo
