/*
 * Holds one set of match lists for the process and applies changes to it. A changing method gets
 * the set through GetMatchesList, edits it in place and ends in SetMatchListInCache, which lets go
 * of it; a duplicate or unknown id that is logged returns before that step and so keeps it. The
 * time of the last refresh is separate state, moved only by the calls that mark the cache valid or
 * invalid and by the reset, so a change to the lists leaves it as it is.
 */
#include "challenges/versus_match_list_data_cache.h"

#include <algorithm>

#include "challenges/versus_match_data.h"
#include "core/stored_prefs_wrapper.h"
#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/base/time.h"
#include "engine/data/base64.h"

namespace vallundo {
namespace {

// Null until the first read and again after each drop, so read it through GetMatchesList, which
// fills it.
std::shared_ptr<VersusMatchListData> cachedMatchList;
float lastCacheUpdateTime = VersusMatchListDataCache::INVALID_TIME;  ///< Real time since start-up.

const StateReset RESET([] {
    cachedMatchList.reset();
    lastCacheUpdateTime = VersusMatchListDataCache::INVALID_TIME;
    // A public setting that other code can overwrite, so it goes back to its default together with
    // the private state.
    VersusMatchListDataCache::CacheValidTimeInMinutes = VersusMatchListDataCache::DEFAULT_CACHE_VALID_MINUTES;
});

/// The received match of that id, or null.
VersusMatchData* FindReceived(std::string_view matchId) {
    // The pointer handed back is borrowed from the held list, so callers write through it before
    // they call SetMatchListInCache.
    const VersusMatchList& received = VersusMatchListDataCache::GetMatchesList()->ReceivedMatches;
    const auto match = std::ranges::find_if(received, [matchId](const std::shared_ptr<VersusMatchData>& candidate) {
        return candidate->MatchId == matchId;
    });
    return match != received.end() ? match->get() : nullptr;
}

void RemoveWithId(VersusMatchList& matches, std::string_view matchId) {
    std::erase_if(matches, [matchId](const std::shared_ptr<VersusMatchData>& candidate) {
        return candidate->MatchId == matchId;
    });
}

}  // namespace

const std::shared_ptr<VersusMatchListData>& VersusMatchListDataCache::GetMatchesList() {
    if (cachedMatchList == nullptr) {
        cachedMatchList = std::make_shared<VersusMatchListData>();
    }
    return cachedMatchList;
}

// Callers pass a reference to cachedMatchList itself, which the reset empties, so reading the
// argument afterwards would find null.
void VersusMatchListDataCache::SetMatchListInCache(const std::shared_ptr<VersusMatchListData>&) {
    cachedMatchList.reset();
}

void VersusMatchListDataCache::UpdateMatches(const VersusMatchListData& newList) {
    GetMatchesList()->Merge(newList);
    SetMatchListInCache(GetMatchesList());
}

void VersusMatchListDataCache::AddSentMatch(const std::shared_ptr<VersusMatchData>& match) {
    // Refers into the held list, so it must not be used after the drop at the end.
    VersusMatchList& sent = GetMatchesList()->SentMatches;
    const bool duplicate = std::ranges::any_of(sent, [&match](const std::shared_ptr<VersusMatchData>& candidate) {
        return candidate->MatchId == match->MatchId;
    });
    if (duplicate) {
        Log::Error("AddSentMatch(): Duplicated match id!!!!");
        return;
    }
    sent.push_back(match);
    SetMatchListInCache(GetMatchesList());
}

void VersusMatchListDataCache::RemoveReceivedMatch(const VersusMatchData& match) {
    RemoveWithId(GetMatchesList()->ReceivedMatches, match.MatchId);
    SetMatchListInCache(GetMatchesList());
}

void VersusMatchListDataCache::RemoveFinishedMatch(const VersusMatchData& match) {
    RemoveWithId(GetMatchesList()->FinishedMatches, match.MatchId);
    SetMatchListInCache(GetMatchesList());
}

void VersusMatchListDataCache::UpdateReceivedMatchReceiverRetries(std::string_view matchId, int retries) {
    VersusMatchData* match = FindReceived(matchId);
    if (match == nullptr) {
        Log::Error("UpdateReceivedMatchReceiverRetries(): Match id not found: {}", matchId);
        return;
    }
    match->ReceiverRetries = retries;
    SetMatchListInCache(GetMatchesList());
}

void VersusMatchListDataCache::UpdateReceivedMatchReceiverEndTime(std::string_view matchId, int timeMs) {
    VersusMatchData* match = FindReceived(matchId);
    if (match == nullptr) {
        Log::Error("UpdateReceivedMatchReceiverEndTime(): Match id not found: {}", matchId);
        return;
    }
    match->ReceiverEndTimeMs = timeMs;
    SetMatchListInCache(GetMatchesList());
}

void VersusMatchListDataCache::UpdateReceivedMatchDescription(std::string_view matchId, std::string_view description) {
    VersusMatchData* match = FindReceived(matchId);
    const Result<Bytes> bytes = DecodeBase64(description);
    if (match != nullptr && bytes) {
        const Result<Json> json = Json::Parse(StringUtil::ASCIIGetString(*bytes));
        if (json && json->IsObject()) {
            match->DeserializeDescriptionFromJson(*json);
        }
    }
    // Reached on every path, so an unknown id or an unreadable description drops the held list
    // too, without a log line.
    SetMatchListInCache(GetMatchesList());
}

void VersusMatchListDataCache::ResetCache() {
    cachedMatchList.reset();
    StoredPrefsWrapper::DeleteKey(MATCHES_LIST_KEY);
    SetCacheInvalid();
}

void VersusMatchListDataCache::SetCacheValid() {
    lastCacheUpdateTime = Time::RealTime();
}

void VersusMatchListDataCache::SetCacheInvalid() {
    lastCacheUpdateTime = INVALID_TIME;
}

bool VersusMatchListDataCache::IsCacheValid() {
    // With the default of 5 minutes, a refresh at 100 s counts until just before 400 s.
    // INVALID_TIME gives -999999 + 300 = -999699, which lies before any time since start-up, so
    // the answer is false.
    return Time::RealTime() < lastCacheUpdateTime + static_cast<float>(CacheValidTimeInMinutes) * 60.0f;
}

}  // namespace vallundo
