#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "challenges/versus_match_list_data.h"

namespace vallundo {

/// The player's match lists for the whole process, and every change that commands and the referee make to them.
///
/// Each change drops the held list, so the next read starts from a new empty one: the lists live from one backend
/// answer to the next change. Nothing is stored on disk; the key of an old stored copy is only deleted.
class VersusMatchListDataCache {
public:
    static constexpr std::string_view MATCHES_LIST_KEY = "VersusMatchListData";
    static constexpr float INVALID_TIME = -999999.0f;
    static constexpr int DEFAULT_CACHE_VALID_MINUTES = 5;

    /// The held list, made empty first when none is held. Never null.
    static const std::shared_ptr<VersusMatchListData>& GetMatchesList();
    static const std::shared_ptr<VersusMatchListData>& GetMatchListFromCache() { return GetMatchesList(); }
    /// Drops the held list; the argument is not read.
    static void SetMatchListInCache(const std::shared_ptr<VersusMatchListData>& list);
    /// Merges the backend's lists into the held one.
    static void UpdateMatches(const VersusMatchListData& newList);

    /// A duplicate id is an error and changes nothing.
    static void AddSentMatch(const std::shared_ptr<VersusMatchData>& match);
    static void RemoveReceivedMatch(const VersusMatchData& match);
    static void RemoveFinishedMatch(const VersusMatchData& match);
    /// A match that is not among the received ones is an error and changes nothing.
    static void UpdateReceivedMatchReceiverRetries(std::string_view matchId, int retries);
    static void UpdateReceivedMatchReceiverEndTime(std::string_view matchId, int timeMs);
    /// `description` as the backend sends it: base64 of a JSON object. Anything else leaves the match as it was.
    static void UpdateReceivedMatchDescription(std::string_view matchId, std::string_view description);

    /// Drops the list, deletes the stored key and marks the cache stale.
    static void ResetCache();
    static void SetCacheValid();
    static void SetCacheInvalid();
    /// Fresh for CacheValidTimeInMinutes of real time after the last answer.
    static bool IsCacheValid();
    /// How long a refresh counts as fresh: 5, or the interval for match queries of a start-up answer that came with
    /// the player's game data.
    static inline int CacheValidTimeInMinutes = DEFAULT_CACHE_VALID_MINUTES;
};

}  // namespace vallundo
