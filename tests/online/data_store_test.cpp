/*
 * Checks the cloud store of the player's save from the text of a reply up to the totals of a
 * restored game. MirtelDataStore passes calls on to WebDataStore, which fetches a token and then
 * reads ("rd"), writes ("wr") or removes ("rm") the record kept under the device id. The first
 * group covers replies, refusals, the pause between writes, take-overs and time-outs. The second
 * runs a whole account over restarts and checks that changes are neither lost nor counted twice
 * when a write's answer goes missing. The backend belongs to the fixture and so keeps its records
 * over a restart.
 */
#include "online/mirtel_data_store.h"

#include <algorithm>

#include "core/config_params.h"
#include "core/save/game_data.h"
#include "core/save/player_account.h"
#include "core/save/save_codec.h"
#include "core/text/string_util.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "engine/platform/web_request.h"
#include "online/commands/data_store_commands.h"
#include "online/commands/startup_commands.h"
#include "online/corvalune_info.h"
#include "online/data_store/web_data_store.h"
#include "online/startup/startup_query.h"
#include "online/take_over.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"
#include "support/stand_in_data_store.h"

namespace vallundo {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr std::string_view CLIENT = R"({"name": "Backend", "components": {"CorvaluneInfo": {}, "StartupQuery": {},
    "StartupInfoManager": {}, "WebDataStore": {}}})";
constexpr std::string_view ONLINE_OBJECT = R"({"name": "Mirtel", "components": {
    "MirtelConfig": {"webDSAndroid": "CORVALUNE"}, "MirtelDataStore": {}, "MirtelStartupQuery": {}}})";
// Leaves webDSAndroid out, and with it the store: calls are then refused for want of a backend.
constexpr std::string_view OFFLINE_OBJECT = R"({"name": "Mirtel", "components": {
    "MirtelConfig": {}, "MirtelDataStore": {}, "MirtelStartupQuery": {}}})";
constexpr std::string_view ACCOUNT = R"({"name": "PlayerAccount", "components": {
    "PlayerAccount": {"LoadMainMenu": false}}})";

/// Long enough for any answer of the stand-in, short of the time-out.
constexpr double ANSWER_SECONDS = 5.0;
constexpr int SHIELD = 7;

struct Answer {
    bool result = false;
    std::string text;
};

class DataStoreTest : public EngineTest {
protected:
    DataStoreTest() { StartGame(ONLINE_OBJECT); }

    // Builds the client side and is called again after a restart. The address is set before the
    // objects that use it are spawned.
    void StartGame(std::string_view onlineObject) {
        Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
        Spawn(CLIENT);
        Spawn(onlineObject);
    }

    StandInDataStore& Records() { return backend.Find<StandInDataStore>(); }

    // The callback writes into the fixture, so an answer that comes late, after the call that
    // caused it has been taken over, is still noticed.
    BackendRes Collect() {
        return [this](bool result, const std::string& text) { answers.push_back({result, text}); };
    }

    /// Runs frames until that many answers came, or the time is up.
    void AwaitAnswers(std::size_t count = 1, double seconds = ANSWER_SECONDS) {
        for (double waited = 0.0; waited < seconds && answers.size() < count; waited += FRAME_SECONDS) {
            RunFrames();
        }
    }

    std::vector<std::string> TextsOf(const std::vector<Answer>& list) {
        std::vector<std::string> texts;
        for (const Answer& answer : list) {
            // The bool prints as true or false, so an answer without text ends in a space, as in
            // "true ".
            texts.push_back(fmt::format("{} {}", answer.result, answer.text));
        }
        return texts;
    }

    BackendStandIn backend;
    std::vector<Answer> answers;
};

