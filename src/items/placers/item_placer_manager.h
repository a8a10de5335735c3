#pragma once

#include "core/singleton.h"
#include "items/placers/item_placer_queue.h"

namespace vallundo {

class RandomGenerator;
class TrackChunkBehavior;

// TODO(items): the automatic placers.
class ItemPlacerManager final : public ComponentSingleton<ItemPlacerManager> {
public:
    ItemPlacerQueue GetAmountItemsToCreate(RandomGenerator&, TrackChunkBehavior&) { return {}; }
    bool AddItem(TrackChunkBehavior&, RandomGenerator&, ItemPlacerQueue&) { return false; }
    void Reset() {}
    /// Has the pool ready for what the placers will ask.
    void PreInstantiateItems() {}
};

}  // namespace vallundo
