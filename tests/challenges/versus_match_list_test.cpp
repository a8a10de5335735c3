/*
 * Checks the data side of friend matches: the lists of sent, received and finished matches, their
 * JSON form and the static cache that holds them. Most tests build lists by hand from Match,
 * change a field or two and look at what a merge, a query or a parse makes of them. Matches are
 * shared pointers, so a change made through a list shows in the object the test still holds.
 */
#include "challenges/versus_match_data.h"
#include "challenges/versus_match_list_data.h"
#include "challenges/versus_match_list_data_cache.h"
#include "core/text/date_util.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class VersusMatchListTest : public EngineTest {};

// Builds a valid match from anna to bob that is still open: it was created now, bob has no time
// yet and has used 0 of 3 tries. The two description texts are plain markers that these tests
// compare or clear but do not decode.
std::shared_ptr<VersusMatchData> Match(std::string id, int senderRetries = 3, int receiverRetries = 0) {
    auto match = std::make_shared<VersusMatchData>();
    match->MatchId = std::move(id);
    match->SenderId = "anna";
    match->ReceiverId = "bob";
    match->CreationDate = DateUtil::ConvertToInt32(DateTime::UtcNow());
    match->SenderEndTimeMs = 60000;
    match->SenderRetries = senderRetries;
    match->ReceiverRetries = receiverRetries;
    match->SenderDescriptionBase64 = "look";
    match->SenderPathBase64 = "path";
    return match;
}

TEST_F(VersusMatchListTest, AMergeKeepsThePlayersOwnFieldsAndTakesTheOthersFromTheBackend) {
    VersusMatchListData local;
    local.SentMatches = {Match("gone"), Match("kept sent")};
    local.ReceivedMatches = {Match("kept received", 3, 2)};
    const std::shared_ptr<VersusMatchData> finishedHere = Match("finished");
    // This match is in the local sent list while the answer below has it among the finished ones,
    // so the merge has to move it from one list to the other.
    local.SentMatches.push_back(finishedHere);

    VersusMatchListData server;
    server.PlayerId = "bob";
    server.Version = 7;
    auto sent = Match("kept sent", 9, 4);
    sent->ReceiverEndTimeMs = 59000;
    auto received = Match("kept received", 5, 0);
    received->ClearDescription();
    // Two objects with one id in the same answer. The first stays in the merged list and takes the
    // 2 sender tries of the second.
    auto twice = Match("new", 1, 0);
    auto again = Match("new", 2, 0);
    server.SentMatches = {sent};
    server.ReceivedMatches = {received, twice, again};
    server.FinishedMatches = {Match("finished")};

    local.Merge(server);
    EXPECT_EQ(local.PlayerId, "bob");
    EXPECT_EQ(local.Version, 7);
    ASSERT_EQ(local.SentMatches.size(), 1u) << "gone and finished leave the sent list";
    EXPECT_EQ(local.SentMatches[0]->ReceiverRetries, 4);
    EXPECT_EQ(local.SentMatches[0]->ReceiverEndTimeMs, 59000);
    EXPECT_EQ(local.SentMatches[0]->SenderRetries, 3) << "the sender's own count stays";
    ASSERT_EQ(local.ReceivedMatches.size(), 2u);
    EXPECT_EQ(local.ReceivedMatches[0]->ReceiverRetries, 2) << "the receiver's own count stays";
    EXPECT_EQ(local.ReceivedMatches[0]->SenderRetries, 5);
    EXPECT_EQ(local.ReceivedMatches[0]->SenderPathBase64, "path") << "an answer without description keeps ours";
    // Compares pointers: a match that was unknown here enters the list as the answer's own object,
    // not as a copy.
    EXPECT_EQ(local.ReceivedMatches[1], twice);
    EXPECT_EQ(twice->SenderRetries, 2) << "a second entry of one id merges into the first";
    // The ids come in the order sent, received, finished, and "new" appears once.
    EXPECT_EQ(local.GetMatchesIds(), (std::vector<std::string>{"kept sent", "kept received", "new", "finished"}));
}

