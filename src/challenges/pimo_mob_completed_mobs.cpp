/*
 * Remembers the challenges the player has won and gets their prizes confirmed by the backend. Won
 * challenges live in the save game; the one validated prize and the last known challenge live in
 * the stored preferences. CheckFinishedMobsAgainstServer picks an ended challenge and sends a
 * claim, and OnClaimPrizeRes then stores the prize, drops the challenge or sets a time to ask
 * again. The three variables below tie these two steps together. A validated prize blocks further
 * claims for as long as its challenge still counts as completed.
 */
#include "challenges/pimo_mob_completed_mobs.h"

#include <algorithm>
#include <limits>

#include "challenges/pimo_mob_manager.h"
#include "core/save/game_data.h"
#include "core/save/player_account.h"
#include "core/text/json_table_utils.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/base/time.h"
#include "engine/platform/stored_prefs.h"
#include "online/commands/startup_commands.h"
#include "online/startup_info_manager.h"

namespace vallundo {
namespace {

// Measured on Time::RealTime. Zero means that nothing has to be waited for, and the check tests
// for it separately.
float nextValidationTime = 0.0f;
bool validationQueryInProgress = false;
// The challenge whose claim is under way. The backend's answer carries no id, so this is the only
// link between an answer and its challenge.
std::optional<PimoMobCompletedData> validationMob;

const StateReset RESET([] {
    nextValidationTime = 0.0f;
    validationQueryInProgress = false;
    validationMob.reset();
});

// Clamped because end dates are ints: a plain cast of a time past 2147483647 could come out
// negative, and then no challenge would count as ended.
int NowSeconds() {
    return static_cast<int>(std::clamp<std::int64_t>((DateTime::UtcNow() - DateTime::Epoch()).WholeSeconds(), 0,
                                                     std::numeric_limits<int>::max()));
}

/// The validated record's fields, when the stored text decodes to an object that has all four.
std::optional<Json> ReadValidatedRecord() {
    // Having no stored text is the ordinary case of no waiting prize, so it returns without an
    // error line, unlike the damaged records below.
    const std::string stored = StoredPrefs::GetString(PimoMobCompletedMobs::LAST_VALIDATED_KEY);
    if (stored.empty()) {
        return std::nullopt;
    }
    const Result<Json> parsed = Json::Parse(StartupInfoManager::Descramble(stored));
    if (!parsed || !parsed->IsObject()) {
        Log::Error("PimoMobCompletedMobs. The validated challenge cannot be read.");
        return std::nullopt;
    }
    for (std::string_view key : {"id", "rewardType", "rewardItemId", "rewardItemCount"}) {
        if (parsed->Find(key) == nullptr) {
            Log::Error("PimoMobCompletedMobs. The validated challenge has no \"{}\".", key);
            return std::nullopt;
        }
    }
    const Json& record = *parsed;
    // IsNumber does not promise that the value fits an int. The caller converts with ToInt32 and
    // treats a failed conversion as no record.
    if (!record["id"].IsNumber() || !record["rewardType"].IsNumber() || !record["rewardItemCount"].IsNumber() ||
        !record["rewardItemId"].IsString()) {
        Log::Error("PimoMobCompletedMobs. The validated challenge holds a value of the wrong kind.");
        return std::nullopt;
    }
    return record;
}

}  // namespace

PimoMobClaimPrize::PimoMobClaimPrize(const Json& json)
    : ChallengeIsValid(JsonTableUtils::GetBool(json, "validChallengeId")),
      ChallengeIsFinished(JsonTableUtils::GetBool(json, "challengeIsFinished")),
      CanClaimPrize(JsonTableUtils::GetBool(json, "canClaimPrize")),
      RewardType(static_cast<PimoMobRewardType>(JsonTableUtils::GetInt32(json, "rewardType", -1))),
      RewardItemId(JsonTableUtils::GetString(json, "rewardItemId")),
      RewardItemCount(JsonTableUtils::GetInt32(json, "rewardItemCount")) {}

std::vector<PimoMobCompletedData> PimoMobCompletedMobs::GetCompletedMobs() {
    std::vector<PimoMobCompletedData> mobs;
    for (const CompletedMob& entry : PlayerAccount::GameData()->CompletedMobs) {
        if (!entry.removed) {
            // Removed entries were skipped above, so the flag is false for what is returned.
            mobs.push_back({entry.id, entry.end, false});
        }
    }
    return mobs;
}

// Adds or updates by id and leaves entries that are not in the list untouched. Leaving a challenge
// out therefore does not delete it; it has to be passed with Removed set, as RemoveCompletedMob
// does.
void PimoMobCompletedMobs::SaveCompletedMobs(const std::vector<PimoMobCompletedData>& mobs) {
    GameData& data = *PlayerAccount::GameData();
    for (const PimoMobCompletedData& mob : mobs) {
        data.AddOrUpdateCompletedMob(mob.ChallengeId, mob.EndDate, mob.Removed);
    }
    data.Save();
}

void PimoMobCompletedMobs::AddCompletedMob(const PimoMobData& challenge) {
    AddCompletedMob(PimoMobCompletedData{challenge.ChallengeId, challenge.EndDate(), false});
}

void PimoMobCompletedMobs::AddCompletedMob(const PimoMobCompletedData& mob) {
    std::vector<PimoMobCompletedData> mobs = GetCompletedMobs();
    // A known challenge keeps its stored end date and nothing is saved. This is why
    // UpdateExistingCompletedMob has to remove the entry before it adds the new one.
    if (std::ranges::any_of(mobs,
                            [&](const PimoMobCompletedData& known) { return known.ChallengeId == mob.ChallengeId; })) {
        return;
    }
    mobs.push_back(mob);
    SaveCompletedMobs(mobs);
}

bool PimoMobCompletedMobs::IsCompletedMob(int challengeId) {
    const std::vector<PimoMobCompletedData> mobs = GetCompletedMobs();
    return std::ranges::any_of(mobs, [&](const PimoMobCompletedData& mob) { return mob.ChallengeId == challengeId; });
}

void PimoMobCompletedMobs::RemoveCompletedMob(int challengeId) {
    std::vector<PimoMobCompletedData> mobs = GetCompletedMobs();
    for (PimoMobCompletedData& mob : mobs) {
        if (mob.ChallengeId == challengeId) {
            mob.Removed = true;
        }
    }
    // The validated prize belongs to the challenge being removed, so its record goes too. Left in
    // place, it would offer the old reward again if the same id were added later.
    if (GetLastFinishedValidatedMobId() == challengeId) {
        ClearLastFinishedValidatedMobId();
    }
    SaveCompletedMobs(mobs);
}

void PimoMobCompletedMobs::UpdateExistingCompletedMob(const PimoMobData& challenge) {
    if (!IsCompletedMob(challenge.ChallengeId)) {
        return;
    }
    RemoveCompletedMob(challenge.ChallengeId);
    // A removed entry is no longer seen, so this adds it again with the new end.
    AddCompletedMob(challenge);
}

std::optional<PimoMobCompletedData> PimoMobCompletedMobs::GetNextFinishedAndCompletedMob() {
    const int now = NowSeconds();
    for (const PimoMobCompletedData& mob : GetCompletedMobs()) {
        // Strictly less: a challenge that ends at second 1000 is picked from second 1001 on. The
        // first match in the save game's order wins, not the one that ended earliest.
        if (mob.EndDate < now) {
            return mob;
        }
    }
    return std::nullopt;
}

void PimoMobCompletedMobs::SetLastFinishedValidatedMobId(int challengeId, PimoMobRewardType rewardType,
                                                         const std::string& rewardItemId, int rewardItemCount) {
    Json record = Json::Object();
    record.Set("id", challengeId);
    record.Set("rewardType", static_cast<int>(rewardType));
    record.Set("rewardItemId", rewardItemId);
    record.Set("rewardItemCount", rewardItemCount);
    StoredPrefs::SetString(LAST_VALIDATED_KEY, StartupInfoManager::Scramble(record.ToText()));
    StoredPrefs::Save();
}

int PimoMobCompletedMobs::GetLastFinishedValidatedMobId(PimoMobRewardData& reward) {
    const std::optional<Json> record = ReadValidatedRecord();
    const std::optional<int> id = record ? JsonTableUtils::ToInt32((*record)["id"]) : std::nullopt;
    const std::optional<int> type = record ? JsonTableUtils::ToInt32((*record)["rewardType"]) : std::nullopt;
    const std::optional<int> count = record ? JsonTableUtils::ToInt32((*record)["rewardItemCount"]) : std::nullopt;
    // The reward is written only after all three numbers have converted, so a caller that gets -1
    // finds its reward unchanged.
    if (!id || !type || !count) {
        return -1;
    }
    reward.RewardType = static_cast<PimoMobRewardType>(*type);
    reward.RewardItemId = (*record)["rewardItemId"].AsString();
    reward.RewardItemCount = *count;
    return *id;
}

int PimoMobCompletedMobs::GetLastFinishedValidatedMobId() {
    PimoMobRewardData ignored;
    return GetLastFinishedValidatedMobId(ignored);
}

void PimoMobCompletedMobs::ClearLastFinishedValidatedMobId() {
    StoredPrefs::SetString(LAST_VALIDATED_KEY, "");
    StoredPrefs::Save();
}

int PimoMobCompletedMobs::GetNextFinishedAndCompletedAndValidatedMob(PimoMobRewardData& reward) {
    // Read into a local first, so the caller's reward stays as it was when the record's challenge
    // is no longer completed.
    PimoMobRewardData stored;
    const int id = GetLastFinishedValidatedMobId(stored);
    if (id < 0 || !IsCompletedMob(id)) {
        return -1;
    }
    reward = stored;
    return id;
}

void PimoMobCompletedMobs::SetLastKnownMobId(int challengeId) {
    // Spares a write and a save of the preferences when the id has not changed.
    if (GetLastKnownMobId() == challengeId) {
        return;
    }
    StoredPrefs::SetInt(LAST_KNOWN_MOB_KEY, challengeId);
    StoredPrefs::Save();
}

int PimoMobCompletedMobs::GetLastKnownMobId() {
    return StoredPrefs::GetInt(LAST_KNOWN_MOB_KEY, -1);
}

float PimoMobCompletedMobs::NextValidationTime() {
    return nextValidationTime;
}

bool PimoMobCompletedMobs::ValidationQueryInProgress() {
    return validationQueryInProgress;
}

void PimoMobCompletedMobs::CheckFinishedMobsAgainstServer() {
    if (validationQueryInProgress) {
        return;
    }
    const float now = Time::RealTime();
    if (nextValidationTime != 0.0f && now <= nextValidationTime) {
        return;
    }
    // Returns without setting a time, so the next call tries again at once.
    if (CmdGetToken::IsWaiting() || PimoMobManager::IsWaiting()) {
        return;
    }
    const int validated = GetLastFinishedValidatedMobId();
    if (validated >= 0) {
        if (IsCompletedMob(validated)) {
            // The prize waits to be handed out.
            nextValidationTime = now + VALIDATED_LOOK_AGAIN_SECONDS;
            return;
        }
        // The record's challenge is no longer completed, so nobody can collect this prize. Left in
        // place, it would be found again on each check and hold back every further claim.
        ClearLastFinishedValidatedMobId();
    }
    const std::optional<PimoMobCompletedData> next = GetNextFinishedAndCompletedMob();
    if (!next) {
        return;
    }
    nextValidationTime = 0.0f;
    // The state is set before the claim is sent. Set afterwards, it would overwrite what
    // OnClaimPrizeRes leaves behind if the answer came during the call itself.
    validationQueryInProgress = true;
    validationMob = next;
    PimoMobManager::ClaimPrize(next->ChallengeId, &OnClaimPrizeRes);
}

void PimoMobCompletedMobs::OnClaimPrizeRes(bool result, std::shared_ptr<PimoMobClaimPrize> claim) {
    validationQueryInProgress = false;
    const float now = Time::RealTime();
    // A state reset during the claim empties validationMob. The id is then -1 and the late answer
    // changes no challenge; it only sets the retry time.
    const int claimedId = validationMob ? validationMob->ChallengeId : -1;
    if (!result || claim == nullptr || claimedId < 0) {
        // At a real time of 100 the next claim may start after 160.
        nextValidationTime = now + MIN_SECONDS_BETWEEN_QUERY_ERRORS;
    } else if (!claim->ChallengeIsValid) {
        RemoveCompletedMob(claimedId);
        nextValidationTime = 0.0f;
    } else if (claim->ChallengeIsFinished) {
        if (claim->CanClaimPrize) {
            // The challenge stays completed, because GetNextFinishedAndCompletedAndValidatedMob
            // offers the prize only while it is. The wait is still zero from the check, so the
            // next check finds this record and sets its own short wait.
            SetLastFinishedValidatedMobId(claimedId, claim->RewardType, claim->RewardItemId, claim->RewardItemCount);
        } else {
            // A refused prize will not be asked for again. With the entry gone, the next check can
            // move on to another ended challenge.
            RemoveCompletedMob(claimedId);
            nextValidationTime = 0.0f;
        }
    } else {
        // The local clock says that the challenge has ended but the backend disagrees, so the wait
        // is longer: from 100 to 400.
        nextValidationTime = now + MIN_SECONDS_BETWEEN_NON_FINISHED_VALIDATIONS;
    }
    validationMob.reset();
}

}  // namespace vallundo
