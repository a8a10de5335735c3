#include "challenges/versus_match_data.h"
#include "challenges/versus_match_data_manager.h"
#include "challenges/versus_match_list_data_cache.h"
#include "core/text/date_util.h"
#include "engine/platform/settings.h"
#include "online/commands/startup_commands.h"
#include "online/commands/versus_match_commands.h"
#include "online/leaderboards/game_player.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"
#include "support/stand_in_matches.h"

namespace vallundo {
namespace {

// The manager lives in the scene as a component, so it has to be spawned before a test can use it,
// and its requests move on only while frames run.
constexpr std::string_view CLIENT = R"({"name": "Backend", "components": {"CorvaluneInfo": {},
    "VersusMatchDataManager": {}}})";

/// What one request answered.
struct Heard {
    // Counted instead of marked, so a callback that comes twice fails a test just as one that does
    // not come.
    int calls = 0;
    bool result = false;
    std::string id;
    std::shared_ptr<VersusMatchListData> list;
    VersusMatchList matches;
};

class VersusMatchManagerTest : public EngineTest {
protected:
    VersusMatchManagerTest() {
        Spawn(CLIENT);
        Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
    }

    static void PlayAs(std::string_view id) { GamePlayer::SetFacebookPlayerId(id); }

    /// A raced match for the receiver, with a look and a path.
    static std::shared_ptr<VersusMatchData> RacedMatch(std::string receiver) {
        // Match id, sender and creation date are left out, because SendMatchToServer fills them in
        // when the backend accepts the match.
        auto match = std::make_shared<VersusMatchData>();
        match->VersusId = "versus_easy_none";
        match->Seed = 4242;
        match->ReceiverId = std::move(receiver);
        match->SenderEndTimeMs = 61000;
        match->SenderRetries = 2;
        GhostAvatarDescription look;
        look.characterId = 3;
        match->SetSenderDescription(look);
        match->SetSenderPath({GhostRecordedPosition{}, GhostRecordedPosition{}});
        return match;
    }

    /// Holds `match` among the received matches of the current player, as a list answer would leave it.
    static void HoldReceived(const std::shared_ptr<VersusMatchData>& match) {
        // The player id has to be refreshed before the list is filled. A cache that belongs to
        // another player is dropped by the next request, and the match would be gone before it is
        // used.
        VersusMatchDataManager::RefreshPlayerIdAndValidateCache();
        const std::shared_ptr<VersusMatchListData>& list = VersusMatchListDataCache::GetMatchesList();
        list->PlayerId = GamePlayer::FacebookPlayerId();
        // RacedMatch sets no date, and a creation date of 0 counts as expired.
        match->CreationDate = DateUtil::ConvertToInt32(DateTime::UtcNow());
        list->ReceivedMatches.push_back(match);
    }

    Heard Send(const std::shared_ptr<VersusMatchData>& match) {
        Heard heard;
        VersusMatchDataManager::SendMatchToServer(match, [&heard](bool result, const std::string& id) {
            // The right side is built first, so calls + 1 still reads the old count. The whole
            // struct is replaced, which leaves the fields that are not named at their defaults.
            heard = {heard.calls + 1, result, id};
        });
        // The callback writes into a local variable by reference, so the helper has to stay until
        // the request has ended. Two seconds cover the token and the command.
        RunSeconds(2.0);
        return heard;
    }

    Heard Reply(const std::shared_ptr<VersusMatchData>& match) {
        Heard heard;
        VersusMatchDataManager::SendMatchReplyToServer(match, [&heard](bool result) {
            heard = {heard.calls + 1, result};
        });
        RunSeconds(2.0);
        return heard;
    }

    Heard List() {
        Heard heard;
        VersusMatchDataManager::GetMatchesList([&heard](bool result, const std::shared_ptr<VersusMatchListData>& list) {
            heard = {heard.calls + 1, result, {}, list};
        });
        RunSeconds(2.0);
        return heard;
    }

    Heard Describe() {
        Heard heard;
        VersusMatchDataManager::GetReceivedMatchesDescriptions([&heard](bool result, const VersusMatchList& matches) {
            heard = {heard.calls + 1, result, {}, nullptr, matches};
        });
        RunSeconds(2.0);
        return heard;
    }

    Heard Remove(const VersusMatchList& matches) {
        Heard heard;
        VersusMatchDataManager::RemoveFinishedMatches(matches, [&heard](bool result) {
            heard = {heard.calls + 1, result};
        });
        RunSeconds(2.0);
        return heard;
    }

