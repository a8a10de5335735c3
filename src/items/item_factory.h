#pragma once

#include <map>

#include "core/singleton.h"
#include "items/item_type.h"
#include "track/segments/item_reference.h"

namespace vallundo {

class Item;
class RandomGenerator;
class TrackChunk;

/// Knows every item's template by its id and turns a request into a configured item from the pool. A template in a
/// later list takes the place of one of the same id in an earlier list.
class ItemFactory final : public ComponentSingleton<ItemFactory> {
public:
    std::vector<Ref<Item>> introduction;
    std::vector<Ref<Item>> backgroundObjects;
    std::vector<Ref<Item>> decorations;
    std::vector<Ref<Item>> misc;
    std::vector<Ref<Item>> pickups;
    std::vector<Ref<Item>> obstacles;
    std::vector<Ref<Item>> traps;
    std::vector<Ref<Item>> rocks;
    std::vector<Ref<Item>> platforms;
    std::vector<Ref<Item>> powerups;
    std::vector<Ref<Item>> rails;
    std::vector<Ref<Item>> treasure;
    std::vector<Ref<Item>> tutorial;
    std::vector<Ref<Item>> breakables;

    void Describe(Fields& fields) override;

    void InitTemplates();
    /// Null for an empty or unknown id.
    SceneObject* GetTemplate(std::string_view itemId);
    Item* GetTemplateItem(std::string_view itemId);
    ItemType GetItemType(std::string_view itemId);
    bool GetItemIsBigObject(std::string_view itemId);

    /// An authored placement on a chunk. The caller attaches the item.
    Item* CreateItem(const ItemReference& reference, const TrackChunk& chunk);
    /// Null, with a warning when a new copy was allowed, for an unknown id or an empty pool.
    Item* CreateItem(std::string_view itemId, Vec3 position, Quat rotation, Vec3 scale, bool disableColliders,
                     std::string_view parameters, const std::vector<ItemReferenceEditableTransform>* editableTransforms,
                     bool createNewIfPoolEmpty, RandomGenerator* attributesRandom);
    Item* CreateItem(std::string_view itemId, Vec3 position, Quat rotation, Vec3 scale, bool disableColliders) {
        return CreateItem(itemId, position, rotation, scale, disableColliders, {}, nullptr, true, nullptr);
    }

    /// The lists that the pool fills one of each of, ahead of a run.
    std::vector<const std::vector<Ref<Item>>*> FixedLists() const { return {&misc, &pickups, &powerups, &treasure}; }
    /// The lists that the pool reports unused templates of.
    std::vector<const std::vector<Ref<Item>>*> PlacedLists() const {
        return {&backgroundObjects, &decorations, &obstacles, &traps, &rocks, &platforms, &powerups, &rails};
    }

private:
    void Destroy() override;
    void AddTemplates(const std::vector<Ref<Item>>& list);

    struct Entry {
        Ref<SceneObject> node;
        Ref<Item> item;
    };
    std::optional<std::map<std::string, Entry, std::less<>>> templates;
};

}  // namespace vallundo
