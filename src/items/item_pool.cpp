/*
 * Keeps inactive item copies in one queue per id and hands them out again, oldest first. Before a
 * run, PreInstantiateUsingSegmentStats fills the queues: first the fixed items, then what the
 * segment statistics ask for. During the run GetInstance takes from the front and ReturnInstance
 * adds at the back; if a queue has nothing to give, a new copy is made from ItemFactory's
 * template, provided the caller allows it.
 */
#include "items/item_pool.h"

#include "core/memory_utils.h"
#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "items/item.h"
#include "items/item_factory.h"
#include "items/placers/item_placer_manager.h"
#include "run/level_start_preferences.h"
#include "track/segments/segments_stats.h"

namespace vallundo {

REGISTER_COMPONENT(ItemPool);

void ItemPoolPreInstantiationInfo::Describe(Fields& fields) {
    fields.Add("itemId", itemId);
    fields.Add("amount", amount);
}

void ItemPool::Describe(Fields& fields) {
    fields.Add("preInstantiationInfo", preInstantiationInfo);
}

void ItemPool::Initialize() {
    // Pooled items are posed locally under this object. With its own pose and scale neutral, those
    // local poses equal the global ones that callers pass in.
    GetTransform().SetPose(ZERO, Quat());
    GetTransform().SetLocalScale(ONE);
}

Item* ItemPool::GetInstance(std::string_view itemId, Vec3 position, Quat rotation, bool createNewIfPoolEmpty) {
    if (itemId.empty()) {
        return nullptr;
    }
    const auto queue = pool.find(itemId);
    if (queue != pool.end()) {
        // A copy may have gone with the scene's teardown; those are skipped.
        while (!queue->second.empty()) {
            Item* item = queue->second.front().Get();
            // The entry is removed before it is tested, so that the refs of vanished copies leave
            // the queue too.
            queue->second.pop_front();
            if (item != nullptr) {
                // The pose is set before the copy is switched on, so that it doesn't wake at the
                // place of its last use.
                item->GetTransform().SetLocalPose(position, rotation);
                item->Object().SetActive(true);
                item->RemovedFromPool();
                return item;
            }
        }
    }
    // Reached when the id has no queue, an empty one, or one that held only vanished copies.
    if (!createNewIfPoolEmpty) {
        return nullptr;
    }
    const SceneObject* original = ItemFactory::Instance()->GetTemplate(itemId);
    if (original == nullptr) {
        return nullptr;
    }
    Item* item = Instantiate(*original, position, rotation, &GetTransform()).GetComponent<Item>();
    // A new copy was never queued, but it gets the same call as a reused one, so that both start
    // out alike.
    item->RemovedFromPool();
    return item;
}

void ItemPool::ReturnInstance(Item& item) {
    item.Object().SetActive(false);
    // An NPC may give back what it carried still under its hand.
    item.GetTransform().SetParent(&GetTransform(), KeepPose::Local);
    // The index operator makes the queue if this id has none yet. An item must not be queued
    // twice, or two callers would be given the same copy.
    pool[item.itemId].emplace_back(&item);
}

void ItemPool::PreInstantiateUsingSegmentStats(const SegmentsStats& stats, int segmentsToInstantiate,
                                               int maxToPreinstantiate) {
    preinstantiagingItems = true;
    MemoryUtils::DoGC();
    totalPreinstantiatedItems = 0;
    // The order adds nothing up, because PreInstantiateItem tops a queue up to an amount: 1 as a
    // fixed item and 3 by the statistics make 3 copies, not 4.
    PreInstantiateFixedItems();
    for (const auto& [itemId, amount] : stats.allStats.itemStats) {
        // With 4 segments and 3 of an item in each, 12 are wanted; a limit of 10 cuts that to 10.
        PreInstantiateItem(itemId, std::min(segmentsToInstantiate * amount, maxToPreinstantiate));
    }
    preinstantiagingItems = false;
}

void ItemPool::PreInstantiateFixedItems() {
    ItemFactory& factory = *ItemFactory::Instance();
    for (const std::vector<Ref<Item>>* list : factory.FixedLists()) {
        for (const Item* item : *list) {
            if (item != nullptr) {
                PreInstantiateItem(item->itemId, 1);
            }
        }
    }
    if (LevelStartPreferences::StartTutorial()) {
        for (const Item* item : factory.tutorial) {
            if (item != nullptr) {
                PreInstantiateItem(item->itemId, 1);
            }
        }
    }
    for (const ItemPoolPreInstantiationInfo& info : preInstantiationInfo) {
        PreInstantiateItem(info.itemId, info.amount);
    }
    if (ItemPlacerManager::IsAvailable()) {
        ItemPlacerManager::Instance()->PreInstantiateItems();
    }
}

void ItemPool::PreInstantiateItem(std::string_view itemId, int amount) {
    const SceneObject* original = ItemFactory::Instance()->GetTemplate(itemId);
    if (original == nullptr) {
        Log::Error("ItemPool: Unknown item id to pre instantiate: {}", itemId);
        return;
    }
    auto queue = pool.find(itemId);
    // The queue is made even for an amount of 0, and that alone makes LogNotUsedItems count the id
    // as used.
    if (queue == pool.end()) {
        queue = pool.emplace(std::string(itemId), std::deque<Ref<Item>>{}).first;
    }
    // Counting starts from what is queued already: with 2 waiting and an amount of 5, three are
    // made. With enough waiting, none is.
    for (int count = Count(queue->second); count < amount; ++count) {
        Item& item = *Instantiate(*original, &GetTransform()).GetComponent<Item>();
        // Only a copy that goes into an empty queue forces the textures to load; the ones after it
        // skip that work.
        if (count == 0) {
            item.ForceTextureLoad();
        }
        item.Object().SetActive(false);
        // Set by hand, because this copy enters the queue without passing through ReturnInstance.
        item.inPool = true;
        queue->second.emplace_back(&item);
        ++totalPreinstantiatedItems;
    }
}

int ItemPool::PooledCount(std::string_view itemId) const {
    const auto queue = pool.find(itemId);
    return queue != pool.end() ? Count(queue->second) : 0;
}

void ItemPool::Clear() {
    for (auto& [itemId, queue] : pool) {
        for (Item* item : queue) {
            if (item != nullptr) {
                // The namespace is spelled out because the component's own Destroy, which takes no
                // argument, would hide the free function.
                vallundo::Destroy(&item->Object());
            }
        }
    }
    pool.clear();
}

void ItemPool::LogNotUsedItems() {
    totalNotUsedItems = 0;
    for (const std::vector<Ref<Item>>* list : ItemFactory::Instance()->PlacedLists()) {
        for (const Item* item : *list) {
            // The test is whether a queue exists, not whether it holds anything: an id whose
            // copies are all in use still counts as used, until Clear drops the queues.
            if (item != nullptr && !pool.contains(item->itemId)) {
                Log::Info("NOT USED ITEM: {}", item->itemId);
                ++totalNotUsedItems;
            }
        }
    }
    Log::Info("Number of NOT USED items: {}", totalNotUsedItems);
}

}  // namespace vallundo
