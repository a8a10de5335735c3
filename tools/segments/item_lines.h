#pragma once

#include "segments/course.h"
#include "segments/source.h"

namespace vallundo {

/// A reference, and where the source put it.
struct PlacedItem {
    std::shared_ptr<SegmentItemReference> Reference;
    float Along = 0.0f;
    float Across = 0.0f;
};

/// `ID ALONG ACROSS ...`: one item, or a row of them.
std::vector<PlacedItem> ReadItems(std::string_view itemId, LineReader& line, const Course& course);

/// `rail ID ALONG,ACROSS,UP ALONG,ACROSS,UP ...`, after the id.
PlacedItem ReadRail(std::string_view itemId, LineReader& line, const Course& course);

}  // namespace vallundo
