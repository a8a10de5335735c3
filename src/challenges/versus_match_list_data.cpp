/*
 * Holds a player's sent, received and finished matches, reads and writes them as JSON, and sorts
 * out which received ones can still be raced. Merging brings in a newer set of lists: it decides
 * which matches exist, while records already held are kept and updated in place. That keeps
 * descriptions fetched earlier when the newer list comes without them. The entries are shared
 * pointers that the methods dereference without a test, so the lists must not contain null.
 */
#include "challenges/versus_match_list_data.h"

#include <algorithm>

#include "challenges/versus_match_data.h"
#include "core/text/json_table_utils.h"

namespace vallundo {
namespace {

// A missing key gives an empty list, and items that are no objects are skipped: an array of
// object, 5, object yields two matches.
VersusMatchList ReadMatches(const Json& object, std::string_view key) {
    VersusMatchList matches;
    const Json::Array* items = JsonTableUtils::GetArrayList(object, key);
    if (items == nullptr) {
        return matches;
    }
    for (const Json& item : *items) {
        if (item.IsObject()) {
            matches.push_back(std::make_shared<VersusMatchData>(item));
        }
    }
    return matches;
}

Json WriteMatches(const VersusMatchList& matches) {
    Json::Array items;
    for (const std::shared_ptr<VersusMatchData>& match : matches) {
        items.push_back(match->ToJson());
    }
    return Json(std::move(items));
}

/// Attempts left and not yet beaten: the receiver may still race it, unless it has expired or is not valid.
bool IsOpenToReceiver(const VersusMatchData& match) {
    // A receiver time of 0 is no result, and a tie is not a win: with 42000 on both sides and
    // retries of 3 against 1, two attempts are left and the match stays open.
    const bool beaten = match.ReceiverEndTimeMs >= 1 && match.ReceiverEndTimeMs < match.SenderEndTimeMs;
    return match.GetReceiverRetriesLeft() >= 1 && !beaten && !match.Expired() && match.IsValid();
}

void RemoveWithId(VersusMatchList& matches, std::string_view matchId) {
    // Compares ids exactly, case included, and removes every entry with that id; without one the
    // list stays as it is.
    std::erase_if(matches,
                  [matchId](const std::shared_ptr<VersusMatchData>& match) { return match->MatchId == matchId; });
}

}  // namespace

std::shared_ptr<VersusMatchListData> VersusMatchListData::FromJson(std::string_view text) {
    const Result<Json> json = Json::Parse(text);
    // Null is kept for text that is no JSON object. An object without any of the keys still gives
    // a list, with empty matches and DEFAULT_VERSION.
    if (!json || !json->IsObject()) {
        return nullptr;
    }
    auto list = std::make_shared<VersusMatchListData>();
    list->PlayerId = JsonTableUtils::GetString(*json, "PlayerId");
    list->Version = JsonTableUtils::GetInt32(*json, "Version", DEFAULT_VERSION);
    list->SentMatches = ReadMatches(*json, "SentMatches");
    list->ReceivedMatches = ReadMatches(*json, "ReceivedMatches");
    list->FinishedMatches = ReadMatches(*json, "FinishedMatches");
    return list;
}

std::string VersusMatchListData::ToJson() const {
    Json object{Json::Object{}};
    object.Set("PlayerId", PlayerId);
    // Written as a JSON number, unlike the numbers inside each match, which
    // VersusMatchData::ToJson writes as text.
    object.Set("Version", Json(std::int64_t{Version}));
    object.Set("SentMatches", WriteMatches(SentMatches));
    object.Set("ReceivedMatches", WriteMatches(ReceivedMatches));
    object.Set("FinishedMatches", WriteMatches(FinishedMatches));
    return object.ToText();
}

bool VersusMatchListData::IsPendingWithDescription(const VersusMatchData& match) {
    // Together with NeedsDescription this splits the open matches in two: an open match fits
    // exactly one of them, and a match that is not open fits neither.
    return IsOpenToReceiver(match) && match.HasDescription();
}

bool VersusMatchListData::NeedsDescription(const VersusMatchData& match) {
    return IsOpenToReceiver(match) && !match.HasDescription();
}

std::vector<std::string> VersusMatchListData::GetReceivedAndNotFinishedMatchesIdsWithoutDescription() const {
    std::vector<std::string> ids;
    for (const std::shared_ptr<VersusMatchData>& match : ReceivedMatches) {
        if (NeedsDescription(*match)) {
            ids.push_back(match->MatchId);
        }
    }
    return ids;
}

VersusMatchList VersusMatchListData::GetReceivedAndNotFinishedMatchesWithDescription() const {
    VersusMatchList pending;
    for (const std::shared_ptr<VersusMatchData>& match : ReceivedMatches) {
        if (IsPendingWithDescription(*match)) {
            // The pointer is shared, so a change made through the result also changes the match in
            // this list.
            pending.push_back(match);
        }
    }
    return pending;
}

bool VersusMatchListData::IsThereAnyPendingMatchToReply() const {
    return std::ranges::any_of(ReceivedMatches, [](const std::shared_ptr<VersusMatchData>& match) {
        return IsPendingWithDescription(*match);
    });
}

VersusMatchList VersusMatchListData::GetReceivedAndFinishedMatches() const {
    VersusMatchList finished;
    for (const std::shared_ptr<VersusMatchData>& match : ReceivedMatches) {
        // Looks at retries and times only. An expired match with attempts left and no winning time
        // is therefore neither finished nor pending.
        if (match->IsFinished()) {
            finished.push_back(match);
        }
    }
    return finished;
}

std::vector<std::string> VersusMatchListData::GetMatchesIds() const {
    std::vector<std::string> ids;
    // The ids come in the order sent, received, finished; an id that is in two lists appears
    // twice.
    for (const VersusMatchList* matches : {&SentMatches, &ReceivedMatches, &FinishedMatches}) {
        for (const std::shared_ptr<VersusMatchData>& match : *matches) {
            ids.push_back(match->MatchId);
        }
    }
    return ids;
}

void VersusMatchListData::RemoveMatchWithId(std::string_view matchId) {
    RemoveWithId(SentMatches, matchId);
    RemoveWithId(ReceivedMatches, matchId);
    RemoveWithId(FinishedMatches, matchId);
}

void VersusMatchListData::Merge(const VersusMatchListData& newList) {
    PlayerId = newList.PlayerId;
    Version = newList.Version;
    // Of a sent match only the receiver's side is taken over, and of a received match only the
    // sender's. Finished matches that are already held keep their values; the call just adds and
    // removes entries.
    AddOrMergeMatches(SentMatches, newList.SentMatches, false, true);
    AddOrMergeMatches(ReceivedMatches, newList.ReceivedMatches, true, false);
    AddOrMergeMatches(FinishedMatches, newList.FinishedMatches, false, false);
    // Runs after the finished list has been merged, since it needs the new ids: a sent match that
    // has since finished must not stay in both lists.
    for (const std::shared_ptr<VersusMatchData>& finished : FinishedMatches) {
        RemoveWithId(SentMatches, finished->MatchId);
    }
}

void VersusMatchListData::AddOrMergeMatches(VersusMatchList& localMatches, const VersusMatchList& newMatches,
                                            bool mergeSender, bool mergeReceiver) {
    // Drops local matches the new list no longer names, so an empty new list clears everything.
    // With local A, B and new B, C, A goes, B is updated in place and C is appended.
    std::erase_if(localMatches, [&newMatches](const std::shared_ptr<VersusMatchData>& local) {
        return std::ranges::none_of(newMatches, [&local](const std::shared_ptr<VersusMatchData>& fresh) {
            return fresh->MatchId == local->MatchId;
        });
    });
    for (const std::shared_ptr<VersusMatchData>& fresh : newMatches) {
        const auto local = std::ranges::find_if(localMatches, [&fresh](const std::shared_ptr<VersusMatchData>& match) {
            return match->MatchId == fresh->MatchId;
        });
        if (local == localMatches.end()) {
            localMatches.push_back(fresh);
            continue;
        }
        // Changes the held object itself, so anyone else holding the pointer sees the new values.
        VersusMatchData& kept = **local;
        if (mergeSender) {
            kept.VersusId = fresh->VersusId;
            kept.SenderId = fresh->SenderId;
            kept.SenderEndTimeMs = fresh->SenderEndTimeMs;
            kept.SenderRetries = fresh->SenderRetries;
            // A new record without a full description leaves the local one alone; otherwise a
            // fetched run would be lost and NeedsDescription would ask for it again. Seed, look
            // and path move together, as they describe the same run.
            if (fresh->HasDescription()) {
                kept.SenderDescriptionBase64 = fresh->SenderDescriptionBase64;
                kept.SenderPathBase64 = fresh->SenderPathBase64;
                kept.Seed = fresh->Seed;
            }
        }
        if (mergeReceiver) {
            kept.ReceiverId = fresh->ReceiverId;
            kept.ReceiverEndTimeMs = fresh->ReceiverEndTimeMs;
            kept.ReceiverRetries = fresh->ReceiverRetries;
        }
    }
}

}  // namespace vallundo
