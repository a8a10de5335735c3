// The online developer forms, worked with the pointer as a developer works them.

#include "core/save/player_account.h"
#include "engine/input/raw_input.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/settings.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene_object.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "online/codes/cheat_server_forms.h"
#include "screens/codes/cheat_console_wheel.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"
#include "support/stand_in_codes.h"

namespace vallundo {
namespace {

constexpr std::string_view CLIENT = R"({"name": "Backend", "components": {"CorvaluneInfo": {"showDebugMessages": true},
    "StartupQuery": {}, "ServerDate": {}, "DailyOffer": {}, "CheatConsoleServer": {}}})";

// Run time granted after a click or a button release, so that the request and its answer are both
// done before the test looks at the log.
constexpr double ANSWER_SECONDS = 2.0;

class OnlineFormsTest : public EngineTest {
protected:
    // The developer flag is on by default here because the forms ignore clicks without it. Tests
    // of the other case switch it off again before they spawn a form or a screen.
    OnlineFormsTest() {
        Spawn(CLIENT);
        Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
        Application::SetDeveloper(true);
    }

    /// A press and release there, in pixels from the top left; then time for the answer.
    void Click(float x, float fromTop) {
        // The pointer's y counts up from the bottom edge, while the tests give it from the top. On
        // a screen 600 pixels high, 26 from the top becomes 574.
        RawInput::MoveMouse({x, static_cast<float>(Screen::Height()) - fromTop});
        // The first step moves the pointer there with the button up, so that the press which
        // follows is a fresh one at that place. Two frames go by per step for the controls to see
        // the change.
        for (const bool down : {false, true, false}) {
            RawInput::SetMouseButton(MouseButton::Left, down);
            RunFrames(2);
        }
        RunSeconds(ANSWER_SECONDS);
    }

    // Doubled braces come out of fmt as single ones, so "ServerDateTester" gives {"components":
    // {"ServerDateTester": {}}}.
    void Form(std::string_view component) { Spawn(fmt::format(R"({{"components": {{"{}": {{}}}}}})", component)); }

    /// Neither the tokens that the stand-in issued, nor the device, nor the save is in the log.
    void ExpectNoSecretsLogged() const {
        const std::string& log = LoggedText();
        EXPECT_THAT(log, testing::Not(testing::HasSubstr("tk0000"))) << log;
        EXPECT_THAT(log, testing::Not(testing::HasSubstr(DataFolder::DeviceId())));
    }

    BackendStandIn backend;
};

TEST_F(OnlineFormsTest, TheCodeServerFormGetsListsWritesAndDeletes) {
    Form("CheatConsoleServerTest");
    // The form's four buttons stand in one column, 28 pixels apart: 26, 54, 82 and 110 from the
    // top.
    Click(110, 26);
    EXPECT_THAT(LoggedText(), testing::HasSubstr("res: True resStr:  itemId: 2500 itemCount: 300 cheatId: 77"));
    Click(110, 54);
    EXPECT_THAT(LoggedText(), testing::HasSubstr("line: 0 val: 0001 id 82"));
    Click(110, 82);
    EXPECT_THAT(LoggedText(), testing::HasSubstr("res: True resStr: Cheat 1234 written"));
    EXPECT_EQ(backend.Find<StandInCodes>().Find("1234")->usesLeft, 5) << "the form's test code, five uses";
    Click(110, 110);
    EXPECT_THAT(LoggedText(), testing::HasSubstr("res: True resStr: 6 cheats deleted"));
    EXPECT_EQ(backend.Rejected(), 0);
    ExpectNoSecretsLogged();
}

TEST_F(OnlineFormsTest, TheCheatServerTesterReadsAndWritesTheTypedCode) {
    Form("CheatServerTester");
    // Puts the focus into the code field, which then receives the typed digits.
    Click(830, 40);
    RawInput::Type("2026");
    RunFrames(2);
    // The buttons are 280 wide, from 10 to 290 pixels into the box: pressed just inside either end.
    Click(631, 310);
    EXPECT_EQ(std::ranges::count(backend.Operations(), "gc"), 1);
    // The read fills in the reward: 25 bucks. One more digit on the count, and write it back.
    Click(830, 96);
    // Goes in behind the 25 that the read filled in, which makes 250, the count expected in the
    // written code below.
    RawInput::Type("0");
    RunFrames(2);
    // The box begins at 620, so the buttons run from 630 to 910. The read was pressed at 631, one
    // pixel inside the left end, and the write at 909, one inside the right.
    Click(909, 374);
    EXPECT_THAT(LoggedText(), testing::HasSubstr("Write Cheat res: True resStr: Cheat 2026 written"));
    const StandInCodes::Code written = *backend.Find<StandInCodes>().Find("2026");
    // This id was not typed: it came with the read and has to survive the write unchanged.
    EXPECT_EQ(written.itemId, 2501);
    EXPECT_EQ(written.itemCount, 250);
    ExpectNoSecretsLogged();
}

