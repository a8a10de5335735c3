// The leaderboard and player-report developer forms, worked with the pointer as a developer works them.

#include <fmt/format.h>

#include "engine/input/raw_input.h"
#include "engine/platform/settings.h"
#include "engine/runtime/application.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"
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

}  // namespace
}  // namespace vallundo
