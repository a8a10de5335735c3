#include "track/segments/segments_stats.h"

#include "engine/base/log.h"

#include "track/segments/segment.h"

namespace vallundo {

void SegmentItemsStats::Add(const SegmentItemsSet& set) {
    const auto count = [this](const ItemReference& item) {
        if (!item.itemId.empty()) {
            ++itemStats[item.itemId];
        }
    };
    for (const std::shared_ptr<SegmentItemReference>& item : set.items) {
        const auto* selector = dynamic_cast<const SegmentItemReferenceSelector*>(item.get());
        if (selector == nullptr) {
            count(*item);
            continue;
        }
        for (const std::shared_ptr<SegmentItemReference>& alternative : selector->items) {
            count(*alternative);
        }
    }
}

void SegmentItemsStats::Add(const SegmentItemsStats& other) {
    for (const auto& [itemId, amount] : other.itemStats) {
        itemStats[itemId] += amount;
    }
}

void SegmentItemsStats::KeepHigher(const SegmentItemsStats& other) {
    for (const auto& [itemId, amount] : other.itemStats) {
        itemStats[itemId] = std::max(itemStats[itemId], amount);
    }
}

void SegmentsStats::UpdateStats(const Segment& segment) {
    const auto* sequence = dynamic_cast<const SegmentSequence*>(&segment);
    if (sequence == nullptr || !sequence->itemsSets) {
        return;
    }
    universalItemSetStats.Clear();
    universalItemSetStats.Add(sequence->universalItemSet);
    for (const SegmentItemsSet& set : *sequence->itemsSets) {
        itemSetStats.Clear();
        itemSetStats.Add(set);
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
