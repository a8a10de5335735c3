#pragma once

#include <string>

#include "engine/base/enum_names.h"

namespace vallundo {

// TODO(online): the rest of the leaderboard records.

/// The period of a leaderboard query.
enum class LeaderboardTime { DAY = 0, WEEK = 1, ALL_TIME = 2 };
ENUM_NAMES(LeaderboardTime, {DAY, "DAY"}, {WEEK, "WEEK"}, {ALL_TIME, "ALL_TIME"});

/// One row of a leaderboard.
struct GameLeaderboard {
    int rank = 0;
    std::string playerId;
    std::string playerAlias;
    int score = 0;
    int playerLevel = 0;
};

}  // namespace vallundo
