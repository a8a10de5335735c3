#include "online/leaderboards/mirtel_leaderboards.h"

#include "engine/platform/phone_services.h"
#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "online/leaderboards/backend_game_center.h"
#include "online/leaderboards/mirtel_achievements.h"
#include "online/leaderboards/mirtel_factory.h"
#include "online/leaderboards/mirtel_leaderboards_and_achievements_back_end.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"
#include "support/stand_in_leaderboards.h"

namespace vallundo {
namespace {

using Facade = MirtelLeaderboardsAndAchievementsBackEnd;
using testing::HasSubstr;

constexpr std::string_view CLIENT = R"({"name": "Backend", "components": {"CorvaluneInfo": {},
    "LeaderboardManager": {}}})";
// Ids and order flags pair up by index: "score" has false, so a higher score is better, and "time"
// has true, so a lower one is. StartGame() fills in the %s.
constexpr std::string_view MIRTEL = R"({"name": "Mirtel", "components": {
    "MirtelConfig": {"lbAndAchsAndroid": "%s"},
    "MirtelLeaderboards": {"leaderboardsIds": ["score", "time"], "lowToHighOrder": [false, true]},
    "MirtelAchievements": {"achievementsIds": ["first", "second"]}}})";

class MirtelLeaderboardsTest : public EngineTest {
protected:
    MirtelLeaderboardsTest() { StartGame(); }

    void StartGame(std::string_view type = "CORVALUNE") {
        Spawn(CLIENT);
        std::string mirtel(MIRTEL);
        // The 2 is the length of "%s". The edit is made on a copy, so MIRTEL keeps its placeholder
        // for the next start.
        mirtel.replace(mirtel.find("%s"), 2, type);
        Spawn(mirtel);
        // The first test reads the facade's state straight after construction, so the start-up has
        // to be through its first handshake here.
        RunFrames(2);
    }

    std::size_t SendsOf(std::string_view op) const {
        const std::vector<std::string> ops = backend.Operations();
        return static_cast<std::size_t>(std::count(ops.begin(), ops.end(), op));
    }

    void ServerIsBack() { Settings::Set(Settings::BACKEND_ADDRESS, backend.Address()); }

    static MirtelLeaderboards& Boards() { return *MirtelLeaderboards::Instance(); }
    static MirtelAchievements& Achievements() { return *MirtelAchievements::Instance(); }
    // A stored score reads as "score,level", for example "100,3". The fallback "none" stands for a
    // missing key.
    static std::string Pending(std::string_view board) {
        return StoredPrefs::GetString(MirtelLeaderboards::PendingKey("default", board), "none");
    }
    std::vector<StandInLeaderboards::Score> Sent(const std::string& board) const {
        return backend.Find<StandInLeaderboards>().Board(board);
    }

    // Lives as long as the test, so what it recorded is still there after Restart().
    BackendStandIn backend;
};

