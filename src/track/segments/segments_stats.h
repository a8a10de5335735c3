#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vallundo {

class Segment;
struct SegmentItemsSet;

/// A count for each item id. A copy is a clone: the counts are held by value.
struct SegmentItemsStats {
    std::map<std::string, int> itemStats;

    /// Counts every alternative of a selector.
    SegmentItemsStats& Add(const SegmentItemsSet& set);
    /// Nothing for an empty id.
    SegmentItemsStats& Add(std::string_view itemId, int amount);
    SegmentItemsStats& Add(const SegmentItemsStats& other);
    SegmentItemsStats& KeepHigher(const SegmentItemsStats& other);
    void Clear() { itemStats.clear(); }
};

/// What the item pools need in order to be filled ahead of a run.
struct SegmentsStats {
    SegmentItemsStats allStats;               ///< The most of each item that one use of any segment can ask for.
    SegmentItemsStats universalItemSetStats;  ///< Of the last segment's universal set.
    SegmentItemsStats itemSetStats;           ///< Of the last use counted: one set and the universal one.

    /// A segment without item sets adds nothing.
    void UpdateStats(const Segment& segment);
    /// "ItemId: {0} Used: {1}" for every item of `allStats`.
    void LogStats() const;
};

}  // namespace vallundo
