/*
 * Keeps a first-in, first-out list of placers with amounts and hands out one unit per call.
 */
#include "items/placers/item_placer_queue.h"

#include "items/placers/item_placer.h"

namespace vallundo {

void ItemPlacerQueue::Add(ItemPlacer& itemPlacer, int amount) {
    if (amount > 0) {
        queue.push_back({&itemPlacer, amount});
    }
}

ItemPlacer* ItemPlacerQueue::GetNext() {
    if (queue.empty()) {
        return nullptr;
    }
    ItemPlacerQueueEntry& entry = queue.front();
    // Read before the erase, which would leave entry dangling.
    ItemPlacer* placer = entry.itemPlacer.Get();
    if (--entry.amount <= 0) {
        queue.erase(queue.begin());
    }
    return placer;
}

}  // namespace vallundo
