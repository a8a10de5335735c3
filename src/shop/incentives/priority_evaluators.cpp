/*
 * Decides whether an incentive is due by reading the present state of the save, shop, missions,
 * last run, settings and online services. An evaluator is attached to its incentive as
 * PriorityEval and is handed that incentive, whose Priority it returns for yes, with -1 for no.
 * Most keep just the limits they were built with, so the same evaluator can change its answer from
 * one check to the next. Managers that may be absent are tested before they are read, and the
 * order of those tests matters.
 */
#include "shop/incentives/priority_evaluators.h"

#include <algorithm>

#include "avatar/avatar_flags.h"
#include "challenges/gui/versus_gui.h"
#include "challenges/gui/versus_multiplayer_gui.h"
#include "challenges/pimo_mob_completed_mobs.h"
#include "challenges/versus_data.h"
#include "challenges/versus_match_list_data_cache.h"
#include "character/char_helper.h"
#include "core/config_params.h"
#include "core/save/game_data.h"
#include "core/startup/host_adapters.h"
#include "engine/base/text.h"
#include "engine/platform/phone_services.h"
#include "engine/platform/web_request.h"
#include "online/startup_info_manager.h"
#include "run/difficulty_parameters.h"
#include "run/game_logic.h"
#include "run/missions/mission_shop.h"
#include "run/missions/missions_manager.h"
#include "run/progression/level_up_manager.h"
#include "shop/offers/daily_reward_mgr.h"
#include "shop/shop.h"

