#pragma once

#include <string>
#include <vector>

#include "core/entity_types.h"
#include "engine/scene/component.h"
#include "run/missions/mission_in_game.h"
#include "run/run_types.h"
#include "shop/incentives/incentive.h"

namespace vallundo {

class AvatarFlags;
class DailyRewardMgr;

// The conditions of the priority incentives. Each answers the incentive's Priority when its condition holds, and -1
// in every other case, also when what it reads is not there.

/// While the adrenaline cap lies in minLevel..maxLevel.
class AdrenalineBonusCapEvaluator final : public PriorityEvaluator {
public:
    AdrenalineBonusCapEvaluator(int minLevel, int maxLevel) : minLevel(minLevel), maxLevel(maxLevel) {}
    int Evaluate(const Incentive& incentive) override;

private:
    int minLevel;
    int maxLevel;
};

/// After three deaths in a row below MIN_SCORE, from Normal up.
class ChangeDifficultyEvaluator final : public PriorityEvaluator {
public:
    static constexpr int MIN_SCORE = 5000;
    static constexpr int PLAYS = 3;
    static constexpr DifficultyType MIN_DIFFICULTY = DifficultyType::Normal;
    int Evaluate(const Incentive& incentive) override;
};

/// Never: the day's offer has a button of its own.
class DailyOfferEvaluator final : public PriorityEvaluator {
public:
    int Evaluate(const Incentive&) override { return -1; }
};

/// When the daily reward was paid at this visit of the menu.
class DailyRewardEvaluator final : public PriorityEvaluator {
public:
    explicit DailyRewardEvaluator(const DailyRewardMgr& manager) : manager(manager) {}
    int Evaluate(const Incentive& incentive) override;

private:
    const DailyRewardMgr& manager;  ///< Belongs to the menu's incentives, which outlive their evaluators.
};

/// While the dark tunnels are not bought, from level 5.
class DarkTunnelsEvaluator final : public PriorityEvaluator {
public:
    explicit DarkTunnelsEvaluator(int itemId = -1) : itemId(itemId) {}
    int Evaluate(const Incentive& incentive) override;

private:
    int itemId;
};

/// Online, after some sessions, while the cloud copy is not in use.
class EnableCloudEvaluator final : public PriorityEvaluator {
public:
    explicit EnableCloudEvaluator(int sessionsCount = 5) : SessionsCount(sessionsCount) {}
    int Evaluate(const Incentive& incentive) override;

private:
    int SessionsCount;
};

/// Never.
class FacebookLoginEvaluator final : public PriorityEvaluator {
public:
    int Evaluate(const Incentive&) override { return -1; }
};

/// Caught by the reaper with hardly a sprint, up to level 5.
class LeaveZaruviBehindEvaluator final : public PriorityEvaluator {
public:
    int Evaluate(const Incentive& incentive) override;

private:
    Ref<AvatarFlags> flags;  ///< Looked up until found.
};

/// Rich enough to buy something, until the hint was shown once.
class LotsOfSkulliesEvaluator final : public PriorityEvaluator {
public:
    explicit LotsOfSkulliesEvaluator(int count = 800, bool hardCash = false) : count(count), hardCash(hardCash) {}
    int Evaluate(const Incentive& incentive) override;

private:
    int count;
    bool hardCash;  ///< Counts bucks, not skullies.
};

/// A finished challenge waits for its result, for a signed-in player.
class MobFinishedEvaluator final : public PriorityEvaluator {
public:
    int Evaluate(const Incentive& incentive) override;
};

/// A new challenge is out, for a signed-in player online.
class NewMobAvailableEvaluator final : public PriorityEvaluator {
public:
    int Evaluate(const Incentive& incentive) override;
};

/// Earnings wait to be credited.
class PendingEarningsEvaluator final : public PriorityEvaluator {
public:
    int Evaluate(const Incentive& incentive) override;
};

/// Asks for a rating after some sessions, and again after RetryInDays.
class RateUsEvaluator final : public PriorityEvaluator {
public:
    explicit RateUsEvaluator(int sessionsCount = 5, int daysCount = 1, int retryInDays = 1)
        : SessionsCount(sessionsCount), DaysCount(daysCount), RetryInDays(retryInDays) {}
    int Evaluate(const Incentive& incentive) override;

private:
    int SessionsCount;
    int DaysCount;
    int RetryInDays;
};

/// While the count of a shop item lies in a range.
class ShopItemAmountEvaluator final : public PriorityEvaluator {
public:
    ShopItemAmountEvaluator(int shopItemId, int minAmount, int maxAmount)
        : shopItemId(shopItemId), minAmount(minAmount), maxAmount(maxAmount) {}
    int Evaluate(const Incentive& incentive) override;

private:
    int shopItemId;
    int minAmount;
    int maxAmount;
};

/// While the steps of a shop item lie in a range, and, with validateCanBuy, the next is affordable.
class ShopItemUpgradeLevelEvaluator final : public PriorityEvaluator {
public:
    ShopItemUpgradeLevelEvaluator(int shopItemId, int minLevel, int maxLevel, bool validateCanBuy)
        : shopItemId(shopItemId), minLevel(minLevel), maxLevel(maxLevel), validateCanBuy(validateCanBuy) {}
    int Evaluate(const Incentive& incentive) override;

private:
    int shopItemId;
    int minLevel;
    int maxLevel;
    bool validateCanBuy;
};

/// The mission evaluators' common part: an active in-run mission of the listed types and vehicle, while no new
/// missions were handed out in this session.
class ShopItemMissionEvaluator : public PriorityEvaluator {
public:
    int Evaluate(const Incentive& incentive) override;

protected:
    ShopItemMissionEvaluator(int shopItemId, int minimum, int maximum, std::vector<MissionType> missionTypes,
                             VehicleType vehicleType)
        : shopItemId(shopItemId),
          minimum(minimum),
          maximum(maximum),
          missionTypes(std::move(missionTypes)),
          vehicleType(vehicleType) {}
    /// The item's measure that the range bounds.
    virtual int Measure(const ItemInfo& item) const = 0;

private:
    bool HasMatchingMission() const;

