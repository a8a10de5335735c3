#include "online/leaderboards/leaderboard_manager.h"

#include <limits>

#include "core/text/string_util.h"
#include "engine/platform/settings.h"
#include "online/commands/startup_commands.h"
#include "online/leaderboards/backend_corvalune.h"
#include "online/leaderboards/leaderboard_type_manager.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"
#include "support/stand_in_leaderboards.h"

namespace vallundo {
namespace {

using testing::ElementsAre;

constexpr std::string_view CLIENT = R"({"name": "Backend", "components": {"CorvaluneInfo": {},
    "LeaderboardManager": {}, "LeaderboardTypeManager": {}}})";

struct Heard {
    bool result = false;
    std::vector<int> scores;
    std::vector<int> ranks;
};

class LeaderboardManagerTest : public EngineTest {
protected:
    LeaderboardManagerTest() {
        Spawn(CLIENT);
        Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
        for (const auto& [id, score] : {std::pair{"ann", 30}, std::pair{"bob", 10}, std::pair{"cid", 20}}) {
            Board().AddScore("score", {id, std::string("Rider ") + id, score, 4, 86400});
        }
    }

    StandInLeaderboards& Board() { return backend.Find<StandInLeaderboards>(); }
    static LeaderboardManager& Manager() { return *LeaderboardManager::Instance(); }

    CorvaluneGetScoresRes Note() {
        return [this](bool result, const std::vector<GameLeaderboard>& rows) {
            Heard entry{result, {}, {}};
            for (const GameLeaderboard& row : rows) {
                entry.scores.push_back(row.score);
                entry.ranks.push_back(row.rank);
            }
            heard.push_back(entry);
        };
    }

    int Count(std::string_view op) const {
        const std::vector<std::string> ops = backend.Operations();
        return static_cast<int>(std::count(ops.begin(), ops.end(), op));
    }

    /// Makes the stand-in answer `op` with this text, in base64 inside "[res]".
    void AnswerEncoded(const std::string& op, const std::string& text) {
        backend.Serve(op, [text](const StandInForm&) {
            return BackendStandIn::Tagged("[res]", StringUtil::EncodeTo64(std::string_view(text)), "[/res]");
        });
    }

    BackendStandIn backend;
    std::vector<Heard> heard;
};

TEST_F(LeaderboardManagerTest, PagesComeFromTheServerOnceEveryTwentySeconds) {
    Manager().GetScores("score", 1, 10, LeaderboardTime::ALL_TIME, Note());
    RunSeconds(2.0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].result);
    EXPECT_THAT(heard[0].scores, ElementsAre(20, 10));
    EXPECT_THAT(heard[0].ranks, ElementsAre(1, 2));

    RunSeconds(8.0);
    Manager().GetScores("score", 1, 10, LeaderboardTime::ALL_TIME, Note());
    ASSERT_EQ(heard.size(), 2u) << "a fresh page answers inside the call";
    EXPECT_EQ(heard[1].scores, heard[0].scores);
    EXPECT_EQ(Count("lbgs"), 1);

    Manager().GetScores("score", 1, 10, LeaderboardTime::DAY, Note());
    RunSeconds(11.0);
    Manager().GetScores("score", 1, 10, LeaderboardTime::ALL_TIME, Note());
    RunSeconds(2.0);
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(Count("lbgs"), 3) << "another period is another key, and 21 s is stale";
}

TEST_F(LeaderboardManagerTest, UnreadableRowsAreSkippedAndTheRestKeepTheirOrder) {
    const std::string ok = StringUtil::EncodeTo64(std::string_view("a"));
    AnswerEncoded("lbgs", ok + ";" + ok + ";5;1;0[sep]" + ok + ";" + ok + ";5;1[sep][sep]" + ok + ";" + ok +
                              ";99999999999;1;0[sep]" + ok + ";!!;5;1;0[sep]" + ok + ";" + ok + ";7;2;86400");
    Manager().GetScores("score", 40, 10, LeaderboardTime::DAY, Note());
    RunSeconds(2.0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_THAT(heard[0].scores, ElementsAre(5, 7));
    EXPECT_THAT(heard[0].ranks, ElementsAre(40, 41));

    backend.Serve("lbgs", [](const StandInForm&) { return std::string("[res]not base64![/res]"); });
    Manager().GetScores("other", 0, 10, LeaderboardTime::DAY, Note());
    RunSeconds(2.0);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[1].result);
}