TEST_F(DataStoreTest, RepliesReadAsTheBackendFramesThem) {
    struct Case {
        std::string_view body;
        std::string_view transportError;
        bool result;
        std::string_view read;
        std::string_view write;
    };
    const Case cases[] = {
        {"[ok]U0FWRQ==[/ok]", "", true, "U0FWRQ==", ""},
        {"[ok]null[/ok]", "", true, "", ""},
        {"[ok][/ok]", "", true, "", ""},
        {"[err]State key not found[/err]", "", false, "State key not found", "State key not found"},
        {"[ok]unclosed", "", false, "Error parsing the response from server. Unknown Error", ""},
        {"garbage", "", false, "Error parsing the response from server. Unknown Error",
         "Error parsing the response from server. Response: garbage Error: "},
        {"[ok][/ok]", "HTTP 500", false, "Error parsing the response from server. Error: HTTP 500", ""},
    };
    // The same body goes through both readers because they differ. A read needs a closed [ok]
    // frame and turns null into an empty text. A write accepts an unclosed [ok], and for garbage
    // it quotes the body, where a read reports an unknown error.
    for (const Case& test : cases) {
        const BackendAnswer read = CmdReadData::ReadReply(test.body, test.transportError);
        const BackendAnswer write = CmdWriteData::WriteReply(test.body, test.transportError);
        EXPECT_EQ(read.text, test.read) << test.body;
        EXPECT_EQ(write.text, test.write) << test.body;
        EXPECT_EQ(read.result, test.result && test.transportError.empty()) << test.body;
    }
    // A write that the body calls stored is stored, whatever the transport said; an unclosed "[ok]" counts too.
    EXPECT_TRUE(CmdWriteData::WriteReply("[ok][/ok]", "HTTP 500").result);
    EXPECT_TRUE(CmdWriteData::WriteReply("[ok]unclosed", "").result);
}

TEST_F(DataStoreTest, TheRecordIsKeptUnderTheDeviceIdAndReadBack) {
    MirtelDataStore::ReadData(Collect());
    AwaitAnswers();
    MirtelDataStore::WriteData("U0FWRQ==", /*force=*/true, Collect());
    AwaitAnswers(2);
    MirtelDataStore::ReadData(Collect());
    AwaitAnswers(3);
    // A first read of an unknown device fails, which is the normal state of a new install, and the
    // record comes back exactly as it was written.
    EXPECT_EQ(TextsOf(answers), (std::vector<std::string>{"false State key not found", "true ", "true U0FWRQ=="}));
    EXPECT_EQ(MirtelDataStore::Username(), DataFolder::DeviceId());
    EXPECT_EQ(Records().Record(DataFolder::DeviceId()), "U0FWRQ==");
    // Each of the three calls fetches its own token, as none was running when it began.
    EXPECT_EQ(backend.Operations(), (std::vector<std::string>{"gt", "rd", "gt", "wr", "gt", "rd"}));
    EXPECT_EQ(backend.Rejected(), 0);
}

TEST_F(DataStoreTest, ARemoveAnswersFalseAtOnceAndIsSentAllTheSame) {
    Records().SetRecord(DataFolder::DeviceId(), "U0FWRQ==");
    MirtelDataStore::RemoveData(Collect());
    EXPECT_EQ(TextsOf(answers), std::vector<std::string>{"false "});
    // The remove logs an error although it is sent. TakeErrors hands over the logged text for
    // comparison.
    EXPECT_EQ(TakeErrors(), "RemoveData is NOT yet supported\n");
    RunSeconds(2.0);
    // The answer to the request itself must not reach the caller, who has already been told false.
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(Records().Record(DataFolder::DeviceId()), std::nullopt);
}

TEST_F(DataStoreTest, WritesThatAreNotForcedWaitFiveMinutesAfterTheLastWrite) {
    // The first is sent, as the stamp starts at the minimum date.
    const DateTime start = DateTime::Now();
    MirtelDataStore::WriteData("A", Collect());
    EXPECT_EQ(WebDataStore::Instance()->Current(), WebDataStore::CurCmd::GET_TOKEN);
    AwaitAnswers(1);
    struct Step {
        double secondsAfterStart;
        bool force;
        bool sent;
    };
    // Only writes that go out move the stamp.
    const Step steps[] = {{299.0, false, false}, {300.0, false, false}, {301.0, false, true},
                          {400.0, true, true},   {410.0, false, false}, {701.0, false, true}};
    // The pause has to be longer than 300 seconds: after a write at 0, those at 299 and 300 are
    // skipped and the one at 301 goes out. The forced write at 400 restarts the pause, so 410 is
    // too early, and 701, which is 301 seconds later, is sent.
    for (const Step& step : steps) {
        Calendar::Set(start.AddSeconds(step.secondsAfterStart));
        const std::size_t before = answers.size();
        MirtelDataStore::WriteData("A", step.force, Collect());
        // A write that goes out enters GET_TOKEN inside the call, so this can be read before a
        // frame runs.
        const bool sent = WebDataStore::Instance()->Current() == WebDataStore::CurCmd::GET_TOKEN;
        EXPECT_EQ(sent, step.sent) << step.secondsAfterStart;
        AwaitAnswers(before + 1, step.sent ? ANSWER_SECONDS : 0.0);
        EXPECT_EQ(answers.size(), before + (step.sent ? 1 : 0)) << "a skipped write answers nothing";
    }
    // The first write and the steps at 301, 400 and 701.
    EXPECT_EQ(Records().Writes(), 4);
}

