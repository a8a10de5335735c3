#include "online/cheat_console_server.h"

#include <algorithm>

#include "engine/platform/settings.h"
#include "online/commands/startup_commands.h"
#include "online/corvalune_info.h"
#include "online/startup/startup_query.h"
#include "online/take_over.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"
#include "support/stand_in_codes.h"

namespace vallundo {
namespace {

constexpr std::string_view CLIENT = R"({"name": "Backend", "components": {"CorvaluneInfo": {}, "StartupQuery": {},
    "CheatConsoleServer": {}}})";

// Has to cover two round trips in a row, the token and then the operation itself.
constexpr double ANSWER_SECONDS = 2.0;

/// What a get answered.
struct Reward {
    bool result = false;
    std::string text;
    // Minus one cannot be mistaken for the zeros of a failed get, so an answer that did not come
    // differs from one that failed.
    int itemId = -1;
    int itemCount = -1;
    std::int64_t cheatId = -1;

    bool operator==(const Reward&) const = default;
};

// GoogleTest finds this overload through the argument type and uses it to print a reward when a
// comparison fails.
void PrintTo(const Reward& reward, std::ostream* out) {
    *out << reward.result << " '" << reward.text << "' " << reward.itemId << " " << reward.itemCount << " "
         << reward.cheatId;
}

class CheatConsoleServerTest : public EngineTest {
protected:
    CheatConsoleServerTest() {
        Spawn(CLIENT);
        Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
    }

    static CheatConsoleServer& Server() { return *CheatConsoleServer::Instance(); }
    StandInCodes& Codes() { return backend.Find<StandInCodes>(); }

    // The callback holds a reference to the vector, which therefore has to outlive the last answer
    // that can still arrive.
    static BackendGetCheatRes Note(std::vector<Reward>& rewards) {
        return [&rewards](bool result, const std::string& text, int itemId, int itemCount, std::int64_t cheatId) {
            rewards.push_back({result, text, itemId, itemCount, cheatId});
        };
    }

    /// The one answer of a get.
    Reward Get(const std::string& code) {
        std::vector<Reward> rewards;
        Server().GetCheat(code, Note(rewards));
        RunSeconds(ANSWER_SECONDS);
        // Any other size means a lost or a repeated answer. The check does not stop the test,
        // hence the fallback to a default Reward below.
        EXPECT_EQ(rewards.size(), 1u) << code;
        return rewards.empty() ? Reward() : rewards[0];
    }

    /// The lines of a list, and its text.
    std::pair<std::string, std::vector<std::string>> List() {
        std::pair<std::string, std::vector<std::string>> listed;
        Server().ListCheats([&listed](bool result, const std::string& text, const std::vector<std::string>& cheats) {
            // This runs inside the callback, so a list that is not answered passes here and shows
            // up as an empty pair in the caller's comparison.
            EXPECT_TRUE(result) << text;
            listed = {text, cheats};
        });
        RunSeconds(ANSWER_SECONDS);
        return listed;
    }

    BackendStandIn backend;
};

TEST_F(CheatConsoleServerTest, AGetReadsThreeNumbersAndFailsWithZerosOnAnythingElse) {
    EXPECT_EQ(Get("1234"), (Reward{true, "", 2500, 300, 77}));
    EXPECT_EQ(Get("1200"), (Reward{false, std::string(StandInCodes::UNKNOWN), 0, 0, 0}));
    // With the debug messages on, each kind of failure logs its own line.
    CorvaluneInfo::Instance()->showDebugMessages = true;
    struct Case {
        std::string body;
        std::string text;
        std::string log;
    };
    // A frame that reads well but holds two or four fields is logged as a true result and still
    // fails the get. A field that is no number quotes the payload without its tags, while an
    // unreadable frame quotes the whole body, tags included. The value 99999999999 consists of
    // digits but exceeds 2147483647, the largest 32-bit int, and fails like the malformed 3x0.
    for (const Case& reply : {
             Case{"[res]2500,300[/res]", std::string(CmdGetCheat::WRONG_FIELD_COUNT), "CmdGetCheat. Result: True"},
             Case{"[res]2500,300,77,1[/res]", std::string(CmdGetCheat::WRONG_FIELD_COUNT), "CmdGetCheat. Result: True"},
             Case{"[res]2500,3x0,77[/res]", "Error parsing the response from server. Response: 2500,3x0,77",
                  "CmdGetCheat. Received with error. Raw text: 2500,3x0,77"},
             Case{"[res]2500,99999999999,77[/res]",
                  "Error parsing the response from server. Response: 2500,99999999999,77",
                  "CmdGetCheat. Received with error. Raw text: 2500,99999999999,77"},
             Case{"[err]The cheat code was already used[/err]", "The cheat code was already used",
                  "CmdGetCheat. Received with error: The cheat code was already used"},
             Case{"[res]2500,300,77", "Error parsing the response from server. Response: [res]2500,300,77",
                  "CmdGetCheat. Received with error. Raw text: [res]2500,300,77"},
             Case{"nothing", "Error parsing the response from server. Response: nothing",
                  "CmdGetCheat. Received with error. Raw text: nothing"},
         }) {
        // Replaces the backend's reply to the coming get, so the code 1234, which is good in
        // itself, brings the body of this case.
        Codes().SetNextGetAnswer(reply.body);
        EXPECT_EQ(Get("1234"), (Reward{false, reply.text, 0, 0, 0})) << reply.body;
        EXPECT_THAT(LoggedText(), testing::HasSubstr(reply.log)) << reply.body;
    }
    EXPECT_THAT(LoggedText(), testing::Not(testing::HasSubstr("CmdGetCheat. Error:"))) << "no transport failed";
    EXPECT_EQ(backend.Rejected(), 0) << "each get carries a fresh token, the code and the device";
}