    int shopItemId;
    int minimum;
    int maximum;
    std::vector<MissionType> missionTypes;  ///< Empty: any.
    VehicleType vehicleType;                ///< None: any.
};

/// By the item's count.
class ShopItemAmountMissionEvaluator final : public ShopItemMissionEvaluator {
public:
    ShopItemAmountMissionEvaluator(int shopItemId, int minAmount, int maxAmount, std::vector<MissionType> missionTypes,
                                   VehicleType vehicleType)
        : ShopItemMissionEvaluator(shopItemId, minAmount, maxAmount, std::move(missionTypes), vehicleType) {}

private:
    int Measure(const ItemInfo& item) const override;
};

/// By the item's steps.
class ShopItemUpgradeLevelMissionEvaluator final : public ShopItemMissionEvaluator {
public:
    ShopItemUpgradeLevelMissionEvaluator(int shopItemId, int minLevel, int maxLevel,
                                         std::vector<MissionType> missionTypes, VehicleType vehicleType)
        : ShopItemMissionEvaluator(shopItemId, minLevel, maxLevel, std::move(missionTypes), vehicleType) {}

private:
    int Measure(const ItemInfo& item) const override;
};

/// No sprint at all in the run, up to level 5.
class SprintIncentiveEvaluator final : public PriorityEvaluator {
public:
    int Evaluate(const Incentive& incentive) override;

private:
    Ref<AvatarFlags> flags;  ///< Looked up until found.
};

/// An unfinished shop mission with a tag.
class TagMissionEvaluator final : public PriorityEvaluator {
public:
    int Evaluate(const Incentive& incentive) override;
};

/// Never: no offer wall pays here.
class TapjoyRewardEvaluator final : public PriorityEvaluator {
public:
    int Evaluate(const Incentive&) override { return -1; }
};

/// A versus race waits for the player's answer, and its popup has not shown in this run of the program.
class VersusPendingMatchAvailableEvaluator final : public PriorityEvaluator {
public:
    /// Signed in to the social network, after a run, with a received race waiting for a reply.
    static bool Evaluate();
    int Evaluate(const Incentive& incentive) override;
};

/// The next single-player versus stage is open and new to the player.
class VersusSinglePlayerAvailableEvaluator final : public PriorityEvaluator {
public:
    /// The stage that the menu's popup announced last; -1 at the start of the program.
    static inline int lastStageAvailableShown = -1;
    int Evaluate(const Incentive& incentive) override;
};

}  // namespace vallundo
