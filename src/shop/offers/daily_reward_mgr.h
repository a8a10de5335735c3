#pragma once

#include <array>

namespace vallundo {

/// Pays skullies at the first visit of each new day: more for each day in a row, up to the fourth, then from the start.
class DailyRewardMgr {
public:
    static constexpr std::array<int, 4> REWARDS{100, 200, 300, 500};

    /// Pays what is due. The very first day pays nothing.
    void InitDailyReward();

    /// Which reward was paid, from 1; 0 for none.
    int ConsecutiveDays() const { return consecutiveDays; }
    int MoneyEarned() const { return moneyEarned; }

private:
    /// Answers today's reward, and counts the day into the save game's streak.
    static int CheckDailyReward();
    static void UpdateDailyReward();

    int moneyEarned = 0;
    int consecutiveDays = 0;
};

}  // namespace vallundo
