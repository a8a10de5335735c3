#pragma once

#include <string>

#include "engine/base/enum_names.h"
#include "engine/platform/date_time.h"

namespace vallundo {

/// The period of a leaderboard query. The server takes its number, caches take its name.
enum class LeaderboardTime { DAY = 0, WEEK = 1, ALL_TIME = 2 };
ENUM_NAMES(LeaderboardTime, {DAY, "DAY"}, {WEEK, "WEEK"}, {ALL_TIME, "ALL_TIME"});

/// One row of a leaderboard.
class GameLeaderboard {
public:
    /// In a page of the game's server, counted from the page's start; in a friends' answer, from 0 after sorting; in
    /// the platform's rows, the platform's own.
    int rank = 0;
    std::string playerId;
    std::string playerAlias;
    int score = 0;
    int playerLevel = 0;
    DateTime date;
    bool isFriend = false;
    std::string category;  ///< The board's id, when the source gives one.

    GameLeaderboard() = default;
    GameLeaderboard(int rank, std::string playerId, std::string playerAlias, int score, int playerLevel,
                    std::string catId, DateTime date, bool isFriend = false);
    /// `secondsSince1970` becomes the date; no category.
    GameLeaderboard(int rank, std::string playerId, std::string playerAlias, int score, int playerLevel,
                    int secondsSince1970);

    /// By score alone, lower first: -1, 0 or 1.
    int CompareTo(const GameLeaderboard& other) const;
};

/// Lower scores first; rows with equal scores are equal.
struct LeaderboardAscSort {
    static int Compare(const GameLeaderboard& l1, const GameLeaderboard& l2);
    bool operator()(const GameLeaderboard& l1, const GameLeaderboard& l2) const { return Compare(l1, l2) < 0; }
};

/// Higher scores first; rows with equal scores are equal.
struct LeaderboardDescSort {
    static int Compare(const GameLeaderboard& l1, const GameLeaderboard& l2);
    bool operator()(const GameLeaderboard& l1, const GameLeaderboard& l2) const { return Compare(l1, l2) < 0; }
};

/// The state of one achievement.
class GameAchievement {
public:
    std::string identifier;
    bool isHidden = false;
    bool completed = false;
    DateTime lastReportedDate;
    float percentComplete = 0.0f;  ///< 0 to 100.
    bool submitted = false;        ///< The completion has reached the backend.
    int attempt = 0;               ///< Failed sends since the program started.

    GameAchievement() = default;
    /// Not hidden, not completed, never reported, 0 %.
    explicit GameAchievement(std::string id);
    GameAchievement(std::string id, bool isHidden, bool completed, DateTime lastDate, float perc);
};

}  // namespace vallundo