    /// The lists that the backend answers the current player, read past the cache, which drops them.
    std::shared_ptr<VersusMatchListData> BackendLists() {
        // Goes around the manager and calls the two commands itself, the second from the callback
        // of the first. The cache and the manager's state stay as they are.
        std::shared_ptr<VersusMatchListData> lists;
        CmdGetToken::GetToken([&lists](bool, const std::string& token) {
            CmdVersusMatchGetList::GetList(GamePlayer::FacebookPlayerId(), -1, token,
                                           [&lists](bool result, const std::string& text) {
                                               // A failed request and an unreadable text both leave
                                               // null, so callers have to check the pointer before
                                               // they use the lists.
                                               lists = result ? VersusMatchListData::FromJson(text) : nullptr;
                                           });
        });
        // Nobody else drives these commands, so their Update is called by hand in each frame.
        // After 120 frames without an answer the function returns null.
        for (int frame = 0; frame < 120 && lists == nullptr; ++frame) {
            CmdGetToken::Update();
            CmdVersusMatchGetList::Update();
            RunFrames();
        }
        return lists;
    }

    BackendStandIn backend;
};

TEST_F(VersusMatchManagerTest, AMatchIsSentDescribedAnsweredListedAndRemoved) {
    PlayAs("anna");
    const std::shared_ptr<VersusMatchData> sent = RacedMatch("bob");
    // Taken before sending, since an accepted match loses its description here. It is then
    // compared with what the backend stored.
    const std::string description = sent->SerializeDescriptionToBase64();
    const Heard accepted = Send(sent);
    ASSERT_EQ(accepted.calls, 1);
    ASSERT_TRUE(accepted.result);
    EXPECT_EQ(sent->MatchId, accepted.id);
    EXPECT_EQ(sent->SenderId, "anna");
    EXPECT_GT(sent->CreationDate, 0);
    EXPECT_FALSE(sent->HasDescription()) << "the local copy drops what the backend keeps";
    ASSERT_EQ(backend.Find<StandInMatches>().Matches().size(), 1u);
    EXPECT_EQ(backend.Find<StandInMatches>().Matches()[0].description, description);

    // Both players share this process. From here on the requests go out as bob, and after the
    // reply as anna again.
    PlayAs("bob");
    const std::shared_ptr<VersusMatchListData> bobs = BackendLists();
    ASSERT_NE(bobs, nullptr);
    ASSERT_EQ(bobs->ReceivedMatches.size(), 1u);
    const std::shared_ptr<VersusMatchData> received = bobs->ReceivedMatches[0];
    EXPECT_EQ(received->MatchId, accepted.id);
    // A list answer carries the match without look and path. They come with a request of their
    // own, which works on the matches held in the cache.
    EXPECT_TRUE(VersusMatchListData::NeedsDescription(*received));

    HoldReceived(received);
    const Heard described = Describe();
    ASSERT_TRUE(described.result);
    // The seed arrives with the description, as the look and the path do. All three are written
    // into the held object, so `received` shows them without being fetched again.
    EXPECT_EQ(received->Seed, 4242);
    EXPECT_EQ(received->GetSenderDescription().characterId, 3);
    EXPECT_EQ(received->GetSenderPath().size(), 2u);

    received->ReceiverRetries = 2;
    // Half a second under the sender's 61000, so the reply wins and ends the match.
    received->ReceiverEndTimeMs = 60500;
    ASSERT_TRUE(Reply(received).result);
    EXPECT_EQ(received->ReceiverId, "bob");
    EXPECT_TRUE(backend.Find<StandInMatches>().Matches()[0].replied);

    PlayAs("anna");
    const std::shared_ptr<VersusMatchListData> annas = BackendLists();
    ASSERT_NE(annas, nullptr);
    // The answered match has moved from anna's sent list to the finished one, from which it can be
    // removed.
    EXPECT_TRUE(annas->SentMatches.empty());
    ASSERT_EQ(annas->FinishedMatches.size(), 1u);
    EXPECT_TRUE(annas->FinishedMatches[0]->IsWonByReceiver());

    ASSERT_TRUE(Remove(annas->FinishedMatches).result);
    EXPECT_TRUE(BackendLists()->FinishedMatches.empty());
    EXPECT_EQ(backend.Rejected(), 0);
    EXPECT_FALSE(VersusMatchDataManager::IsWaiting());
}