TEST_F(DataStoreTest, RefusalsAnswerInsideTheCall) {
    Network::SetConnected(false);
    MirtelDataStore::ReadData(Collect());
    MirtelDataStore::WriteData("A", true, Collect());
    EXPECT_FALSE(MirtelDataStore::IsAvailable());
    Network::SetConnected(true);

    // The refusal for a missing backend depends on the configuration, so the game starts anew with
    // the other object. The answers collected so far stay in the fixture.
    Restart();
    StartGame(OFFLINE_OBJECT);
    MirtelDataStore::ReadData(Collect());
    MirtelDataStore::WriteData("A", true, Collect());
    MirtelDataStore::RemoveData(Collect());
    EXPECT_FALSE(MirtelDataStore::IsAvailable());
    EXPECT_FALSE(MirtelDataStore::IsUserAuthenticated());

    // Five answers are there before a frame has run: two for the lost network and three for the
    // missing backend.
    const std::string noBackend = "false There is not backend for the current platform";
    EXPECT_EQ(TextsOf(answers), (std::vector<std::string>{"false No network connection", "false No network connection",
                                                          noBackend, noBackend, noBackend}));
    // Gives a request that was started in spite of the refusal time to reach the backend.
    RunSeconds(1.0);
    EXPECT_TRUE(backend.Operations().empty());
}

TEST_F(DataStoreTest, ACallMadeBeforeThePreviousAnsweredTakesOverAndThePreviousCallerHearsFalse) {
    // The enumerators are printed as numbers in the case names: 0 is a read, 1 a write and 2 a
    // remove.
    enum class Op { READ, WRITE, REMOVE };
    struct Case {
        Op first;
        WebDataStore::CurCmd runningStep;  ///< How far the first call has come when the second is made.
        Op second;
        std::vector<std::string> answers;  ///< In the order they came.
        std::optional<std::string> record;
        std::vector<std::string> operations;
    };
    const std::string takenOver = fmt::format("first false {}", TAKEN_OVER);
    using Cmd = WebDataStore::CurCmd;
    // One "gt" means that the first call was stopped before its own request went out. In the third
    // case the first write was stored before it was taken over: its caller hears false, yet the
    // record is NEW and the read returns it. False after a take-over therefore does not mean that
    // nothing was written.
    const Case cases[] = {
        // The token on its way serves the later call.
        {Op::READ, Cmd::GET_TOKEN, Op::READ, {takenOver, "second true OLD"}, "OLD", {"gt", "rd"}},
        // A remove answers false at once and is sent all the same; the write never goes out.
        {Op::WRITE, Cmd::GET_TOKEN, Op::REMOVE, {takenOver, "second false "}, std::nullopt, {"gt", "rm"}},
        // The write has been stored, its answer is held back: it reaches nobody, the read sees the write.
        {Op::WRITE, Cmd::WRITE_DATA, Op::READ, {takenOver, "second true NEW"}, "NEW", {"gt", "wr", "gt", "rd"}},
        // The remove's own answer is dropped, its take-over too.
        {Op::REMOVE, Cmd::GET_TOKEN, Op::WRITE, {"first false ", "second true "}, "NEW", {"gt", "wr"}},
        {Op::READ, Cmd::READ_DATA, Op::WRITE, {takenOver, "second true "}, "NEW", {"gt", "rd", "gt", "wr"}},
    };
    const auto call = [this](Op op, const std::string& who) {
        const BackendRes note = [this, who](bool result, const std::string& text) {
            // The caller's name goes into the text, so the list shows who was answered, in which
            // order and how often.
            answers.push_back({result, fmt::format("{} {} {}", who, result, text)});
        };
        switch (op) {
            case Op::READ:
                return MirtelDataStore::ReadData(note);
            case Op::WRITE:
                return MirtelDataStore::WriteData("NEW", /*force=*/true, note);
            case Op::REMOVE:
                return MirtelDataStore::RemoveData(note);
        }
    };
    for (const Case& test : cases) {
        const std::string name = fmt::format("{} then {}", static_cast<int>(test.first), static_cast<int>(test.second));
        // Every case starts from the same record, whatever the case before wrote or removed.
        Records().SetRecord(DataFolder::DeviceId(), "OLD");
        answers.clear();
        const std::size_t sentBefore = backend.Operations().size();
        const int writesBefore = Records().Writes();
        // Holds the first call's answer back, so that it cannot finish before the second call is
        // made.
        backend.SetMode(BackendStandIn::Mode::AnswerLate);
        call(test.first, "first");
        for (int frame = 0; frame < 120 && WebDataStore::Instance()->Current() != test.runningStep; ++frame) {
            RunFrames();
        }
        ASSERT_EQ(WebDataStore::Instance()->Current(), test.runningStep) << name;
        // WRITE_DATA says that the write is under way, not that it has arrived. The read has to
        // find NEW, so the second call waits until the store has counted the write.
        if (test.runningStep == Cmd::WRITE_DATA) {
            // Frames are safe here: the stand-in holds the write's answer back.
            for (int frame = 0; frame < 300 && Records().Writes() == writesBefore; ++frame) {
                RunFrames();
            }
        }
        call(test.second, "second");
        // Lets the second call be answered; the wait below depends on it.
        backend.SetMode(BackendStandIn::Mode::Answer);
        AwaitAnswers(2);
        // Leaves time for an answer too many, which would then show in the list.
        RunSeconds(1.0);

        std::vector<std::string> heard;
        for (const Answer& answer : answers) {
            heard.push_back(answer.text);
        }
        EXPECT_EQ(heard, test.answers) << name;
        EXPECT_EQ(Records().Record(DataFolder::DeviceId()), test.record) << name;
        std::vector<std::string> expected = test.operations;
        std::ranges::sort(expected);
        EXPECT_EQ(backend.OperationsSince(sentBefore), expected) << name;
    }
    EXPECT_EQ(backend.Rejected(), 0);
    // Two cases contain a remove, as the second call and as the first, and each logs its line even
    // where the request is not sent.
    EXPECT_EQ(TakeErrors(), "RemoveData is NOT yet supported\nRemoveData is NOT yet supported\n");
}