TEST_F(OnlineFormsTest, TheDateOfferAndStartUpFormsAskTheirOperations) {
    Form("ServerDateTester");
    Click(150, 68);
    Form("DailyOfferTester");
    Click(460, 514);
    EXPECT_THAT(LoggedText(), testing::HasSubstr("item: -1 offerLen: 3 discount: 25"));
    Form("StartupCommandTester");
    Click(150, 230);
    EXPECT_THAT(LoggedText(), testing::HasSubstr("onStartupQueryRes. res: True info: <"));
    // The exact list also shows that no click set off a second form, though the earlier ones are
    // still spawned. The date goes out alone, while the other two operations each follow a "gt".
    EXPECT_THAT(backend.Operations(), testing::ElementsAre("gd", "gt", "dobd", "gt", "sq4"));
    EXPECT_EQ(backend.Rejected(), 0);
    ExpectNoSecretsLogged();
}

TEST_F(OnlineFormsTest, NoFormAnswersWithoutTheDeveloperFlag) {
    Application::SetDeveloper(false);
    for (const std::string_view form : {"CheatConsoleServerTest", "CheatServerTester", "ServerDateTester",
                                        "DailyOfferTester", "StartupCommandTester"}) {
        Form(form);
    }
    // One live button for each of the five forms, at the places the tests above press. 770 is the
    // middle of the tester's button, between 630 and 910.
    for (const Vec2& place : {Vec2(110, 26), Vec2(770, 310), Vec2(150, 68), Vec2(460, 514), Vec2(150, 230)}) {
        Click(place.x, place.y);
    }
    EXPECT_TRUE(backend.Operations().empty());
}

/// The code screen's developer controls, with and without the flag.
class CodeScreenDeveloperTest : public OnlineFormsTest {
protected:
    // Builds a GUI with the code screen as its active, visible child and gives the object back
    // after two frames, when the developer controls have been set up. The developer flag must be
    // set before this call.
    SceneObject& CodeScreen() {
        SceneObject& menu = Spawn(R"({"name": "GUI", "tag": "GUI", "components": {"GUI3DManager": {},
            "GUI3DTransitionManager": {"ActiveGUI": "CheatConsole"}}, "children": [
            {"template": "Online/CheatConsole", "name": "CheatConsole", "components": {"GUI3D": {"Visible": true}}}]})");
        GUI3DManager::Instance();
        RunFrames(2);
        return menu.GetTransform().Find("CheatConsole")->Object();
    }

    // Finds the button even when it is inactive, so a hidden button can be told from a shown one
    // through ActiveSelf().
    static SceneObject& Write(SceneObject& screen) { return screen.GetTransform().Find("Card/Write")->Object(); }
};

TEST_F(CodeScreenDeveloperTest, TheWriteButtonIsOnlyThereForADeveloper) {
    Application::SetDeveloper(false);
    EXPECT_FALSE(Write(CodeScreen()).ActiveSelf());
}

TEST_F(CodeScreenDeveloperTest, TheWriteButtonMakesTheDialledCodeWithTheFormsRewardAndRefusesCashPacks) {
    SceneObject& screen = CodeScreen();
    ASSERT_TRUE(Write(screen).ActiveSelf());
    CheatConsoleServerTest& form = *CheatConsoleServerTest::Instance();
    // Ten digits share a full turn of 360 degrees, 36 for each. Seven steps on the last wheel,
    // with the others left at 0, dial 0007.
    screen.GetTransform().Find("Card/Wheel4/Turn")->Object().GetComponent<CheatConsoleWheel>()->Move(36.0f * 7);
    // Refused before a request is made: the error is logged and the backend sees no operation.
    form.itemId = "2010";
    Write(screen).GetComponent<GUI3DButton>()->OnRelease();
    RunSeconds(ANSWER_SECONDS);
    EXPECT_THAT(
        TakeErrors(),
        testing::HasSubstr("Invalid ID. Use SKULLIES_CUSTOM_ID (id: 2500) or CUSTOM_BUCKS_ID (id: 2501) instead."));
    EXPECT_TRUE(backend.Operations().empty());

    form.itemId = "2500";
    form.itemCount = "900";
    Write(screen).GetComponent<GUI3DButton>()->OnRelease();
    RunSeconds(ANSWER_SECONDS);
    // The code comes from the wheels, while the item id and count come from the form's fields,
    // which hold text.
    EXPECT_THAT(LoggedText(), testing::HasSubstr("The code is: 0007 iid: 2500 icnt: 900 iucnt: 1 ver: 1"));
    EXPECT_THAT(LoggedText(), testing::HasSubstr("Response: True"));
    EXPECT_EQ(backend.Find<StandInCodes>().Find("0007")->itemCount, 900);
}

}  // namespace
}  // namespace vallundo