TEST_F(LeaderboardManagerTest, PagesFromAnyStartAreRankedWithinRange) {
    const std::string a = StringUtil::EncodeTo64(std::string_view("a"));
    const std::string row = a + ";" + a + ";2147483647;1;0";
    AnswerEncoded("lbgs", row + "[sep]" + row + "[sep]" + row);
    const int largest = std::numeric_limits<int>::max();
    for (const auto& [start, ranks] : {std::pair{0, std::vector{0, 1, 2}}, std::pair{-2, std::vector{-2, -1, 0}},
                                       std::pair{largest - 1, std::vector{largest - 1, largest, largest}}}) {
        heard.clear();
        Manager().GetScores("score", start, 3, LeaderboardTime::DAY, Note());
        RunSeconds(2.0);
        ASSERT_EQ(heard.size(), 1u) << start;
        EXPECT_EQ(heard[0].ranks, ranks) << "rows past the largest rank keep it";
        EXPECT_THAT(heard[0].scores, ElementsAre(largest, largest, largest));
    }
    AnswerEncoded("lbgs", "");
    heard.clear();
    Manager().GetScores("score", 1000, 3, LeaderboardTime::WEEK, Note());
    RunSeconds(2.0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].result) << "a page past the board's end is an empty success";
    EXPECT_TRUE(heard[0].scores.empty());
}

TEST_F(LeaderboardManagerTest, FriendsComeSortedByTheServersOrderAndShareOneCacheKey) {
    for (const std::string_view order : {"asc", "desc", "other"}) {
        const std::string o = StringUtil::EncodeTo64(std::string_view("o"));
        AnswerEncoded("lbgsf", std::string(order) + ";" + o + ";" + o + ";30;1;0[sep]" + o + ";" + o + ";10;1;0[sep]" +
                                   o + ";" + o + ";20;1;0");
        heard.clear();
        Manager().GetScoresFriends(std::string("b-") + std::string(order), LeaderboardTime::ALL_TIME, "me",
                                   std::vector<std::string>{"ann"}, Note());
        RunSeconds(2.0);
        ASSERT_EQ(heard.size(), 1u) << order;
        EXPECT_THAT(heard[0].scores, order == "asc" ? ElementsAre(10, 20, 30) : ElementsAre(30, 20, 10)) << order;
        EXPECT_THAT(heard[0].ranks, ElementsAre(0, 1, 2));
    }

    // Other friends within 20 s get the first answer: the key names only the board and the period.
    heard.clear();
    Manager().GetScoresFriends("b-asc", LeaderboardTime::ALL_TIME, "me", std::vector<std::string>{"bob", "cid"},
                               Note());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_THAT(heard[0].scores, ElementsAre(10, 20, 30));
    EXPECT_EQ(Count("lbgsf"), 3);
}

TEST_F(LeaderboardManagerTest, FriendsWithoutAListOrWithoutAnOrderWord) {
    Manager().GetScoresFriends("score", LeaderboardTime::ALL_TIME, "me", std::nullopt, Note());
    ASSERT_EQ(heard.size(), 1u) << "no list: answered inside the call";
    EXPECT_TRUE(heard[0].result);
    EXPECT_TRUE(heard[0].scores.empty());

    Manager().GetScoresFriends("score", LeaderboardTime::DAY, "cid", std::vector<std::string>{"ann"}, Note());
    RunSeconds(2.0);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_THAT(heard[1].scores, ElementsAre(30, 20)) << "the player's own row comes too";

    AnswerEncoded("lbgsf", "no order word here");
    Manager().GetScoresFriends("score", LeaderboardTime::WEEK, "me", std::vector<std::string>{}, Note());
    Manager().GetScores("score", 0, 1, LeaderboardTime::WEEK, Note());
    RunSeconds(3.0);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_FALSE(heard[2].result);
    EXPECT_THAT(heard[3].scores, ElementsAre(30)) << "the queue went on";
    EXPECT_EQ(Count("lbgsf"), 2);
    EXPECT_EQ(backend.Rejected(), 0);
}

TEST_F(LeaderboardManagerTest, AnEmptyFriendListEndsAtThePlayerIdAndAnswersThePlayersOwnRow) {
    Manager().GetScoresFriends("score", LeaderboardTime::DAY, "cid", std::vector<std::string>{}, Note());
    RunSeconds(2.0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].result);
    EXPECT_THAT(heard[0].scores, ElementsAre(20));
    EXPECT_EQ(backend.Rejected(), 0) << "three fields, and no empty friend id after the player's";
}

