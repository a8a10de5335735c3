#pragma once

#include <string_view>

#include "track/segments/segment.h"

namespace vallundo {

/// Reads the compiled segments under assets/Segments/<group>/<subgroup>/. The subgroup may be empty. A file that is
/// damaged, or has a chunk that could not be built, is logged and left out.
class SegmentsLoader {
public:
    static constexpr std::string_view EXTENSION = ".bytes";

    static constexpr std::string_view GROUP_EASY = "1-Easy";
    static constexpr std::string_view GROUP_NORMAL = "2-Normal";
    static constexpr std::string_view GROUP_HARD = "3-Hard";
    static constexpr std::string_view GROUP_NIGHTMARE = "4-Nightmare";
    static constexpr std::string_view GROUP_REST = "90-Rest";
    static constexpr std::string_view SUBGROUP_FROZEN_LANE = "Flat";
    static constexpr std::string_view SUBGROUP_ICY_CAVES = "Cave";
    static constexpr std::string_view SUBGROUP_DANGER_CLIFFS = "Cliff";

    static constexpr std::string_view GROUP_TREASURE = "Treasure";
    static constexpr std::string_view GROUP_VERSUS_TRACK = "VersusTrack";
    static constexpr std::string_view SUBGROUP_START = "Start";
    static constexpr std::string_view SUBGROUP_MIDDLE = "Middle";
    static constexpr std::string_view SUBGROUP_CURVE = "Curve";
    static constexpr std::string_view SUBGROUP_END = "End";

    static constexpr std::string_view GROUP_TUTORIAL = "Tutorial";
    static constexpr std::string_view GROUP_INTRO = "Introduction";

    /// Read once and then shared by every run.
    static const Segments& GetGroup(std::string_view group, std::string_view subGroup);
    /// Read afresh, sorted by name ignoring case.
    static Segments LoadGroup(std::string_view group, std::string_view subGroup);
    /// Read afresh; null when there is none.
    static std::shared_ptr<Segment> GetSegment(std::string_view group, std::string_view subGroup, std::string_view id);
};

}  // namespace vallundo