TEST_F(DataStoreTest, ATokenHeldByAnotherFeatureFailsTheCallAndLeavesNothingStuck) {
    std::vector<bool> tokens;
    // The test takes the shared token request itself, so the read that follows finds it busy and
    // is refused inside the call.
    CmdGetToken::GetToken([&tokens](bool result, const std::string&) { tokens.push_back(result); });
    MirtelDataStore::ReadData(Collect());
    EXPECT_EQ(TextsOf(answers), std::vector<std::string>{fmt::format("false {}", CmdGetToken::IN_PROGRESS)});
    EXPECT_EQ(WebDataStore::Instance()->Current(), WebDataStore::CurCmd::NONE);
    for (double waited = 0.0; waited < ANSWER_SECONDS && tokens.empty(); waited += FRAME_SECONDS) {
        // This token request was made directly and not by the store, so the loop moves it on
        // itself while the frames run.
        CmdGetToken::Update();
        RunFrames();
    }
    // The refused read must not have cancelled or answered the other request.
    EXPECT_EQ(tokens, std::vector<bool>{true});

    MirtelDataStore::ReadData(Collect());
    AwaitAnswers(2);
    // Not found is the proper answer for an empty store; it shows that the read got through this
    // time.
    EXPECT_EQ(TextsOf(answers).back(), "false State key not found");
}

TEST_F(DataStoreTest, AStalledBackendTimesOutAndTheStoreTakesTheNextCall) {
    backend.SetMode(BackendStandIn::Mode::Stall);
    MirtelDataStore::ReadData(Collect());
    // The client gives up after DEFAULT_TIMEOUT, and the extra second leaves room for the answer
    // to be delivered.
    AwaitAnswers(1, CorvaluneInfo::DEFAULT_TIMEOUT + 1.0);
    EXPECT_EQ(TextsOf(answers), std::vector<std::string>{"false Timeout"});
    backend.SetMode(BackendStandIn::Mode::Answer);
    // The store must be idle after the time-out, or this write would not be answered as stored.
    MirtelDataStore::WriteData("A", true, Collect());
    AwaitAnswers(2);
    EXPECT_EQ(TextsOf(answers).back(), "true ");
}

