#pragma once

#include <map>
#include <string>

namespace vallundo {

class Segment;
struct SegmentItemsSet;

/// A count for each item id.
struct SegmentItemsStats {
    std::map<std::string, int> itemStats;

    /// Counts every alternative of a selector.
    void Add(const SegmentItemsSet& set);
    void KeepHigher(const SegmentItemsStats& other);
};

/// What the item pools need in order to be filled ahead of a run.
struct SegmentsStats {
    SegmentItemsStats allStats;  ///< The most of each item that one use of any segment can ask for.

    /// A segment without item sets adds nothing.
    void UpdateStats(const Segment& segment);
};

}  // namespace vallundo
