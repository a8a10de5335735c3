#pragma once

#include "core/singleton.h"
#include "items/placers/item_placer_queue.h"

namespace vallundo {

class RandomGenerator;
class TrackChunkBehavior;

/// Asks each of its placers, once a chunk, how many items it wants there, and hands them out one at a time as the
/// chunk's items stream in. The order of `itemPlacers` is the order of their items.
class ItemPlacerManager final : public ComponentSingleton<ItemPlacerManager> {
public:
    std::vector<Ref<ItemPlacer>> itemPlacers;

    void Describe(Fields& fields) override;

    /// Empty in the tutorial, during the introduction and on a chunk without floor.
    ItemPlacerQueue GetAmountItemsToCreate(RandomGenerator& rnd, TrackChunkBehavior& chunkBehavior);
    /// One unit of the queue, placed or not; false when nothing was placed.
    bool AddItem(TrackChunkBehavior& chunkBehavior, RandomGenerator& rnd, ItemPlacerQueue& queue);
    void Reset();
    /// Has the pool ready for what the placers will ask.
    void PreInstantiateItems();
};

}  // namespace vallundo
