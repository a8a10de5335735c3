/*
 * Works out which reward the streak has earned, notes the visit in the save game, then pays.
 * CheckDailyReward must run before UpdateDailyReward, which overwrites the date that the check
 * compares with today.
 */
#include "shop/offers/daily_reward_mgr.h"

#include "core/config_params.h"
#include "core/save/player_account.h"
#include "engine/math/scalar.h"

namespace vallundo {

void DailyRewardMgr::InitDailyReward() {
    consecutiveDays = CheckDailyReward();
    // The day is noted first, as paying saves the game.
    UpdateDailyReward();
    if (consecutiveDays == 0) {
        return;
    }
    moneyEarned = REWARDS[consecutiveDays - 1];
    PlayerAccount::GameData()->AddPlayerSoftCash(moneyEarned);
    PlayerAccount::GameData()->Save();
    ConfigParams::Instance()->ConsecutiveDays = consecutiveDays;
}

int DailyRewardMgr::CheckDailyReward() {
    GameData& save = *PlayerAccount::GameData();
    const int daysSince = (DateTime::Today() - save.LastDailyReward.Date()).Days();
    if (daysSince <= 0 || save.LastDailyReward == DateTime::Min()) {
        return 0;
    }
    // Only a gap of exactly one day continues the streak. With 4 days saved, 5 is stored and 4 % 4
    // + 1 gives reward 1 again; after a gap of 3 days, 1 is stored and reward 1 is due.
    const int streak = daysSince == 1 ? std::max(save.ConsecutiveDays, 0) : 0;
    save.ConsecutiveDays = TruncateToInt(streak + 1.0);
    return streak % Count(REWARDS) + 1;
}

void DailyRewardMgr::UpdateDailyReward() {
    PlayerAccount::GameData()->LastDailyReward = DateTime::Today();
    PlayerAccount::GameData()->Save();
}

}  // namespace vallundo