TEST_F(VersusMatchListTest, OnlyAnOpenValidMatchWithItsDescriptionWaitsForAReply) {
    const auto expired = Match("expired");
    expired->CreationDate = 0;
    const auto undescribed = Match("undescribed");
    undescribed->ClearDescription();
    const auto beaten = Match("beaten");
    // One millisecond under the sender's 60000 is a win, so there is nothing left to reply to. The
    // next match is closed for another reason: both of its 2 tries are used.
    beaten->ReceiverEndTimeMs = 59999;
    const auto spent = Match("spent", 2, 2);
    const auto invalid = Match("invalid");
    invalid->DataVersion = -1;
    for (const auto& match : {expired, undescribed, beaten, spent, invalid}) {
        // Each match gets a list of its own, so a failure names the one that caused it. Only the
        // undescribed match is reported as lacking its description.
        VersusMatchListData list;
        list.ReceivedMatches = {match};
        EXPECT_FALSE(list.IsThereAnyPendingMatchToReply()) << match->MatchId;
        EXPECT_EQ(list.GetReceivedAndNotFinishedMatchesIdsWithoutDescription().size(), match == undescribed ? 1u : 0u)
            << match->MatchId;
    }
    VersusMatchListData list;
    // One open match between two finished ones is enough for a pending reply. The finished ones
    // come back in list order without it.
    list.ReceivedMatches = {beaten, Match("open"), spent};
    EXPECT_TRUE(list.IsThereAnyPendingMatchToReply());
    EXPECT_EQ(list.GetReceivedAndFinishedMatches(), (VersusMatchList{beaten, spent}));
}

TEST_F(VersusMatchListTest, TheListsRoundTripAndDamagedOnesReadAsLittleAsTheyHold) {
    VersusMatchListData list;
    list.PlayerId = "bob";
    list.Version = 12;
    list.ReceivedMatches = {Match("a"), Match("b")};
    const std::shared_ptr<VersusMatchListData> read = VersusMatchListData::FromJson(list.ToJson());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ToJson(), list.ToJson());

    // Nothing here is a complete JSON object: an empty text, other JSON types, an object inside a
    // string and one that breaks off. They give null rather than an empty list.
    for (const std::string_view damaged : {"", "[]", "null", "\"{}\"", "{\"Version\": "}) {
        EXPECT_EQ(VersusMatchListData::FromJson(damaged), nullptr) << damaged;
    }
    // Damage inside a readable object costs just the damaged part. The version is taken from its
    // text, an object in place of an array gives an empty list, and the number and the null are
    // skipped. The entry with a bare id is kept but is not valid.
    const auto odd = VersusMatchListData::FromJson(
        R"({"Version": "9", "SentMatches": {"MatchId": "x"}, "ReceivedMatches": [1, null, {"MatchId": "y"}]})");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->Version, 9);
    EXPECT_TRUE(odd->SentMatches.empty());
    ASSERT_EQ(odd->ReceivedMatches.size(), 1u);
    EXPECT_EQ(odd->ReceivedMatches[0]->MatchId, "y");
    EXPECT_FALSE(odd->ReceivedMatches[0]->IsValid());
}

TEST_F(VersusMatchListTest, EveryChangeDropsTheHeldListAndMistakesChangeNothing) {
    const auto match = Match("m");
    VersusMatchListDataCache::GetMatchesList()->ReceivedMatches.push_back(match);
    // The count is written into the match, which the test still holds, and then the held list is
    // dropped. The next GetMatchesList therefore starts empty and with the default version.
    VersusMatchListDataCache::UpdateReceivedMatchReceiverRetries("m", 2);
    EXPECT_EQ(match->ReceiverRetries, 2);
    EXPECT_TRUE(VersusMatchListDataCache::GetMatchesList()->ReceivedMatches.empty());
    EXPECT_EQ(VersusMatchListDataCache::GetMatchesList()->Version, VersusMatchListData::DEFAULT_VERSION);

    VersusMatchListDataCache::UpdateReceivedMatchReceiverEndTime("nowhere", 1);
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("Match id not found: nowhere"));
    VersusMatchListDataCache::GetMatchesList()->SentMatches.push_back(match);
    VersusMatchListDataCache::AddSentMatch(Match("m"));
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("Duplicated match id"));
    // The refused match was not added and the list was not dropped either: a drop would leave 0
    // here, an addition 2.
    EXPECT_EQ(VersusMatchListDataCache::GetMatchesList()->SentMatches.size(), 1u);

    // Holding a list does not make the cache valid. Validity is a separate mark that has to be set
    // and that a reset takes away.
    EXPECT_FALSE(VersusMatchListDataCache::IsCacheValid());
    VersusMatchListDataCache::SetCacheValid();
    EXPECT_TRUE(VersusMatchListDataCache::IsCacheValid());
    VersusMatchListDataCache::ResetCache();
    EXPECT_FALSE(VersusMatchListDataCache::IsCacheValid());
}

}  // namespace
}  // namespace vallundo
