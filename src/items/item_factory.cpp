/*
 * Looks up item templates by id and builds ready-to-use items from them. The template map is made
 * from the lists at the first lookup and kept until Destroy; the getters read from it. CreateItem
 * takes a copy from ItemPool, then applies scale, parameters and random attributes, initialises it
 * and sets its colliders, in that order. The overload for a chunk's placement first turns the
 * local pose into a global one and afterwards shapes rails.
 */
#include "items/item_factory.h"

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "items/item.h"
#include "items/item_pool.h"
#include "items/rails/rail_new.h"
#include "track/chunks/track_chunk.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {

REGISTER_COMPONENT(ItemFactory);

void ItemFactory::Describe(Fields& fields) {
    fields.Add("introduction", introduction);
    fields.Add("backgroundObjects", backgroundObjects);
    fields.Add("decorations", decorations);
    fields.Add("misc", misc);
    fields.Add("pickups", pickups);
    fields.Add("obstacles", obstacles);
    fields.Add("traps", traps);
    fields.Add("rocks", rocks);
    fields.Add("platforms", platforms);
    fields.Add("powerups", powerups);
    fields.Add("rails", rails);
    fields.Add("treasure", treasure);
    fields.Add("tutorial", tutorial);
    fields.Add("breakables", breakables);
}

void ItemFactory::InitTemplates() {
    // The map is built once. A change to the lists after that shows only when Destroy has dropped
    // the map and a lookup builds it again.
    if (templates) {
        return;
    }
    // The map has to exist before the loop, because AddTemplates writes through the optional
    // without a test.
    templates.emplace();
    for (const auto* list : {&introduction, &backgroundObjects, &decorations, &misc, &pickups, &obstacles, &traps,
                             &rocks, &platforms, &powerups, &rails, &treasure, &tutorial, &breakables}) {
        AddTemplates(*list);
    }
}

void ItemFactory::AddTemplates(const std::vector<Ref<Item>>& list) {
    for (Item* item : list) {
        // An empty slot in a list is skipped, since it has no id to file it under.
        if (item != nullptr) {
            (*templates)[item->itemId] = Entry{&item->Object(), item};
        }
    }
}

void ItemFactory::Destroy() {
    templates.reset();
}

SceneObject* ItemFactory::GetTemplate(std::string_view itemId) {
    InitTemplates();
    // An empty id counts as unknown and skips the search.
    const auto found = itemId.empty() ? templates->end() : templates->find(itemId);
    return found != templates->end() ? found->second.node.Get() : nullptr;
}

Item* ItemFactory::GetTemplateItem(std::string_view itemId) {
    InitTemplates();
    const auto found = itemId.empty() ? templates->end() : templates->find(itemId);
    return found != templates->end() ? found->second.item.Get() : nullptr;
}

ItemType ItemFactory::GetItemType(std::string_view itemId) {
    const Item* item = GetTemplateItem(itemId);
    // None stands for an unknown id too, so a caller can't tell it from a template whose own type
    // is None.
    return item != nullptr ? item->itemType : ItemType::None;
}

bool ItemFactory::GetItemIsBigObject(std::string_view itemId) {
    const Item* item = GetTemplateItem(itemId);
    return item != nullptr && item->bigObject;
}

Item* ItemFactory::CreateItem(const ItemReference& reference, const TrackChunk& chunk) {
    const TrackPose local = chunk.GetPositionAndRotationFromItemReference(reference);
    // A placement may make a new copy when the pool is empty, and passes no random generator, so
    // that its attributes stay as authored.
    Item* item =
        CreateItem(reference.itemId, chunk.TransformLocalPositionToGlobal(local.position),
                   chunk.TransformLocalRotationToGlobal(local.rotation), reference.scale, reference.disableColliders,
                   reference.parameters, &reference.editableTransforms, true, nullptr);
    // A rail is shaped by its placement's path.
    const auto* railPlacement = dynamic_cast<const SegmentItemReferenceRail*>(&reference);
    // The path is applied only if the placement is a rail's and the item has a RailNew; otherwise
    // the item is returned as it is. A null item skips the component lookup.
    auto* rail = item != nullptr ? item->GetComponent<RailNew>() : nullptr;
    if (railPlacement != nullptr && rail != nullptr) {
        rail->InitRail(*railPlacement);
    }
    return item;
}

Item* ItemFactory::CreateItem(std::string_view itemId, Vec3 position, Quat rotation, Vec3 scale, bool disableColliders,
                              std::string_view parameters,
                              const std::vector<ItemReferenceEditableTransform>* editableTransforms,
                              bool createNewIfPoolEmpty, RandomGenerator* attributesRandom) {
    Item* item = ItemPool::Instance()->GetInstance(itemId, position, rotation, createNewIfPoolEmpty);
    if (item == nullptr) {
        // A caller that forbids new copies has to expect an empty pool, so that case gives null
        // without a warning.
        if (createNewIfPoolEmpty) {
            Log::Warning("Item id '{}' not found", itemId);
        }
        return nullptr;
    }
    // Only two sign patterns matter: x alone negative, or y and z both negative. For a symmetric
    // item (-1, 1, 1) becomes (1, 1, 1), and (1, -1, -1) becomes (-1, -1, -1). A scale with a zero
    // in it matches neither and stays.
    const bool mirroredAlongX = scale.x < 0.0f && scale.y > 0.0f && scale.z > 0.0f;
    const bool mirroredButX = scale.x > 0.0f && scale.y < 0.0f && scale.z < 0.0f;
    if (item->symmetric && (mirroredAlongX || mirroredButX)) {
        scale.x = -scale.x;
    }
    item->LoadEditableTransforms(editableTransforms);
    item->GetTransform().SetLocalScale(scale);
    // The defaults go in before the placement's own parameters, so that the latter win where both
    // set the same value.
    item->LoadDefaultParameters();
    if (!parameters.empty()) {
        const Result<Bytes> bytes = StringUtil::DecodeFrom64ToByteArray(parameters);
        // Parameters that can't be decoded are logged and skipped; the item is still returned,
        // with its defaults.
        if (bytes) {
            DataSerializer::Deserialize(*item, *bytes);
        } else {
            Log::Error("Item id '{}': its parameters are no base64: {}", itemId, bytes.Error().Message);
        }
    }
    if (attributesRandom != nullptr) {
        item->RandomizeAttributes(*attributesRandom);
    }
    // Init runs after the parameters and the random attributes, so that it can work from their
    // final values.
    item->Init();
    // Both cases are set explicitly, because a copy from the pool may have been used before with
    // the other setting.
    if (disableColliders) {
        item->DisableColliders();
    } else {
        item->EnableColliders();
    }
    return item;
}

}  // namespace vallundo
