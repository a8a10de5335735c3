/*
 * Builds leaderboard rows and achievements, and orders rows by score alone: CompareTo and both
 * sort classes go through one comparison.
 */
#include "online/leaderboards/game_leaderboard.h"

#include <utility>

#include "core/text/date_util.h"

namespace vallundo {
namespace {

// Compares instead of subtracting, because a difference can overflow: for the smallest int and 1,
// a - b is out of range.
int CompareScores(int a, int b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

GameLeaderboard::GameLeaderboard(int rowRank, std::string id, std::string alias, int rowScore, int level,
                                 std::string catId, DateTime when, bool friendRow)
    : rank(rowRank),
      playerId(std::move(id)),
      playerAlias(std::move(alias)),
      score(rowScore),
      playerLevel(level),
      date(when),
      isFriend(friendRow),
      category(std::move(catId)) {}

// For rows whose date comes as seconds since 1970; the category stays empty.
GameLeaderboard::GameLeaderboard(int rowRank, std::string id, std::string alias, int rowScore, int level,
                                 int secondsSince1970)
    : GameLeaderboard(rowRank, std::move(id), std::move(alias), rowScore, level, std::string(),
                      DateUtil::ConvertToDateTime(secondsSince1970)) {}

int GameLeaderboard::CompareTo(const GameLeaderboard& other) const {
    return CompareScores(score, other.score);
}

int LeaderboardAscSort::Compare(const GameLeaderboard& l1, const GameLeaderboard& l2) {
    return CompareScores(l1.score, l2.score);
}

// The arguments are swapped to reverse the order: for scores 10 and 30 this compares 30 with 10
// and gives 1, so 10 comes after 30.
int LeaderboardDescSort::Compare(const GameLeaderboard& l1, const GameLeaderboard& l2) {
    return CompareScores(l2.score, l1.score);
}

GameAchievement::GameAchievement(std::string id) : identifier(std::move(id)) {}

GameAchievement::GameAchievement(std::string id, bool hidden, bool done, DateTime lastDate, float perc)
    : identifier(std::move(id)), isHidden(hidden), completed(done), lastReportedDate(lastDate), percentComplete(perc) {}

}  // namespace vallundo