TEST_F(DataStoreTest, LogsMaskTheUserNameTokensAndTheRecord) {
    CorvaluneInfo::Instance()->showDebugMessages = true;
    MirtelDataStore::WriteData("U2VjcmV0U2F2ZQ==", true, Collect());
    AwaitAnswers();
    MirtelDataStore::ReadData(Collect());
    AwaitAnswers(2);
    EXPECT_EQ(TextsOf(answers).back(), "true U2VjcmV0U2F2ZQ==");
    // The record is searched for without its closing equals signs, so a log that drops them is
    // caught too. The device id is checked both plain and in Base64, since either form would
    // reveal it.
    for (const std::string& secret : {std::string("tk000001"), std::string("U2VjcmV0U2F2ZQ"), DataFolder::DeviceId(),
                                      StringUtil::EncodeTo64(std::string_view(DataFolder::DeviceId()))}) {
        EXPECT_THAT(LoggedText(), Not(HasSubstr(secret))) << secret;
    }
}

/// The cloud copy belongs to the install's device id: it brings back a lost save, and it is no other install's.
class CloudCopyTest : public DataStoreTest {
protected:
    // Brings the account up with the cloud switched on, then waits for the startup query to
    // finish. The two seconds after that leave time for the requests that the account makes next.
    void StartAccount() {
        Spawn(ACCOUNT);
        ConfigParams::Instance()->useCloud = true;
        for (double waited = 0.0;
             waited < ANSWER_SECONDS && StartupQuery::Instance()->Current() != StartupQuery::CurCmd::NONE;
             waited += FRAME_SECONDS) {
            RunFrames();
        }
        RunSeconds(2.0);
    }

    // Looked up at each call and not kept, because these tests restart the game between calls.
    static GameData& Save() { return *PlayerAccount::GameData(); }