TEST_F(MirtelLeaderboardsTest, ScoresKeptOfflineGoOutOnceTheServerIsBack) {
    EXPECT_EQ(Facade::State(), Facade::InitState::INITIAL_HANDSHAKE_DONE);
    EXPECT_EQ(Facade::CurrentMode(), Facade::Mode::OFFLINE);
    EXPECT_FALSE(Facade::IsLoggedIn());

    Boards().ReportScore("score", 100, 3);
    EXPECT_EQ(Pending("score"), "100,3");
    EXPECT_THAT(LoggedText(), HasSubstr("[Mirtel] Service not available."));
    // 90 is below the stored 100 on a board where higher is better, so the pending entry stays as
    // it was.
    Boards().ReportScore("score", 90, 3);
    EXPECT_THAT(LoggedText(), HasSubstr("[Mirtel] Score is not better than a previous already sent."));
    Boards().ReportScore("score", 120, 4);
    Boards().ReportScore("time", 50, 1);
    // Lower is better here: 40 replaces 50, and the 60 that follows is turned down, which leaves
    // "40,2".
    Boards().ReportScore("time", 40, 2);
    Boards().ReportScore("time", 60, 2);
    EXPECT_EQ(Pending("score"), "120,4");
    EXPECT_EQ(Pending("time"), "40,2");
    Boards().ReportScore("nowhere", 1, 1);
    EXPECT_THAT(TakeErrors(), HasSubstr("nowhere"));
    // Longer than the six seconds that an online report waits, so a timer armed by mistake would
    // have shown up as an operation.
    RunSeconds(8.0);
    EXPECT_TRUE(backend.Operations().empty());

    Restart();
    // The address has to be in place before StartGame(), whose login then finds the server. The
    // pending scores come from the stored preferences, which outlast the restart.
    ServerIsBack();
    StartGame();
    RunSeconds(3.0);
    ASSERT_EQ(Sent("score").size(), 1u) << "the first pending board goes on the first frame after the login";
    EXPECT_EQ(Sent("score")[0].score, 120);
    EXPECT_EQ(Sent("score")[0].level, 4);
    EXPECT_EQ(Pending("score"), "none");
    EXPECT_EQ(Pending("time"), "40,2") << "a send does not arm the next check";
    EXPECT_EQ(Facade::State(), Facade::InitState::SENDING_LBS);

    // The leaderboard screen starts the facade again as it opens.
    Facade::Init();
    RunSeconds(3.0);
    ASSERT_EQ(Sent("time").size(), 1u);
    EXPECT_EQ(Sent("time")[0].score, 40);
    EXPECT_EQ(Pending("time"), "none");
    // Still one: the score's pending key went with its successful send, so the second start finds
    // only the time to send.
    EXPECT_EQ(Sent("score").size(), 1u);
    EXPECT_EQ(backend.Rejected(), 0);
}

TEST_F(MirtelLeaderboardsTest, OnlineReportsWaitSixSecondsAndFailedOnesAreKeptUntilTheFifth) {
    ServerIsBack();
    Facade::Init();
    RunSeconds(1.0);
    EXPECT_TRUE(Facade::IsOnline());
    // From here on each send of a score gets an error back, which puts the score into the
    // preferences.
    backend.Serve("lbas2", [](const StandInForm&) { return std::string("[err]closed[/err]"); });

    Boards().ReportScore("score", 10, 1);
    RunSeconds(3.0);
    Boards().ReportScore("score", 11, 1);
    EXPECT_EQ(Pending("score"), "none") << "nothing is stored while the service is there";
    // 3.0 + 2.5 = 5.5 s after the first report, just short of the six seconds.
    RunSeconds(2.5);
    EXPECT_EQ(SendsOf("lbas2"), 0u);
    // Now 8.0 s after the first report but only 5.0 s after the second. A send by now shows that
    // the second report replaced the score without starting the wait again.
    RunSeconds(2.5);
    EXPECT_EQ(Pending("score"), "11,1") << "the send came 6 s after the first report and failed";

    // A check that follows a send starts past the board just sent, so every other one finds nothing.
    std::vector<std::string> pendings;
    for (int check = 0; check < 10; ++check) {
        const std::size_t sends = SendsOf("lbas2");
        Boards().ReportPendingScores(nullptr);
        RunSeconds(2.0);
        // A check that sent nothing is left out of the list. The timed send was the first failure,
        // so the four entries are failures two to five.
        if (SendsOf("lbas2") > sends) {
            pendings.push_back(Pending("score"));
        }
    }
    EXPECT_EQ(pendings, (std::vector<std::string>{"11,1", "11,1", "11,1", "none"}))
        << "the fifth failure drops the stored score, and a reading of the pendings no longer finds it";
}

