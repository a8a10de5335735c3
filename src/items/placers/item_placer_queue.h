#pragma once

#include <vector>

#include "engine/base/ref.h"

namespace vallundo {

class ItemPlacer;

/// The items that the placers still want on one chunk: so many of each placer, taken front to back.
class ItemPlacerQueue {
public:
    struct ItemPlacerQueueEntry {
        Ref<ItemPlacer> itemPlacer;
        int amount = 0;  ///< Above 0 while the entry is listed.
    };

    /// An amount of 0 or less adds nothing.
    void Add(ItemPlacer& itemPlacer, int amount);
    /// The placer of the next item, which it uses up; null when none is left.
    ItemPlacer* GetNext();
    bool IsEmpty() const { return queue.empty(); }
    const std::vector<ItemPlacerQueueEntry>& Entries() const { return queue; }

private:
    std::vector<ItemPlacerQueueEntry> queue;
};

}  // namespace vallundo