TEST_F(LeaderboardManagerTest, TheServersBackendGivesEveryAnswerToTheLatestCallerAndKeepsRowsOverAFailure) {
    BackendLeaderboardsCorvalune& boards = BackendLeaderboardsCorvalune::GetInstance();
    std::vector<std::string> first;
    std::vector<std::string> latest;
    const auto note = [](std::vector<std::string>& into) {
        return [&into](bool result, const std::string& error) { into.push_back(result ? "ok" : error); };
    };
    boards.GetScoresFriends("score", LeaderboardTime::ALL_TIME, {"ann"}, note(first));
    boards.GetScoresFriends("score", LeaderboardTime::WEEK, {"bob"}, note(latest));
    RunSeconds(3.0);
    EXPECT_TRUE(first.empty());
    EXPECT_THAT(latest, ElementsAre("ok", "ok")) << "both queries are queued, and both answers go to the latest caller";
    ASSERT_EQ(boards.GetScoreData().size(), 1u);
    EXPECT_EQ(boards.GetScoreData()[0].score, 10) << "the rows of the later answer";

    backend.Serve("lbgsf", [](const StandInForm&) { return std::string("[err]down[/err]"); });
    boards.GetScoresFriends("score", LeaderboardTime::DAY, {"cid"}, note(latest));
    RunSeconds(2.0);
    EXPECT_EQ(latest.back(), "Unknown error");
    ASSERT_EQ(boards.GetScoreData().size(), 1u);
    EXPECT_EQ(boards.GetScoreData()[0].score, 10) << "a failure keeps the earlier rows";
}

TEST_F(LeaderboardManagerTest, TheServersBackendAsksNeitherTheTimeLeftNorAScoreById) {
    BackendLeaderboardsCorvalune& boards = BackendLeaderboardsCorvalune::GetInstance();
    int answers = 0;
    boards.GetTimeLeftToReset([&answers](bool, TimeSpan) { ++answers; });
    boards.GetScoreById("ann", "score", [&answers](bool, int) { ++answers; });
    RunSeconds(2.0);
    EXPECT_EQ(answers, 0);
    EXPECT_THAT(backend.Operations(), testing::IsEmpty());
}

TEST_F(LeaderboardManagerTest, TimeLeftIsAskedAtMostOnceAnHour) {
    std::vector<std::pair<bool, TimeSpan>> times;
    const CorvaluneGetTimeLeftToResetRes note = [&times](bool result, TimeSpan left) {
        times.emplace_back(result, left);
    };
    backend.Serve("lbttr", [](const StandInForm&) { return std::string("[res]soon[/res]"); });
    Manager().GetTimeLeftToReset(note);
    RunSeconds(2.0);
    Board().SetTimeLeft(7200);
    backend.Serve("lbttr", [](const StandInForm&) { return std::string("[res]7200[/res]"); });
    Manager().GetTimeLeftToReset(note);
    RunSeconds(2.0);
    RunSeconds(1800.0);
    Manager().GetTimeLeftToReset(note);
    EXPECT_EQ(Count("lbttr"), 2) << "a failed answer is not kept";
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(times[0], std::pair(false, TimeSpan::Min()));
    EXPECT_EQ(times[1], std::pair(true, TimeSpan::FromHours(2)));
    EXPECT_EQ(times[2], times[1]) << "the kept answer comes back unchanged";

    RunSeconds(1801.0);
    Manager().GetTimeLeftToReset(note);
    RunSeconds(2.0);
    EXPECT_EQ(Count("lbttr"), 3);
}

TEST_F(LeaderboardManagerTest, ReportsTakeAFreshTokenAndEveryRecordWaitsForTheOneBefore) {
    std::vector<std::string> order;
    Manager().ReportScore("dan", "Dan", "score", 25, 3, [&order](bool result, const std::string& text) {
        order.push_back(result ? "report " + text : "report failed");
    });
    EXPECT_EQ(Manager().Current(), LeaderboardManager::CurCmd::GET_TOKEN);
    Manager().GetScoreById("dan", "score", [&order](bool, int score) { order.push_back(std::to_string(score)); });
    Manager().GetScores("score", 0, 2, LeaderboardTime::DAY, [&order](bool, const std::vector<GameLeaderboard>& rows) {
        order.push_back("page " + std::to_string(rows.size()));
    });
    Manager().GetScoreById("nobody", "score", [&order](bool, int score) { order.push_back(std::to_string(score)); });
    EXPECT_EQ(Manager().QueuedCount(), 3u);
    RunSeconds(4.0);
    EXPECT_THAT(order, ElementsAre("report ok", "25", "page 2", "0"));
    EXPECT_EQ(Board().Board("score").at(1).playerId, "dan");
    EXPECT_EQ(Board().Board("score").at(1).level, 3);

    backend.Serve("lbgsid", [](const StandInForm&) { return std::string("[res]many[/res]"); });
    Manager().GetScoreById("dan", "score",
                           [&order](bool result, int score) { order.push_back(result ? std::to_string(score) : "x"); });
    RunSeconds(2.0);
    EXPECT_EQ(order.back(), "0") << "a score that is no number is 0, still a success";
    EXPECT_EQ(backend.Rejected(), 0);
    EXPECT_EQ(Manager().Current(), LeaderboardManager::CurCmd::NONE);
}