TEST_F(VersusMatchManagerTest, ARequestWhileAnotherRunsFailsAtOnceWithAWarning) {
    Heard list;
    VersusMatchDataManager::GetMatchesList([&list](bool result, const std::shared_ptr<VersusMatchListData>&) {
        list = {list.calls + 1, result};
    });
    Heard refused;
    VersusMatchDataManager::SendMatchToServer(RacedMatch("bob"), [&refused](bool result, const std::string& id) {
        refused = {refused.calls + 1, result, id};
    });
    // No frame has run since the call, so the refusal came from within it. The first request is
    // still fetching its token, which is why the warning names GET_TOKEN.
    EXPECT_EQ(refused.calls, 1);
    EXPECT_FALSE(refused.result);
    EXPECT_THAT(LoggedWarnings(), testing::HasSubstr("Cannot send SendMatchToServer command because the current "
                                                     "command is: GET_TOKEN"));
    // Waits until the token is there and the list command itself runs. A refusal in that state has
    // a different wording.
    for (int frame = 0; frame < 120 && VersusMatchDataManager::Instance()->Current() !=
                                           VersusMatchDataManager::CurCmd::GET_VERSUS_MATCH_LIST;
         ++frame) {
        RunFrames();
    }
    // Requests may be made without a callback, and a refused one then just logs its warning.
    VersusMatchDataManager::RemoveFinishedMatches({}, nullptr);
    EXPECT_THAT(LoggedWarnings(), testing::HasSubstr("current command is: GET_VERSUS_MATCH_LIST or another token "
                                                     "query is in progess"));
    // Nothing to describe: the answer comes at once, busy or not, and nothing is sent.
    const Heard nothing = [] {
        Heard heard;
        VersusMatchDataManager::GetReceivedMatchesDescriptions([&heard](bool result, const VersusMatchList& matches) {
            heard = {heard.calls + 1, result, {}, nullptr, matches};
        });
        return heard;
    }();
    EXPECT_EQ(nothing.calls, 1);
    EXPECT_TRUE(nothing.result);
    RunSeconds(2.0);
    // The refused requests in between neither ended the first one nor made its callback run twice.
    // The backend saw one token request and one list request, nothing else.
    EXPECT_EQ(list.calls, 1);
    EXPECT_TRUE(list.result);
    EXPECT_EQ(backend.Operations(), (std::vector<std::string>{"gt", "vmgl"}));
}

TEST_F(VersusMatchManagerTest, AnotherPlayersCacheIsDroppedBeforeEveryRequestButAReply) {
    // Fills the held list under an id that is not the current player's. The sent match serves as a
    // trace: if it is gone, the list was dropped.
    const auto holdForSomeoneElse = [] {
        const std::shared_ptr<VersusMatchListData>& list = VersusMatchListDataCache::GetMatchesList();
        list->PlayerId = "someone else";
        list->SentMatches.push_back(RacedMatch("x"));
    };
    const std::vector<std::function<void()>> requests = {
        [] { VersusMatchDataManager::SendMatchToServer(RacedMatch("bob"), nullptr); },
        [] { VersusMatchDataManager::GetMatchesList(nullptr); },
        [] { VersusMatchDataManager::GetReceivedMatchesDescriptions(nullptr); },
        [] { VersusMatchDataManager::RemoveFinishedMatches({}, nullptr); },
    };
    for (const std::function<void()>& request : requests) {
        holdForSomeoneElse();
        request();
        // Looked at before a frame runs, so the drop happened in the call itself and not through
        // an answer.
        EXPECT_TRUE(VersusMatchListDataCache::GetMatchesList()->SentMatches.empty());
        // Lets the request end, since the next one would otherwise be refused as busy.
        RunSeconds(2.0);
    }
    // The refresh comes before the list is filled. The one call that could drop the list after
    // that is the reply, and the count of 1 shows that it does not.
    VersusMatchDataManager::RefreshPlayerIdAndValidateCache();
    holdForSomeoneElse();
    VersusMatchDataManager::SendMatchReplyToServer(RacedMatch("x"), nullptr);
    EXPECT_EQ(VersusMatchListDataCache::GetMatchesList()->SentMatches.size(), 1u);
    RunSeconds(2.0);
}

TEST_F(VersusMatchManagerTest, AReplyBeforeAnyRefreshStillGoesAsThePlayer) {
    PlayAs("bob");
    const std::string id = backend.Find<StandInMatches>().Add({.dataVersion = "1",
                                                               .senderId = "anna",
                                                               .receiverId = "bob",
                                                               .senderEndTimeMs = "61000",
                                                               .senderRetries = "1"});
    // The receiver is left empty on purpose: the reply has to fill in the current player.
    auto match = std::make_shared<VersusMatchData>();
    match->MatchId = id;
    match->SenderId = "anna";
    EXPECT_TRUE(Reply(match).result);
    EXPECT_EQ(match->ReceiverId, "bob");
    EXPECT_EQ(backend.Rejected(), 0);
}

