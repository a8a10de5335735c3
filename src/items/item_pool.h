#pragma once

#include <deque>
#include <map>

#include "core/singleton.h"

namespace vallundo {

class Item;
struct SegmentsStats;

/// An extra amount of one item to have ready ahead of a run.
struct ItemPoolPreInstantiationInfo {
    std::string itemId;
    int amount = 0;

    void Describe(Fields& fields);
};

/// Keeps the inactive copies of every item, by id, under its own object. It is filled ahead of the run from what the
/// reachable segments can ask for, so that the run itself seldom makes a copy.
class ItemPool final : public ComponentSingleton<ItemPool> {
public:
    std::vector<ItemPoolPreInstantiationInfo> preInstantiationInfo;

    void Describe(Fields& fields) override;

    /// The oldest copy of the id, placed and active; or, when allowed, a new one. Null for an unknown or empty id.
    Item* GetInstance(std::string_view itemId, Vec3 position, Quat rotation, bool createNewIfPoolEmpty);
    /// Only Item::ReturnToPool calls this. The item goes back under the pool's object, whoever carried it.
    void ReturnInstance(Item& item);

    /// At most maxToPreinstantiate of one id, for segmentsToInstantiate segments in view.
    void PreInstantiateUsingSegmentStats(const SegmentsStats& stats, int segmentsToInstantiate,
                                         int maxToPreinstantiate);
    /// One of each pickup, power-up and treasure, the tutorial's when it is due, and the scene's own list.
    void PreInstantiateFixedItems();
    /// Tops the id's queue up to amount.
    void PreInstantiateItem(std::string_view itemId, int amount);
    bool IsPreinstantiatingItems() const { return preinstantiagingItems; }
    int TotalPreinstantiatedItems() const { return totalPreinstantiatedItems; }
    /// How many copies of the id wait in the pool.
    int PooledCount(std::string_view itemId) const;

    /// Destroys every pooled copy.
    void Clear();
    /// Lists the templates of the big lists that nothing asked for.
    void LogNotUsedItems();

private:
    void Initialize() override;

    std::map<std::string, std::deque<Ref<Item>>, std::less<>> pool;
    int totalPreinstantiatedItems = 0;
    int totalNotUsedItems = 0;
    bool preinstantiagingItems = false;
};

}  // namespace vallundo