TEST_F(CheatConsoleServerTest, ADeveloperWritesListsAndDeletesCodes) {
    std::vector<std::string> heard;
    Server().WriteCheat("5555", 2501, 7, 2, 1, [&heard](bool result, const std::string& text) {
        // The prefix keeps a refusal from passing for a success that carries the same text.
        heard.push_back(result ? text : "failed: " + text);
    });
    RunSeconds(ANSWER_SECONDS);
    EXPECT_EQ(heard, std::vector<std::string>{"Cheat 5555 written"});
    // The backend gives out the id, so it is looked up there instead of being written into the
    // test.
    EXPECT_EQ(Get("5555"), (Reward{true, "", 2501, 7, Codes().Find("5555")->id}));

    const auto [text, lines] = List();
    EXPECT_EQ(text, "");
    EXPECT_THAT(lines, testing::Contains(testing::StartsWith("5555 ")));
    // The backend starts with six codes, and 5555 is the seventh.
    EXPECT_EQ(lines.size(), 7u);

    Server().DeleteAllCheats(
        [&heard](bool result, const std::string& answer) { heard.push_back(result ? answer : "failed: " + answer); });
    RunSeconds(ANSWER_SECONDS);
    EXPECT_EQ(heard.back(), "7 cheats deleted");
    // With nothing left the list still succeeds: it has no lines, and its text says so.
    EXPECT_EQ(List(), (std::pair<std::string, std::vector<std::string>>{"No cheats", {}}));
    EXPECT_EQ(backend.Rejected(), 0);
}

