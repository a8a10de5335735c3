/*
 * Runs PimoMobManager against a BackendStandIn that answers over several frames. A test starts an
 * operation with a callback from Answer, lets Settle run frames until the manager is idle, then
 * looks at what the callback got, what the backend saw and what the caches hold. One operation
 * runs at a time, and it asks for a token before it sends its query, so a fetch shows up as two
 * requests. Cached answers and refusals come back inside the call, without a frame.
 */
#include "challenges/pimo_mob_manager.h"

#include "challenges/pimo_mob_commands.h"
#include "challenges/pimo_mob_completed_mobs.h"
#include "engine/platform/settings.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"
#include "support/stand_in_challenges.h"

namespace vallundo {
namespace {

constexpr std::string_view CLIENT = R"({"name": "Backend", "components": {"CorvaluneInfo": {}, "PimoMobManager": {}}})";
constexpr double ANSWER_SECONDS = 5.0;

/// What a callback received.
template <class Record>
struct Answer {
    // Counted so that a callback that runs twice, or not at all, shows up; a false result alone
    // looks the same as the starting value.
    int calls = 0;
    bool result = false;
    std::shared_ptr<Record> record;

    // The handler keeps a pointer to this Answer, which therefore has to stay in place until the
    // operation has ended.
    Handler<bool, std::shared_ptr<Record>> Catch() {
        return [this](bool res, std::shared_ptr<Record> got) {
            ++calls;
            result = res;
            record = std::move(got);
        };
    }
};

class MobManagerTest : public EngineTest {
protected:
    MobManagerTest() {
        Spawn(CLIENT);
        Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
    }

    StandInChallenges& Challenges() { return backend.Find<StandInChallenges>(); }

    /// Until the manager is idle again.
    void Settle() {
        // Gives up after five seconds of frames without failing, so a stuck operation shows in the
        // checks that follow. When the manager is idle already, no frame runs.
        for (double waited = 0.0; waited < ANSWER_SECONDS && PimoMobManager::IsWaiting(); waited += FRAME_SECONDS) {
            RunFrames();
        }
    }

