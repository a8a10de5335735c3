#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "challenges/pimo_mob_data.h"

namespace vallundo {

/// A challenge that the player won, until its prize is handed out or refused.
struct PimoMobCompletedData {
    int ChallengeId = 0;
    int EndDate = 0;  ///< Seconds since 1970, UTC.
    bool Removed = false;
};

/// What a validated prize pays.
struct PimoMobRewardData {
    PimoMobRewardType RewardType = PimoMobRewardType::NONE;
    std::string RewardItemId;
    int RewardItemCount = 0;
};

/// The backend's answer to a prize claim.
class PimoMobClaimPrize {
public:
    bool ChallengeIsValid = false;
    bool ChallengeIsFinished = false;
    bool CanClaimPrize = false;
    PimoMobRewardType RewardType = PimoMobRewardType::NONE;
    std::string RewardItemId;
    int RewardItemCount = 0;

    PimoMobClaimPrize() = default;
    explicit PimoMobClaimPrize(const Json& json);
};

/// The player's won challenges, kept in the save game, and the claiming of their prizes once they have ended: one
/// claim at a time, and at most one validated prize waiting to be handed out.
class PimoMobCompletedMobs {
public:
    static constexpr std::string_view LAST_KNOWN_MOB_KEY = "LastKnownMobId";
    static constexpr std::string_view LAST_VALIDATED_KEY = "LastFinishedValidatedMobData";
    static constexpr float MIN_SECONDS_BETWEEN_QUERY_ERRORS = 60.0f;
    static constexpr float MIN_SECONDS_BETWEEN_NON_FINISHED_VALIDATIONS = 300.0f;
    static constexpr float VALIDATED_LOOK_AGAIN_SECONDS = 5.0f;

    /// The entries that are not removed, in the save game's order.
    static std::vector<PimoMobCompletedData> GetCompletedMobs();
    static void SaveCompletedMobs(const std::vector<PimoMobCompletedData>& mobs);
    static void AddCompletedMob(const PimoMobData& challenge);
    static void AddCompletedMob(const PimoMobCompletedData& mob);
    static bool IsCompletedMob(int challengeId);
    static void RemoveCompletedMob(int challengeId);
    static void UpdateExistingCompletedMob(const PimoMobData& challenge);
    /// The first completed challenge that has ended.
    static std::optional<PimoMobCompletedData> GetNextFinishedAndCompletedMob();

    static void SetLastFinishedValidatedMobId(int challengeId, PimoMobRewardType rewardType,
                                              const std::string& rewardItemId, int rewardItemCount);
    /// -1 without a readable record.
    static int GetLastFinishedValidatedMobId(PimoMobRewardData& reward);
    static int GetLastFinishedValidatedMobId();
    static void ClearLastFinishedValidatedMobId();
    /// The validated challenge while it is still completed, with its reward; else -1.
    static int GetNextFinishedAndCompletedAndValidatedMob(PimoMobRewardData& reward);

    static void SetLastKnownMobId(int challengeId);
    static int GetLastKnownMobId();

    /// One step of the claims; cheap enough for every frame.
    static void CheckFinishedMobsAgainstServer();
    /// Seconds of real time since start-up before the next claim may start; 0 for none.
    static float NextValidationTime();
    static bool ValidationQueryInProgress();

private:
    static void OnClaimPrizeRes(bool result, std::shared_ptr<PimoMobClaimPrize> claim);
};

}  // namespace vallundo