namespace vallundo {
namespace {

/// Levels up to this one get the riding hints.
constexpr int HINTS_MAX_LEVEL = 5;
/// The dark tunnels are offered from this level on.
constexpr int DARK_TUNNELS_MIN_LEVEL = 5;
/// Seconds of sprint below which a rider caught by the reaper is told to sprint.
constexpr float LITTLE_SPRINT = 5.0f;

// Without a level manager the level counts as 0, which fails the dark tunnels' minimum of 5 but
// passes the riding hints' upper limit of 5.
int PlayerLevel() {
    return LevelUpManager::IsAvailable() ? LevelUpManager::Instance()->CurrentLevel() : 0;
}

// A priority of 0 is a valid yes, as the main menu's PendingEarnings uses it, so a no has to be
// negative and callers must not test the answer for zero.
int Answer(bool holds, const Incentive& incentive) {
    return holds ? incentive.Priority : -1;
}

/// The shop makes itself at its first use.
std::shared_ptr<ItemInfo> ShopItem(int id) {
    return Shop::Instance()->GetItem(id);
}

// A lookup that finds nothing leaves the cache empty, so the next call tries again. The result can
// be null, and both callers check it.
const AvatarFlags* RunFlags(Ref<AvatarFlags>& cached) {
    if (!cached) {
        cached = CharHelper::GetAvatarFlags();
    }
    return cached.Get();
}

}  // namespace

int AdrenalineBonusCapEvaluator::Evaluate(const Incentive& incentive) {
    const GameData* save = GameData::Instance();
    return Answer(save != nullptr && minLevel <= save->BonusCap && save->BonusCap <= maxLevel, incentive);
}

int ChangeDifficultyEvaluator::Evaluate(const Incentive& incentive) {
    if (!DifficultyParameters::IsAvailable() || !GameLogic::IsAvailable()) {
        return -1;
    }
    if (DifficultyParameters::Instance()->CurrentDifficulty() < MIN_DIFFICULTY) {
        return -1;
    }
    const std::vector<int>& scores = GameLogic::Instance()->GetDeathScores();
    // Must come before the iterator arithmetic below: with fewer than three scores, end() - PLAYS
    // would point before the start of the vector.
    if (std::ssize(scores) < PLAYS) {
        return -1;
    }
    // Looks at the last three entries only: 9000, 4000, 3000, 4999 holds, since the 9000 is out of
    // reach. A score of exactly 5000 is not low and breaks the row.
    const bool allLow = std::all_of(scores.end() - PLAYS, scores.end(), [](int score) { return score < MIN_SCORE; });
    return Answer(allLow, incentive);
}

// Reads the manager afresh at each check, so InitDailyReward has to run before the first one, as
// the main menu does on creation.
int DailyRewardEvaluator::Evaluate(const Incentive& incentive) {
    return Answer(manager.ConsecutiveDays() > 0, incentive);
}

int DarkTunnelsEvaluator::Evaluate(const Incentive& incentive) {
    return Answer(!Shop::Instance()->HasPurchasedItem(itemId) && PlayerLevel() >= DARK_TUNNELS_MIN_LEVEL, incentive);
}

int EnableCloudEvaluator::Evaluate(const Incentive& incentive) {
    const ConfigParams& config = *ConfigParams::Instance();
    // The setting alone does not count as use: a player with useCloud on who is not signed in is
    // still asked.
    const bool usingCloud = config.useCloud && GameServices::Current().IsAuthenticated();
    return Answer(Network::IsReachable() && config.sessionsCount >= SessionsCount && !usingCloud, incentive);
}

int LeaveZaruviBehindEvaluator::Evaluate(const Incentive& incentive) {
    const AvatarFlags* run = RunFlags(flags);
    if (run == nullptr) {
        return -1;
    }
    // Exactly 5 seconds still counts as little. A run with no sprint at all passes here and in
    // SprintIncentiveEvaluator, so both hints can be due after the same death.
    return Answer(run->sprintingTimer <= LITTLE_SPRINT && run->deathType == AvatarDeathType::KilledByReaper &&
                      PlayerLevel() <= HINTS_MAX_LEVEL,
                  incentive);
}

int LotsOfSkulliesEvaluator::Evaluate(const Incentive& incentive) {
    const GameData* save = GameData::Instance();
    // One earlier view silences the hint, however rich the player becomes.
    if (incentive.ViewsCount != 0 || save == nullptr) {
        return -1;
    }
    const Shop& shop = *Shop::Instance();
    // An incentive for bucks asks about bucks alone. Held against the skullies too, its count of five would be met by
    // nearly every player: one with no bucks at all would be told that his bucks can buy something good, and sent to
    // the shop for things that cost bucks.
    if (hardCash) {
        return Answer(save->PlayerHardCash() >= count && shop.CanPurchaseItemsHardCash(), incentive);
    }
    // The amount alone is not enough, something must be purchasable too. With the default count,
    // 800 skullies qualify and 799 do not.
    return Answer(save->PlayerSoftCash() >= count && shop.CanPurchaseItemsSoftCash(), incentive);
}

int MobFinishedEvaluator::Evaluate(const Incentive& incentive) {
    PimoMobRewardData reward;
    // The call needs somewhere to put the reward, but only its return value is used: zero or more
    // means that a finished challenge was found.
    const bool finishedWaiting = PimoMobCompletedMobs::GetNextFinishedAndCompletedAndValidatedMob(reward) >= 0;
    return Answer(GameServices::Current().IsAuthenticated() && finishedWaiting, incentive);
}

int NewMobAvailableEvaluator::Evaluate(const Incentive& incentive) {
    const std::shared_ptr<PimoMobData> mob = StartupInfoManager::CurrentMob();
    // The null test must stay first, as ChallengeId is read through the pointer. Nothing is
    // recorded here, so the answer stays yes until the last known id is updated elsewhere.
    const bool unknownToPlayer = mob != nullptr && PimoMobCompletedMobs::GetLastKnownMobId() != mob->ChallengeId;
    return Answer(GameServices::Current().IsAuthenticated() && Network::IsReachable() && unknownToPlayer &&
                      ConfigParams::Instance()->PlaysCount > 0,
                  incentive);
}

int PendingEarningsEvaluator::Evaluate(const Incentive& incentive) {
    const GameData* save = GameData::Instance();
    return Answer(save != nullptr && save->PendingEarning != 0, incentive);
}

int RateUsEvaluator::Evaluate(const Incentive& incentive) {
    const ConfigParams& config = *ConfigParams::Instance();
    if (!config.CanAskForRate() || !Network::IsReachable() || ConfigParams::IsKongregate() ||
        config.sessionsCount < SessionsCount) {
        return -1;
    }
    // Once the question was asked, the wait since then decides: with RetryInDays 1, the same day
    // (0) gives -1 and the next day (1) gives the priority.
    if (config.daysFromFirstStart < DaysCount || config.rateAsked) {
        return Answer(config.daysFromLastRateQuestion >= RetryInDays, incentive);
    }
    return incentive.Priority;
}

int ShopItemAmountEvaluator::Evaluate(const Incentive& incentive) {
    const std::shared_ptr<ItemInfo> item = ShopItem(shopItemId);
    // Both ends belong to the range: with 0 to 2, a count of 2 holds and 3 does not. An unknown
    // item gives -1.
    return Answer(item && minAmount <= item->Count && item->Count <= maxAmount, incentive);
}

int ShopItemUpgradeLevelEvaluator::Evaluate(const Incentive& incentive) {
    const std::shared_ptr<ItemInfo> item = ShopItem(shopItemId);
    if (!item || item->Upgrades < minLevel || item->Upgrades > maxLevel) {
        return -1;
    }
    // Affordability is asked only when validateCanBuy is set; otherwise the range decides alone.
    return Answer(!validateCanBuy || Shop::CanPurchaseItem(*item), incentive);
}

// Subclasses supply only Measure; the order of the tests is fixed here. A missing missions manager
// passes the first test, but HasMatchingMission then answers false, so the result is still -1.
int ShopItemMissionEvaluator::Evaluate(const Incentive& incentive) {
    if (MissionsManager::IsAvailable() && MissionsManager::Instance()->GetNewMissionsSinceSessionStarted()) {
        return -1;
    }
    const std::shared_ptr<ItemInfo> item = ShopItem(shopItemId);
    if (!item || Measure(*item) < minimum || Measure(*item) > maximum) {
        return -1;
    }
    return Answer(HasMatchingMission(), incentive);
}

bool ShopItemMissionEvaluator::HasMatchingMission() const {
    if (!MissionsManager::IsAvailable()) {
        return false;
    }
    // Missions name their vehicle by a string id, so the enum's name is compared with it, both in
    // lower case.
    const std::string vehicle = ToLower(NameOf(vehicleType));
    for (Mission* mission : MissionsManager::Instance()->GetActiveMissions()) {
        // The cast gives null for missions of other kinds and for null entries alike, so one test
        // skips both.
        const auto* inRun = dynamic_cast<const MissionInGame*>(mission);
        if (inRun == nullptr || inRun->completed) {
            continue;
        }
        const bool typeMatches =
            missionTypes.empty() || std::ranges::find(missionTypes, inRun->missionType) != missionTypes.end();
        const bool vehicleMatches = vehicleType == VehicleType::None || ToLower(inRun->usingVehicleId) == vehicle;
        // One mission has to match on both counts; the type from one and the vehicle from another
        // do not add up.
        if (typeMatches && vehicleMatches) {
            return true;
        }
    }
    return false;
}

int ShopItemAmountMissionEvaluator::Measure(const ItemInfo& item) const {
    return item.Count;
}

int ShopItemUpgradeLevelMissionEvaluator::Measure(const ItemInfo& item) const {
    return item.Upgrades;
}

int SprintIncentiveEvaluator::Evaluate(const Incentive& incentive) {
    const AvatarFlags* run = RunFlags(flags);
    // The exact comparison is meant literally: any time on the timer, even 0.1 seconds, rules the
    // hint out.
    return Answer(run != nullptr && run->sprintingTimer == 0.0f && PlayerLevel() <= HINTS_MAX_LEVEL, incentive);
}

int TagMissionEvaluator::Evaluate(const Incentive& incentive) {
    if (!MissionsManager::IsAvailable()) {
        return -1;
    }
    for (Mission* mission : MissionsManager::Instance()->GetActiveMissions()) {
        // The null test guards the read of completed, which here comes before the cast.
        if (mission != nullptr && !mission->completed && dynamic_cast<const MissionShop*>(mission) != nullptr &&
            mission->HasTag()) {
            return incentive.Priority;
        }
    }
    return -1;
}

// The match list is consulted last, only for a signed-in player with at least one run. This
// overload ignores whether the popup was shown; the one below adds that limit.
bool VersusPendingMatchAvailableEvaluator::Evaluate() {
    return SocialUtils::IsSocialLoggedIn() && ConfigParams::Instance()->PlaysCount > 0 &&
           VersusMatchListDataCache::GetMatchesList()->IsThereAnyPendingMatchToReply();
}

int VersusPendingMatchAvailableEvaluator::Evaluate(const Incentive& incentive) {
    return Answer(Evaluate() && !VersusPendingMatchAvailablePopup::ShownAtLeastOnce(), incentive);
}

int VersusSinglePlayerAvailableEvaluator::Evaluate(const Incentive& incentive) {
    const std::shared_ptr<VersusSinglePlayerData> stage = VersusSinglePlayerGUI::NextVersusSinglePlayer();
    // The stage is compared with the one last announced: after stage 3 was shown, 3 gives -1 while
    // an open, unplayed stage 4 qualifies. This method only reads lastStageAvailableShown, so
    // whatever shows the popup has to set it, or the same stage stays due.
    const bool stageOpenAndNew = stage != nullptr && stage->stageNumber != lastStageAvailableShown &&
                                 stage->ValidateRequirements() && stage->ValidateStageAvailable() &&
                                 stage->ValidateStageNotPlayed();
    return Answer(ConfigParams::Instance()->PlaysCount > 0 && stageOpenAndNew, incentive);
}

}  // namespace vallundo
