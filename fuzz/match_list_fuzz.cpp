// A friend-match list as the backend answers it, merged into the one the player holds, and a description answer.
#include "challenges/versus_match_data.h"
#include "challenges/versus_match_list_data.h"
#include "challenges/versus_match_list_data_cache.h"
#include "engine/base/bytes.h"
#include "engine/base/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vallundo::Log::SetPrintedLevel(vallundo::LogLevel::Error);
    const std::string_view text = vallundo::AsText(vallundo::ByteView(data, size));
    const std::shared_ptr<vallundo::VersusMatchListData> list = vallundo::VersusMatchListData::FromJson(text);
    // Text that gives no list ends the run here, as an ordinary outcome.
    if (list == nullptr) {
        return 0;
    }
    vallundo::VersusMatchListData held;
    held.Merge(*list);
    // The second merge meets matches that are already held, which takes the path for duplicates.
    held.Merge(*list);
    (void)held.GetReceivedAndNotFinishedMatchesWithDescription();
    (void)held.GetReceivedAndNotFinishedMatchesIdsWithoutDescription();
    (void)vallundo::VersusMatchListData::FromJson(held.ToJson());
    for (const std::shared_ptr<vallundo::VersusMatchData>& match : held.ReceivedMatches) {
        (void)match->GetSenderPath();
        // Put into the cached list first, so that the update below has a match with this id to
        // find. The sender's path text stands in for the description answer, which makes it
        // input-driven as well.
        vallundo::VersusMatchListDataCache::GetMatchesList()->ReceivedMatches.push_back(match);
        vallundo::VersusMatchListDataCache::UpdateReceivedMatchDescription(match->MatchId, match->SenderPathBase64);
    }
    return 0;
}