TEST_F(CheatConsoleServerTest, ACallMadeBeforeThePreviousAnsweredTakesOverAndThePreviousCallerHearsFalse) {
    enum class Op { GET, WRITE, LIST, DELETE_ALL };
    // A call taken over during GET_TOKEN leaves one "gt" in the operations, because the later call
    // uses that token. One taken over after its request went out costs a second "gt". The codes
    // carry over from case to case: the six at the start and the 5555 of the third case make the 7
    // deleted in the fourth.
    struct Case {
        Op first;
        CheatConsoleServer::CurCmd runningStep;  ///< How far the first call has come when the second is made.
        Op second;
        std::vector<std::string> answers;  ///< In the order they came.
        std::vector<std::string> operations;
    };
    using Cmd = CheatConsoleServer::CurCmd;
    const std::string takenOver = fmt::format("first false {}", TAKEN_OVER);
    // In this order: the last deletes every code.
    const Case cases[] = {
        // The token on its way serves the later call.
        {Op::GET, Cmd::GET_TOKEN, Op::GET, {takenOver + " 0 0 0", "second true  2501 25 78"}, {"gt", "gc"}},
        // The get already sent is no longer read.
        {Op::GET, Cmd::GET_CHEAT, Op::LIST, {takenOver + " 0 0 0", "second true  6 lines"}, {"gt", "gc", "gt", "lc"}},
        {Op::LIST, Cmd::GET_TOKEN, Op::WRITE, {takenOver + " 0 lines", "second true Cheat 5555 written"}, {"gt", "wc"}},
        // The write of 6666 never goes out.
        {Op::WRITE, Cmd::GET_TOKEN, Op::DELETE_ALL, {takenOver, "second true 7 cheats deleted"}, {"gt", "dc"}},
    };
    std::vector<std::string> heard;
    // Starts one operation for the named caller and turns its answer into a single line, so that
    // answers of different shapes can be compared in one list in the order they came.
    const auto call = [&heard](Op op, const std::string& who) {
        const auto note = [&heard, who](bool result, const std::string& text, const std::string& rest) {
            heard.push_back(fmt::format("{} {} {}{}", who, result, text, rest));
        };
        switch (op) {
            case Op::GET:
                // The callers ask for different codes, so an answer meant for the first cannot
                // pass for the second's: 1234 gives 2500, 300 and 77, while 2026 gives 2501, 25
                // and 78.
                return Server().GetCheat(
                    who == "first" ? "1234" : "2026",
                    [note](bool result, const std::string& text, int item, int count, std::int64_t id) {
                        note(result, text, fmt::format(" {} {} {}", item, count, id));
                    });
            case Op::WRITE:
                return Server().WriteCheat(who == "first" ? "6666" : "5555", 2501, 7, 2, 1,
                                           [note](bool result, const std::string& text) { note(result, text, ""); });
            case Op::LIST:
                return Server().ListCheats(
                    [note](bool result, const std::string& text, const std::vector<std::string>& cheats) {
                        note(result, text, fmt::format(" {} lines", cheats.size()));
                    });
            case Op::DELETE_ALL:
                return Server().DeleteAllCheats(
                    [note](bool result, const std::string& text) { note(result, text, ""); });
        }
    };
    for (const Case& test : cases) {
        const std::string name = fmt::format("{} then {}", static_cast<int>(test.first), static_cast<int>(test.second));
        heard.clear();
        const std::size_t sentBefore = backend.Operations().size();
        call(test.first, "first");
        // Runs frame by frame and stops as soon as the step is reached, since a longer run could
        // finish the first call before the second is made. The limit of 120 frames turns a step
        // that is not reached into a failed assertion instead of an endless loop.
        for (int frame = 0; frame < 120 && Server().Current() != test.runningStep; ++frame) {
            RunFrames();
        }
        ASSERT_EQ(Server().Current(), test.runningStep) << name;
        call(test.second, "second");
        // No frame has run since the second call, so this one answer was given inside it.
        ASSERT_EQ(heard.size(), 1u) << name << ": the first caller hears at once";
        RunSeconds(ANSWER_SECONDS);
        EXPECT_EQ(heard, test.answers) << name;
        // The table lists operations in the order they are sent, but the comparison is made on
        // sorted lists: it proves which operations arrived and how often, not their order.
        std::vector<std::string> expected = test.operations;
        std::ranges::sort(expected);
        EXPECT_EQ(backend.OperationsSince(sentBefore), expected) << name;
    }
    // The first caller's write was taken over while its token was on the way, so its code must not
    // exist.
    EXPECT_FALSE(Codes().Find("6666").has_value());
    EXPECT_EQ(backend.Rejected(), 0);
}

TEST_F(CheatConsoleServerTest, AGetWhileAnotherFeatureWaitsForItsTokenFailsAtOnceAndLeavesThatTokenAlone) {
    bool started = false;
    // Occupies the shared token request before the get is made; no frame runs in between.
    StartupQuery::SendStartupInfo("device", "player", "en", StartupQuery::ALL_PARTS,
                                  [&started](bool result, std::shared_ptr<const StartupInfo>) { started = result; });
    std::vector<Reward> rewards;
    Server().GetCheat("1234", Note(rewards));
    EXPECT_EQ(rewards, (std::vector<Reward>{{false, std::string(CmdGetToken::IN_PROGRESS), 0, 0, 0}}));
    // A refused get must not leave the server in a running step, and the get at the end of the
    // test shows that it still works.
    EXPECT_EQ(Server().Current(), CheatConsoleServer::CurCmd::NONE);
    RunSeconds(ANSWER_SECONDS);
    EXPECT_TRUE(started) << "the other feature's token still comes";
    EXPECT_EQ(Get("1234").itemId, 2500);
}

TEST_F(CheatConsoleServerTest, WithNoBackendEveryOperationFailsThroughItsCallback) {
    Settings::Set(Settings::BACKEND_ADDRESS, "");
    EXPECT_EQ(Get("1234").result, false);
    // Starts as true so that a callback that does not run fails the test as well.
    bool listed = true;
    Server().ListCheats([&listed](bool result, const std::string&, const std::vector<std::string>& cheats) {
        listed = result || !cheats.empty();
    });
    RunSeconds(ANSWER_SECONDS);
    EXPECT_FALSE(listed);
    EXPECT_TRUE(backend.Operations().empty());
}

}  // namespace
}  // namespace vallundo
