/*
 * Keeps the backend's latest answers in three process-wide stores: single challenges, statuses and
 * the whole list. Callers reach them through static methods that forward to the objects here. A
 * getter answers null once its answer is too old, and the next update stores a new one stamped
 * with the current time. A state reset puts all three back to empty.
 */
#include "challenges/pimo_mob_caches.h"

#include "core/text/json_table_utils.h"
#include "engine/base/state_reset.h"

namespace vallundo {
namespace {

PimoMobCacheOf<PimoMobData> dataCache(PimoMobDataCache::EXPIRATION_TIME_SECS);
PimoMobCacheOf<PimoMobStatus> statusCache(PimoMobStatusCache::EXPIRATION_TIME_SECS);

struct ListCache {
    // The earliest date makes the list stale from the start, so GetChallengeList answers null
    // until the first update, not this empty list.
    DateTime stamp = DateTime::Min();
    std::shared_ptr<PimoMobDataList> list = std::make_shared<PimoMobDataList>();
};
ListCache listCache;

const StateReset RESET([] {
    dataCache.Invalidate();
    statusCache.Invalidate();
    listCache = ListCache();
});

}  // namespace

// A state that cannot be read becomes CLOSED here, while a default-constructed status is OPEN, so
// a broken answer does not pass for an open challenge.
PimoMobStatus::PimoMobStatus(const Json& json)
    : ChallengeId(JsonTableUtils::GetInt32(json, "ChallengeId")),
      QualifObjective(JsonTableUtils::GetInt32(json, "QualifObjective")),
      QualifCurrent(JsonTableUtils::GetInt32(json, "QualifCurrent")),
      StartDate(JsonTableUtils::GetInt32(json, "StartDate")),
      ChallengeDurationInDays(JsonTableUtils::GetInt32(json, "ChallengeDurationInDays")),
      State(static_cast<PimoMobChallengeState>(
          JsonTableUtils::GetInt32(json, "State", static_cast<int>(PimoMobChallengeState::CLOSED)))) {}

std::shared_ptr<PimoMobData> PimoMobDataCache::GetChallenge(int challengeId) {
    return dataCache.Get(challengeId);
}

void PimoMobDataCache::UpdateChallenge(int challengeId, std::shared_ptr<PimoMobData> record) {
    dataCache.Update(challengeId, std::move(record));
}

void PimoMobDataCache::Invalidate() {
    dataCache.Invalidate();
}

std::shared_ptr<PimoMobStatus> PimoMobStatusCache::GetChallengeStatus(int challengeId) {
    return statusCache.Get(challengeId);
}

void PimoMobStatusCache::UpdateStatus(int challengeId, std::shared_ptr<PimoMobStatus> status) {
    statusCache.Update(challengeId, std::move(status));
}

void PimoMobStatusCache::Invalidate() {
    statusCache.Invalidate();
}

std::shared_ptr<PimoMobDataList> PimoMobChallengeListCache::GetChallengeList() {
    const bool fresh = (DateTime::Now() - listCache.stamp).TotalSeconds() < EXPIRATION_TIME_SECS;
    return fresh ? listCache.list : nullptr;
}

void PimoMobChallengeListCache::UpdateChallengeList(PimoMobDataList list) {
    listCache.list = std::make_shared<PimoMobDataList>(std::move(list));
    listCache.stamp = DateTime::Now();
}

void PimoMobChallengeListCache::Invalidate() {
    listCache.list->clear();
}

}  // namespace vallundo