    /// A fresh install of that name, whose player then earns and buys: the totals that it and its cloud copy must
    /// reach, as TotalsOf gives them.
    std::string StartWithChanges(const char* install) {
        RestartAsAnotherInstall(install);
        StartGame(ONLINE_OBJECT);
        StartAccount();
        // The starting cash is read from the game, so the expected text holds whatever amount a
        // new player gets. If that were 1000, the result would be "21000 67 5 / 21000 67 5": the
        // purchase takes nothing off the cash, and a new player has no hard cash.
        const int startCash = Save().PlayerSoftCash();
        Save().AddPlayerSoftCash(20'000);
        Save().AddPlayerHardCash(67);
        Save().PurchaseItem(SHIELD, 0, 5);
        return fmt::format("{0} 67 5 / {0} 67 5", startCash + 20'000);
    }
};

TEST_F(CloudCopyTest, ALostLocalSaveComesBackFromTheCloudAndAnotherInstallSeesNone) {
    StartAccount();
    const int startCash = Save().PlayerSoftCash();
    Save().AddPlayerSoftCash(4321);
    Save().PurchaseItem(SHIELD, 0, 3);
    Save().ForceWriteToServer();
    // Waits for the store to count the write instead of for a callback, since ForceWriteToServer
    // is given none.
    for (double waited = 0.0; waited < ANSWER_SECONDS && Records().Writes() == 0; waited += FRAME_SECONDS) {
        RunFrames();
    }
    ASSERT_TRUE(Records().Record(DataFolder::DeviceId()).has_value());
    const std::string deviceId = DataFolder::DeviceId();

    // The preferences go, the device id stays.
    StoredPrefs::DeleteAll();
    StoredPrefs::Save();
    Restart();
    StartGame(ONLINE_OBJECT);
    EXPECT_EQ(DataFolder::DeviceId(), deviceId);
    StartAccount();
    // The preferences are gone, so these totals can only have come from the record in the cloud.
    EXPECT_EQ(Save().PlayerSoftCash(), startCash + 4321);
    EXPECT_EQ(Save().GetItemCount(SHIELD), 3);

    RestartAsAnotherInstall("other");
    StartGame(ONLINE_OBJECT);
    // The restore above would also work with one record shared by everybody. A different id that
    // finds just the starting values shows that the record belongs to the install.
    EXPECT_NE(DataFolder::DeviceId(), deviceId);
    StartAccount();
    EXPECT_EQ(Save().PlayerSoftCash(), startCash);
    EXPECT_EQ(Save().GetItemCount(SHIELD), 0);
    // One startup query for each of the three game starts.
    EXPECT_THAT(backend.Operations(), testing::Contains("sq4").Times(3));
}

/// Skullies, bucks and shields, here and in the cloud copy.
std::string TotalsOf(GameData& data, const std::optional<std::string>& cloudText) {
    const Result<std::string> json = DecodeSaveText(data, cloudText.value_or(""), SaveCopy::CLOUD);
    const Result<SaveRecord> cloud = json ? ParseSaveRecord(*json) : json.Error();
    // The first purchased item is taken for the shields, as StartWithChanges buys nothing else.
    const std::string inCloud =
        cloud ? fmt::format("{} {} {}", (*cloud)["PlayerSoftCash"].AsNumber(), (*cloud)["PlayerHardCash"].AsNumber(),
                            (*cloud)["PurchasedItems"].Items().at(0)["count"].AsNumber())
              : "none";
    return fmt::format("{} {} {} / {}", data.PlayerSoftCash(), data.PlayerHardCash(), data.GetItemCount(SHIELD),
                       inCloud);
}

// The store has the changes, but the game was not told and still regards them as unsent. Adding
// them again on the next start would give 134 hard cash and 10 shields instead of 67 and 5.
TEST_F(CloudCopyTest, AWriteWhoseAnswerIsLostOrLateIsCountedOnceOverTwoStarts) {
    for (const auto mode : {BackendStandIn::Mode::LoseAnswer, BackendStandIn::Mode::AnswerLate}) {
        // Each mode gets an install of its own, so the second round does not begin with the record
        // of the first.
        const std::string expected = StartWithChanges(mode == BackendStandIn::Mode::LoseAnswer ? "lost" : "late");

        const int writes = Records().Writes();
        backend.SetMode(mode);
        Save().ForceWriteToServer();
        // Runs past the time-out, so the game has given up on the write before it is restarted.
        RunSeconds(CorvaluneInfo::DEFAULT_TIMEOUT + 1.0);
        ASSERT_EQ(Records().Writes(), writes + 1) << "the store kept the write";
        backend.SetMode(BackendStandIn::Mode::Answer);

        // The first start has to recognise the changes in the cloud as its own. The second shows
        // that the first left nothing behind that would be added later.
        for (int start = 1; start <= 2; ++start) {
            Restart();
            StartGame(ONLINE_OBJECT);
            StartAccount();
            // Asks for a sync with an empty callback; the result is judged by the totals alone.
            Save().Sync(OnWebDataStoreRes());
            RunSeconds(2.0);
            EXPECT_EQ(TotalsOf(Save(), Records().Record(DataFolder::DeviceId())), expected)
                << static_cast<int>(mode) << ", start " << start;
        }
    }
}

TEST_F(CloudCopyTest, ASyncWriteThatAnotherRequestTakesOverKeepsItsChangesAndCountsThemOnce) {
    // To the game both cases look alike, a write that was taken over. In one the store lacks the
    // changes, so they must be sent again; in the other it has them, so they must not be added
    // twice.
    for (const bool stored : {false, true}) {
        const std::string expected = StartWithChanges(stored ? "stored" : "unsent");

        const int writes = Records().Writes();
        backend.SetMode(BackendStandIn::Mode::AnswerLate);
        Save().ForceWriteToServer();
        // Unsent, the write waits for its token; stored, its answer is held back.
        for (int frame = 0; stored && frame < 300 && Records().Writes() == writes; ++frame) {
            RunFrames();
        }
        // Proves that the intended state was reached: without a frame run nothing has been stored,
        // and otherwise exactly one write has.
        ASSERT_EQ(Records().Writes(), writes + (stored ? 1 : 0));
        answers.clear();
        // Takes the store away from the save's own write, which is then told false in both cases.
        MirtelDataStore::ReadData(Collect());
        backend.SetMode(BackendStandIn::Mode::Answer);
        AwaitAnswers();
        EXPECT_EQ(answers.size(), 1u) << "the read that took over is answered, once";

        // This sync has to settle the changes that the interrupted write left open, without a
        // restart in between.
        Save().Sync(OnWebDataStoreRes());
        RunSeconds(2.0);
        EXPECT_EQ(TotalsOf(Save(), Records().Record(DataFolder::DeviceId())), expected)
            << (stored ? "stored" : "unsent");
    }
}

}  // namespace
}  // namespace vallundo