    BackendStandIn backend;
};

TEST_F(MobManagerTest, AChallengeIsFetchedCheckedAndCached) {
    Answer<PimoMobData> got;
    PimoMobManager::GetChallenge(StandInChallenges::BOMB, PimoMobLanguage::DEFAULT, false, got.Catch());
    EXPECT_TRUE(PimoMobManager::IsWaiting());
    Settle();
    ASSERT_EQ(got.calls, 1);
    ASSERT_TRUE(got.result);
    ASSERT_NE(got.record, nullptr);
    EXPECT_EQ(got.record->Requirements.BombDuration, 15);
    EXPECT_EQ(backend.Operations(), (std::vector<std::string>{"gt", "fmg"}));
    EXPECT_EQ(backend.Rejected(), 0);

    // Within the cache's life the same record comes back at once, without a request.
    Answer<PimoMobData> cached;
    PimoMobManager::GetChallenge(StandInChallenges::BOMB, PimoMobLanguage::DEFAULT, false, cached.Catch());
    EXPECT_EQ(cached.calls, 1);
    // This compares pointers: callers share the one cached record, so a change made by one is seen
    // by the others.
    EXPECT_EQ(cached.record, got.record);
    EXPECT_EQ(backend.Operations().size(), 2u);

    // An unknown challenge is a success without a record, and nothing is cached.
    Answer<PimoMobData> unknown;
    PimoMobManager::GetChallenge(999, PimoMobLanguage::DEFAULT, false, unknown.Catch());
    Settle();
    EXPECT_TRUE(unknown.result);
    EXPECT_EQ(unknown.record, nullptr);
    EXPECT_EQ(PimoMobDataCache::GetChallenge(999), nullptr);
}

TEST_F(MobManagerTest, DamagedChallengesFailWhileUnfinishedOnesAreReadForTheEditor) {
    // Both parse as JSON but are no objects, so they fail even in the call that accepts unfinished
    // records.
    const std::string_view damaged[] = {"[1, 2]", "\"just a text\""};
    for (const std::string_view json : damaged) {
        Challenges().SetRawChallenge(StandInChallenges::TIME_LIMIT, std::string(json));
        Answer<PimoMobData> got;
        PimoMobManager::GetChallenge(StandInChallenges::TIME_LIMIT, PimoMobLanguage::DEFAULT, true, got.Catch());
        Settle();
        EXPECT_EQ(got.calls, 1) << json;
        EXPECT_FALSE(got.result) << json;
        EXPECT_EQ(PimoMobDataCache::GetChallenge(StandInChallenges::TIME_LIMIT), nullptr) << json;
    }
    // A record that is not ready to be played, or whose nested part is damaged, still fills the editor.
    const struct {
        std::string_view json;
        int objective;
    } unfinished[] = {
        {R"({"ChallengeId": 101, "Requirements": "{{{"})", 0},
        {R"({"Version": 0, "ChallengeId": 101, "QualifObjective": -3})", -3},
    };
    // Broken requirements cost only themselves and fall back to their defaults; the record around
    // them is kept, and an objective of -3 comes through as sent.
    for (const auto& [json, objective] : unfinished) {
        Challenges().SetRawChallenge(StandInChallenges::TIME_LIMIT, std::string(json));
        Answer<PimoMobData> got;
        // The second round needs a fresh request: were the record cached by the first handed back,
        // the objective would be 0 and not -3.
        PimoMobManager::GetChallenge(StandInChallenges::TIME_LIMIT, PimoMobLanguage::DEFAULT, true, got.Catch());
        Settle();
        ASSERT_TRUE(got.result) << json;
        ASSERT_NE(got.record, nullptr) << json;
        EXPECT_EQ(got.record->QualifObjective, objective) << json;
        EXPECT_EQ(got.record->Requirements.TrackLevel, PimoMobTrackLevel::NIGHTMARE) << json;
        EXPECT_EQ(PimoMobDataCache::GetChallenge(StandInChallenges::TIME_LIMIT), got.record) << json;
    }
    TakeErrors();
}

TEST_F(MobManagerTest, OneOperationAtATimeAndTheCachesAnswerEvenWhileBusy) {
    Answer<PimoMobStatus> status;
    PimoMobManager::GetChallengeStatus(StandInChallenges::CAVES, status.Catch());
    Settle();
    ASSERT_TRUE(status.result);
    EXPECT_EQ(status.record->QualifObjective, 4);

    // A claim waits for its token: a second claim is refused, but the fresh status still answers.
    Answer<PimoMobClaimPrize> claim;
    PimoMobManager::ClaimPrize(StandInChallenges::CAVES, claim.Catch());
    // The claim is still at its token, and that alone makes the manager busy.
    ASSERT_EQ(PimoMobManager::Instance()->Current(), PimoMobManager::CurCmd::GET_TOKEN);
    Answer<PimoMobClaimPrize> refused;
    PimoMobManager::ClaimPrize(StandInChallenges::CAVES, refused.Catch());
    EXPECT_EQ(refused.calls, 1);
    EXPECT_FALSE(refused.result);
    EXPECT_THAT(LoggedWarnings(),
                testing::HasSubstr("Cannot send ClaimPrize command because the current command is: GET_TOKEN"));
    Answer<PimoMobStatus> again;
    PimoMobManager::GetChallengeStatus(StandInChallenges::CAVES, again.Catch());
    EXPECT_EQ(again.calls, 1);
    // The cache has to be asked before the busy check; the other way round this call would be
    // refused like the second claim.
    EXPECT_EQ(again.record, status.record);
    Answer<PimoMobDataList> list;
    PimoMobManager::GetChallengeList(PimoMobLanguage::DEFAULT, true, true, true, list.Catch());
    // The result is false from the start, so the warning below is what shows the refusal.
    EXPECT_FALSE(list.result);
    EXPECT_THAT(LoggedWarnings(), testing::HasSubstr("Cannot send GetChallengeList command"));
    Settle();
    ASSERT_TRUE(claim.result);
    EXPECT_TRUE(claim.record->ChallengeIsValid);
    EXPECT_FALSE(claim.record->ChallengeIsFinished);

    // Five seconds on, the status is asked for again.
    RunSeconds(PimoMobStatusCache::EXPIRATION_TIME_SECS);
    const std::size_t sent = backend.Operations().size();
    PimoMobManager::GetChallengeStatus(StandInChallenges::CAVES, nullptr);
    Settle();
    // Two more, a new token and the status query: the token of the earlier operation is not used
    // again, and passing no callback does not keep the request from being sent.
    EXPECT_EQ(backend.Operations().size(), sent + 2);
}

TEST_F(MobManagerTest, TheListReplacesTheCacheOnlyWhenItCanBeRead) {
    Answer<PimoMobDataList> list;
    PimoMobManager::GetChallengeList(PimoMobLanguage::DEFAULT, true, true, list.Catch());
    Settle();
    ASSERT_TRUE(list.result);
    ASSERT_EQ(list.record->size(), StandInChallenges::Ids().size());
    EXPECT_EQ(list.record->front()->ChallengeId, StandInChallenges::TIME_LIMIT);

    // A failed query, or a damaged list, leaves the cached list as it was.
    const std::shared_ptr<PimoMobDataList> kept = PimoMobChallengeListCache::GetChallengeList();
    // 17 parses as JSON but is no object; one such record makes the whole list fail, the good ones
    // with it.
    Challenges().SetRawChallenge(StandInChallenges::CAVES, "17");
    Answer<PimoMobDataList> damaged;
    PimoMobManager::GetChallengeList(PimoMobLanguage::DEFAULT, true, true, true, damaged.Catch());
    Settle();
    EXPECT_FALSE(damaged.result);
    backend.SetMode(BackendStandIn::Mode::Fail);
    Answer<PimoMobDataList> failed;
    PimoMobManager::GetChallengeList(PimoMobLanguage::DEFAULT, true, true, true, failed.Catch());
    Settle();
    EXPECT_FALSE(failed.result);
    EXPECT_EQ(failed.record, nullptr);
    // The cache must still hold the very list from before, not a new one with the same entries.
    EXPECT_EQ(PimoMobChallengeListCache::GetChallengeList(), kept);
    TakeErrors();
}

TEST_F(MobManagerTest, APlayerUpdateCountsOnceAndFailsCleanly) {
    std::vector<std::pair<bool, bool>> answers;
    const PimoMobUpdateChallengeRes record = [&](bool res, bool first) { answers.emplace_back(res, first); };
    PimoMobManager::PlayerUpdate(StandInChallenges::VEHICLE, record);
    Settle();
    PimoMobManager::PlayerUpdate(StandInChallenges::VEHICLE, record);
    Settle();
    // The second update succeeds too, but its second flag is false because this player has already
    // qualified, and the backend's set of players keeps its one entry.
    EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{true, true}, {true, false}}));
    EXPECT_EQ(Challenges().Qualified(StandInChallenges::VEHICLE), std::set<std::string>{"12345678"});
    EXPECT_EQ(Challenges().Qualifications(StandInChallenges::VEHICLE), 2);

    // A token that never comes: the callback hears (false, false) and the manager is free again.
    backend.SetMode(BackendStandIn::Mode::Fail);
    answers.clear();
    PimoMobManager::PlayerUpdate(StandInChallenges::VEHICLE, record);
    Settle();
    // The failure of the token has to reach the update's own callback, or its caller would wait
    // for an answer that cannot come.
    EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_FALSE(PimoMobManager::IsWaiting());
}

TEST_F(MobManagerTest, AClaimReplyThatIsNoObjectIsAFailure) {
    for (const BackendStandIn::Mode mode : {BackendStandIn::Mode::Garble, BackendStandIn::Mode::Unclosed}) {
        // The round before left the backend in a damaging mode, and the token of this claim needs
        // a proper answer.
        backend.SetMode(BackendStandIn::Mode::Answer);
        Answer<PimoMobClaimPrize> claim;
        PimoMobManager::ClaimPrize(StandInChallenges::CAVES, claim.Catch());
        // The token comes, then the claim's reply is damaged.
        for (int frame = 0; frame < 600 && PimoMobManager::Instance()->Current() == PimoMobManager::CurCmd::GET_TOKEN;
             ++frame) {
            RunFrames();
        }
        // Switched as soon as the manager has moved past the token, so that the claim's own reply
        // is the damaged one. Switched earlier, the token would fail and the claim would not be
        // sent at all.
        backend.SetMode(mode);
        Settle();
        EXPECT_EQ(claim.calls, 1);
        EXPECT_FALSE(claim.result);
        EXPECT_EQ(claim.record, nullptr);
    }
    TakeErrors();
}

TEST_F(MobManagerTest, WritesNeverReachTheBackend) {
    std::vector<bool> answers;
    PimoMobManager::Add(PimoMobData(), [&](bool res, const std::string&) { answers.push_back(res); });
    PimoMobManager::RemoveChallanges({3, 5}, [&](bool res, const std::string&) { answers.push_back(res); });
    // No frame has run since the two calls, so both refusals came from inside them.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(backend.Operations().empty());
    EXPECT_EQ(CmdPimoMobRemoveChallenges::IdListText({3, 5}), "[ 3, 5]");
    // The space after the opening bracket stays even when there are no ids.
    EXPECT_EQ(CmdPimoMobRemoveChallenges::IdListText({}), "[ ]");
}

}  // namespace
}  // namespace vallundo