TEST_F(LeaderboardManagerTest, AFailedTokenFailsTheReportWithNoTextAndTheQueueGoesOn) {
    backend.Serve("gt", [](const StandInForm&) { return std::string("[err]no tokens today[/err]"); });
    std::vector<std::string> order;
    Manager().ReportScore("dan", "Dan", "score", 25, 3, [&order](bool result, const std::string& text) {
        order.push_back(result ? "sent" : "failed:" + text);
    });
    Manager().GetScoreById("ann", "score", [&order](bool, int score) { order.push_back(std::to_string(score)); });
    RunSeconds(3.0);
    EXPECT_THAT(order, ElementsAre("failed:", "30"));
    EXPECT_EQ(Count("lbas2"), 0);

    // While another feature waits for its token, the report fails inside the call and the next record still runs.
    order.clear();
    CmdGetToken::GetToken([](bool, const std::string&) {});
    Manager().ReportScore("dan", "Dan", "score", 25, 3, [&order](bool result, const std::string& text) {
        order.push_back(result ? "sent" : "failed:" + text);
    });
    EXPECT_THAT(order, ElementsAre("failed:"));
    Manager().GetScoreById("bob", "score", [&order](bool, int score) { order.push_back(std::to_string(score)); });
    RunSeconds(3.0);
    EXPECT_THAT(order, ElementsAre("failed:", "10"));
}

TEST_F(LeaderboardManagerTest, ACachedAnswersCallbackMayQueueAnotherQuery) {
    Manager().GetScores("score", 0, 1, LeaderboardTime::DAY, Note());
    RunSeconds(2.0);
    Manager().GetScores("score", 0, 1, LeaderboardTime::DAY, [this](bool, const std::vector<GameLeaderboard>&) {
        Manager().GetScores("score", 1, 1, LeaderboardTime::DAY, Note());
        EXPECT_EQ(Manager().QueuedCount(), 1u) << "it only joins the queue while the cached record runs";
    });
    RunSeconds(2.0);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_THAT(heard[1].scores, ElementsAre(20));
}

TEST_F(LeaderboardManagerTest, TypesAreAddedAndListed) {
    std::vector<std::string> heardTypes;
    const CorvaluneLeaderboardTypeListRes list = [&heardTypes](bool result, const std::vector<LeaderboardType>* types) {
        heardTypes.push_back(!result ? "failed" : types == nullptr ? "none" : std::to_string(types->size()));
        if (types != nullptr && types->size() == 2) {
            EXPECT_TRUE((*types)[0].lowToHigh);
            EXPECT_EQ((*types)[0].maxScore, 100.0f);
            EXPECT_FALSE((*types)[1].lowToHigh);
            EXPECT_EQ((*types)[1].minScore, -1.0f);
        }
    };
    LeaderboardTypeManager::Instance()->List(list);
    RunSeconds(2.0);
    LeaderboardTypeManager::Instance()->Add("a", "A", true, 0, 100, [](bool, const std::string&) {});
    RunSeconds(2.0);
    LeaderboardTypeManager::Instance()->Add("b", "B", false, -1, -1, [](bool, const std::string&) {});
    RunSeconds(2.0);
    LeaderboardTypeManager::Instance()->List(list);
    RunSeconds(2.0);
    AnswerEncoded("ltl", "x;y[sep]");
    LeaderboardTypeManager::Instance()->List(list);
    RunSeconds(2.0);
    EXPECT_THAT(heardTypes, ElementsAre("none", "2", "1"));
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("Wrong number of args in LeaderboardType. args: x"));
}

}  // namespace
}  // namespace vallundo