TEST_F(VersusMatchManagerTest, UnreadableListsAndDescriptionsFailAndLeaveTheCacheAlone) {
    PlayAs("bob");
    // A list that is still held tells that nothing changed it; every write to the cache drops it.
    const struct {
        std::string op;
        std::string answer;
        // What the callback should report, and also whether the cache counts as valid afterwards.
        // An answer that the manager accepts makes it valid even if it brought nothing usable.
        bool result;
        // Tells whether the held list is still there. The entry with undecodable text is the odd
        // one: the request succeeds and the list is dropped, yet the match gets no description.
        bool held;
    } answers[] = {
        {"vmgl", "no json at all", false, true},
        {"vmgl", "[1, 2]", false, true},
        {"vmgl", "\"SentMatches\"", false, true},
        {"vmgl", "sameversion", true, true},
        {"vmgd", "[{\"MatchId\": \"m\", \"Description\": \"e30=\"}, 7]", false, true},
        {"vmgd", "{\"MatchId\": \"m\"}", true, true},
        {"vmgd", "[{\"MatchId\": \"m\", \"Description\": \"not base64!\"}]", true, false},
        {"vmgd", "[{\"MatchId\": \"\", \"Description\": \"e30=\"}, null]", false, true},
    };
    for (const auto& answer : answers) {
        backend.Find<StandInMatches>().Override(answer.op, answer.answer);
        auto held = RacedMatch("bob");
        held->MatchId = "m";
        held->SenderId = "anna";
        held->ClearDescription();
        HoldReceived(held);
        // Clears the mark before the request, so a valid cache at the end of the round can come
        // from this answer alone.
        VersusMatchListDataCache::SetCacheInvalid();
        const Heard heard = answer.op == "vmgl" ? List() : Describe();
        EXPECT_EQ(heard.calls, 1) << answer.answer;
        EXPECT_EQ(heard.result, answer.result) << answer.answer;
        EXPECT_EQ(VersusMatchListDataCache::GetMatchesList()->ReceivedMatches.size(), answer.held ? 1u : 0u)
            << answer.answer;
        EXPECT_FALSE(held->HasDescription()) << answer.answer;
        // ClearDescription set the seed to 0, and a refused description must not leave a part of
        // itself behind.
        EXPECT_EQ(held->Seed, 0) << answer.answer;
        EXPECT_EQ(VersusMatchListDataCache::IsCacheValid(), answer.result) << answer.answer;
        // Starts the next round with an empty list. Otherwise the kept matches of earlier rounds
        // would add up and spoil the count of 1.
        VersusMatchListDataCache::ResetCache();
    }
}

TEST_F(VersusMatchManagerTest, AFailedTokenOrBackendFailsTheWaitingCommandOnce) {
    // One backend refuses and the other answers with text that makes no sense. In both cases the
    // callback runs once with an empty id, and the manager is free for the next round.
    for (const BackendStandIn::Mode mode : {BackendStandIn::Mode::Fail, BackendStandIn::Mode::Garble}) {
        backend.SetMode(mode);
        const Heard heard = Send(RacedMatch("bob"));
        EXPECT_EQ(heard.calls, 1);
        EXPECT_FALSE(heard.result);
        EXPECT_EQ(heard.id, "");
        EXPECT_FALSE(VersusMatchDataManager::IsWaiting());
    }
    EXPECT_TRUE(backend.Find<StandInMatches>().Matches().empty());
}

TEST_F(VersusMatchManagerTest, IdsThatWouldShiftThePayloadAreNeverSent) {
    PlayAs("bob");
    auto shifty = RacedMatch("bob");
    // The comma would make this one id read as two in a list of ids, so asking for its description
    // and removing it must both fail.
    shifty->MatchId = "m1,m2";
    shifty->SenderId = "anna";
    shifty->ClearDescription();
    HoldReceived(shifty);
    EXPECT_FALSE(Describe().result);
    EXPECT_FALSE(Remove({shifty}).result);
    shifty->ReceiverId = "";
    // Now the sender's id carries a dot. The receiver is empty, so the reply fills in bob and the
    // sender is among the ids left to refuse.
    shifty->SenderId = "an.na";
    EXPECT_FALSE(Reply(shifty).result);
    // Just the three match operations are ruled out. Other operations, such as the token request,
    // may be in the list.
    EXPECT_THAT(backend.Operations(), testing::Not(testing::Contains(testing::AnyOf("vmgd", "vmrf", "vmsr"))));
}

}  // namespace
}  // namespace vallundo
