/*
 * Works out how many of each item a single use of a segment can need. UpdateStats counts the
 * universal set, adds it to each item set in turn and folds every sum into allStats by the higher
 * count. allStats carries over from segment to segment, so LogStats reports the peak over those
 * passed in so far.
 */
#include "track/segments/segments_stats.h"

#include "engine/base/log.h"

#include "track/segments/segment.h"

namespace vallundo {

SegmentItemsStats& SegmentItemsStats::Add(const SegmentItemsSet& set) {
    for (const std::shared_ptr<SegmentItemReference>& item : set.items) {
        const auto* selector = dynamic_cast<const SegmentItemReferenceSelector*>(item.get());
        if (selector == nullptr) {
            Add(item->itemId, 1);
            continue;
        }
        // Each alternative counts in full: a selector over two different ids adds 1 to both.
        for (const std::shared_ptr<SegmentItemReference>& alternative : selector->items) {
            Add(alternative->itemId, 1);
        }
    }
    return *this;
}

SegmentItemsStats& SegmentItemsStats::Add(std::string_view itemId, int amount) {
    if (itemId.empty()) {
        return *this;
    }
    const auto [entry, added] = itemStats.try_emplace(std::string(itemId), 0);
    entry->second += amount;
    return *this;
}

SegmentItemsStats& SegmentItemsStats::Add(const SegmentItemsStats& other) {
    for (const auto& [itemId, amount] : other.itemStats) {
        Add(itemId, amount);
    }
    return *this;
}

SegmentItemsStats& SegmentItemsStats::KeepHigher(const SegmentItemsStats& other) {
    for (const auto& [itemId, amount] : other.itemStats) {
        // A missing id starts at 0, so a first count of 3 is kept as 3, while 5 against 3 stays 5.
        itemStats[itemId] = std::max(itemStats[itemId], amount);
    }
    return *this;
}

void SegmentsStats::UpdateStats(const Segment& segment) {
    const auto* sequence = dynamic_cast<const SegmentSequence*>(&segment);
    if (sequence == nullptr) {
        return;
    }
    universalItemSetStats.Clear();
    universalItemSetStats.Add(sequence->universalItemSet);
    if (!sequence->itemsSets) {
        return;
    }
    for (const SegmentItemsSet& set : *sequence->itemsSets) {
        itemSetStats.Clear();
        itemSetStats.Add(set);
        // The universal items come on top of each set. With 1 of an item there and 2 in this set
        // the sum is 3; a later set with none gives 1, and the peak stays 3.
        itemSetStats.Add(universalItemSetStats);
        allStats.KeepHigher(itemSetStats);
    }
}

void SegmentsStats::LogStats() const {
    for (const auto& [id, used] : allStats.itemStats) {
        Log::Info("ItemId: {} Used: {}", id, used);
    }
}

}  // namespace vallundo