TEST_F(MirtelLeaderboardsTest, UnlocksKeptOfflineGoOutWhenTheQueueIsArmedAgain) {
    std::vector<bool> heard;
    const MirtelCommandResult note = [&heard](bool result, const std::string&) { heard.push_back(result); };
    Achievements().UnlockAchievement("second", note);
    EXPECT_EQ(heard, std::vector<bool>{true}) << "answered at once";
    const std::string secondKey = MirtelAchievements::PendingKey("default", "second");
    EXPECT_TRUE(StoredPrefs::HasKey(secondKey));
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(StoredPrefs::GetInt(secondKey, -1), 0);
    Achievements().UnlockAchievement("third", note);
    EXPECT_THAT(TakeErrors(), HasSubstr("[Mirtel] Cannot find the specified achievement: third"));
    // An unknown id is logged as an error and its callback is not called, so the count stays at
    // one.
    EXPECT_EQ(heard.size(), 1u);

    ServerIsBack();
    heard.clear();
    Achievements().UnlockAchievement("first", note);
    // With the server there the answer needs frames to arrive, unlike the offline unlock, which
    // was answered inside the call.
    EXPECT_TRUE(heard.empty());
    RunFrames(2);
    EXPECT_EQ(heard, (std::vector<bool>{true, true})) << "the backend's answer, then the end of the check";
    EXPECT_TRUE(StoredPrefs::HasKey(secondKey)) << "one unlock per check";
    RunSeconds(2.5);
    EXPECT_FALSE(StoredPrefs::HasKey(secondKey));
    EXPECT_TRUE(Achievements().HasAchievement("first"));
    EXPECT_TRUE(Achievements().HasAchievement("second"));
    EXPECT_TRUE(Achievements().GetAchievementById("second")->submitted);

    heard.clear();
    Achievements().UnlockAchievement("second", note);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_THAT(LoggedText(), HasSubstr("[Mirtel] The achievement second was already sent to the backend"));
}

TEST_F(MirtelLeaderboardsTest, WithoutAServiceTheScoresWaitAndNoTimerFires) {
    Restart();
    ServerIsBack();
    // The server can be reached this time, so the lack of a back end alone keeps the score
    // waiting.
    StartGame("NONE");
    EXPECT_EQ(Facade::GetBackendLeaderboards(), nullptr);
    Boards().ReportScore("score", 5, 1);
    EXPECT_EQ(Pending("score"), "5,1");
    RunSeconds(8.0);
    EXPECT_TRUE(backend.Operations().empty());
    EXPECT_EQ(MirtelFactory::CreateBase(MirtelLeaderboardsAndAchievementsBackendType::NONE), nullptr);
    EXPECT_THAT(TakeErrors(), HasSubstr("MirtelFactory. The specified Mirtel Backend is unknown."));

    // The platform's game services are never active on the desktop.
    Facade::Init(MirtelLeaderboardsAndAchievementsBackendType::GAMECENTER, &Achievements(), &Boards(), "default");
    EXPECT_EQ(Facade::State(), Facade::InitState::INITIAL_HANDSHAKE_DONE);
    EXPECT_FALSE(Facade::IsOnline());
}

/// Platform services that hold each report's answer until the test gives it.
class HeldServices final : public GameServices {
public:
    // Keeps one handler: a second report before the answer would replace the first.
    void ReportScore(std::string_view, int, Handler<bool> done) override { held = std::move(done); }

    Handler<bool> held;
};

TEST_F(MirtelLeaderboardsTest, APendingCallbackIsAnEventThatTheNextOperationSetsAnew) {
    auto owned = std::make_unique<HeldServices>();
    // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the
    // object where it is, so the test can still reach it.
    HeldServices& services = *owned;
    GameServices::Install(std::move(owned));
    BackendLeaderboardsGameCenter& boards = BackendLeaderboardsGameCenter::GetInstance();
    std::vector<std::string> heard;
    const auto note = [&heard](std::string name) {
        return MirtelCommandResult(
            [&heard, name](bool result, const std::string&) { heard.push_back(name + (result ? " yes" : " no")); });
    };
    // Kept in variables so that Add() and Remove() are given the same object.
    const MirtelCommandResult watcher = note("watcher");
    const MirtelCommandResult dropped = note("dropped");

    boards.ReportScore("score", 10, 1, note("first"));
    // Added after ReportScore(), because the start of an operation sets the event to its own
    // callback and would drop handlers added earlier.
    boards.OnCmdResult().Add(watcher);
    boards.OnCmdResult().Add(dropped);
    boards.OnCmdResult().Remove(dropped);
    services.held(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"first yes", "watcher yes"}));

    heard.clear();
    boards.ReportScore("score", 20, 1, note("second"));
    // The watcher was not added again, so the second answer reaches just the callback passed with
    // the second report.
    services.held(false);
    EXPECT_EQ(heard, std::vector<std::string>{"second no"}) << "an answer clears the handlers it was heard by";
    GameServices::Install(std::make_unique<GameServices>());
}

}  // namespace
}  // namespace vallundo
