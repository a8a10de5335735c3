#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json.h"

namespace vallundo {

class VersusMatchData;

using VersusMatchList = std::vector<std::shared_ptr<VersusMatchData>>;

/// The player's matches as the backend lists them: those he sent, those he received and those he has seen finished.
class VersusMatchListData {
public:
    static constexpr int DEFAULT_VERSION = -1;

    std::string PlayerId;           ///< The social id of the player the lists belong to.
    int Version = DEFAULT_VERSION;  ///< The backend's version of the lists.
    VersusMatchList SentMatches;
    VersusMatchList ReceivedMatches;
    VersusMatchList FinishedMatches;

    /// Null for a text that is no JSON object. A list key that is absent or no array is an empty list; an element
    /// that is no object is left out.
    static std::shared_ptr<VersusMatchListData> FromJson(std::string_view text);
    std::string ToJson() const;

    /// Received matches that may be raced but lack their description: the ids to ask for.
    std::vector<std::string> GetReceivedAndNotFinishedMatchesIdsWithoutDescription() const;
    /// Received matches that may be raced now.
    VersusMatchList GetReceivedAndNotFinishedMatchesWithDescription() const;
    bool IsThereAnyPendingMatchToReply() const;
    VersusMatchList GetReceivedAndFinishedMatches() const;
    /// Sent, then received, then finished.
    std::vector<std::string> GetMatchesIds() const;
    /// From all three lists.
    void RemoveMatchWithId(std::string_view matchId);

    /// Takes in the backend's lists: the receiver's progress of sent matches and the sender's fields of received
    /// ones come from it, the player's own fields stay, and finished matches leave the sent list.
    void Merge(const VersusMatchListData& newList);
    /// Local matches missing from `newMatches` go, new ones are appended, and those in both take the chosen halves.
    static void AddOrMergeMatches(VersusMatchList& localMatches, const VersusMatchList& newMatches, bool mergeSender,
                                  bool mergeReceiver);

    /// A received match that is still to be raced and has its description.
    static bool IsPendingWithDescription(const VersusMatchData& match);
    /// The same, still without its description.
    static bool NeedsDescription(const VersusMatchData& match);
};

}  // namespace vallundo
