// The leaderboard and player-report developer forms, worked with the pointer as a developer works them.

#include <fmt/format.h>

#include "engine/input/raw_input.h"
#include "engine/platform/settings.h"
#include "engine/runtime/application.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"
#include "support/stand_in_leaderboards.h"
#include "support/stand_in_reports.h"

namespace vallundo {
namespace {

constexpr std::string_view CLIENT = R"({"name": "Backend", "components": {"CorvaluneInfo": {},
    "LeaderboardManager": {}, "LeaderboardTypeManager": {}, "PlayerInfoManager": {}}})";
constexpr std::string_view MIRTEL = R"({"name": "Mirtel", "components": {
    "MirtelConfig": {"statAndroid": "CORVALUNE"}, "MirtelPlayerInfoManager": {}}})";
/// The first button of a form whose only controls are buttons, in pixels from the screen's top left.
constexpr float FIRST_BUTTON_X = 100.0f;
constexpr float FIRST_BUTTON_Y = 36.0f;

class LeaderboardFormsTest : public EngineTest {
protected:
    LeaderboardFormsTest() {
        Spawn(CLIENT);
        Spawn(MIRTEL);
        Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
        Application::SetDeveloper(true);
    }

    void Form(std::string_view component) {
        Spawn(fmt::format(R"({{"components": {{"{}": {{"boxPosX": 0, "boxPosY": 0}}}}}})", component));
    }

    void Click(float x, float fromTop) {
        RawInput::MoveMouse({x, static_cast<float>(Screen::Height()) - fromTop});
        for (const bool down : {false, true, false}) {
            RawInput::SetMouseButton(MouseButton::Left, down);
            RunFrames(2);
        }
        RunSeconds(4.0);
    }

    BackendStandIn backend;
};

TEST_F(LeaderboardFormsTest, EveryFormDrawsWithNothingFilledIn) {
    for (const std::string_view form :
         {"AddDevInfoTester", "PlayerInfoBuyItemTester", "PlayerInfoInsertVarTester", "PlayerInfoTester",
          "PlayerSessionTester", "MirtelAddScoreTester", "MirtelPlayerInfoTester", "LeaderboardGCTester",
          "LeaderboardGetTester", "LeaderboardQueueCommands", "LeaderboardTester", "LeaderboardTypeTester"}) {
        Spawn(fmt::format(R"({{"components": {{"{}": {{}}}}}})", form));
    }
    RunSeconds(0.5);
    EXPECT_TRUE(backend.Operations().empty());
}

TEST_F(LeaderboardFormsTest, ThePlayerInfoFormQueuesFourItemsAndTheDevice) {
    Form("MirtelPlayerInfoTester");
    Click(FIRST_BUTTON_X, FIRST_BUTTON_Y);
    RunSeconds(4.0);
    std::vector<std::string> sent;
    for (const StandInReports::Report& report : backend.Find<StandInReports>().Reports()) {
        sent.push_back(fmt::format("{} {}", report.op, fmt::join(report.fields, " ")));
    }
    EXPECT_THAT(sent, testing::ElementsAre("pib dev-tester 1 100", "pib dev-tester 2 200", "pib dev-tester 3 300",
                                           "pib dev-tester 4 400", "adi dev-tester platform model 1"));
}

TEST_F(LeaderboardFormsTest, TheQueueFormSendsEightQueriesOneAtATime) {
    Form("LeaderboardQueueCommands");
    Click(FIRST_BUTTON_X, FIRST_BUTTON_Y);
    EXPECT_THAT(backend.Operations(), testing::ElementsAre("lbgsf", "lbgsid", "lbgs", "lbgsid", "lbttr", "lbgsid"))
        << "the time left is asked once an hour";
    EXPECT_THAT(LoggedText(), testing::HasSubstr("onGetTimeLeftToResetRes. res: True ts: 7200"));
    EXPECT_EQ(backend.Rejected(), 0);
}

TEST_F(LeaderboardFormsTest, TheScoresOfAPageAreListedOnLinesOf22Pixels) {
    for (int rank = 1; rank <= 10; ++rank) {
        backend.Find<StandInLeaderboards>().AddScore("", {.playerId = fmt::format("p{}", rank), .score = 100 * rank});
    }
    Form("LeaderboardGetTester");
    // The controls are rows of 24 pixels and the score lines rows of 22, each with a gap of 4 above. Eight rows of
    // controls come before the scores: the toggle, three labelled fields and the column heads.
    constexpr float CONTROL_ROW = 28.0f;
    constexpr float SCORE_LINE = 26.0f;
    constexpr float FIRST_ROW_TOP = 28.0f;
    constexpr float HALF_BUTTON = 12.0f;
    Click(FIRST_BUTTON_X, FIRST_ROW_TOP + 8 * CONTROL_ROW + HALF_BUTTON);
    EXPECT_THAT(backend.Operations(), testing::ElementsAre("lbgs"));
    // Ten lines further down, "Get Score By Id" follows "Get Scores".
    Click(FIRST_BUTTON_X, FIRST_ROW_TOP + 9 * CONTROL_ROW + 10 * SCORE_LINE + HALF_BUTTON);
    EXPECT_THAT(backend.Operations(), testing::ElementsAre("lbgs", "lbgsid"));
    TakeErrors();
}

}  // namespace
}  // namespace vallundo
