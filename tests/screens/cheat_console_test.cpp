/*
 * Checks the code screen from its number wheels up to the reward. The wheel cases turn a single
 * wheel by angle and test how it reads, snaps and scrolls. The sending cases build the real screen
 * with its popups, dial four digits, press send and wait for the answer of a test backend. What
 * counts there is the popup shown, the balance, the stored mark that a code is spent and the
 * number of requests that went out. Restarting rebuilds the scene but keeps the same backend, so
 * both sides of a repeated code can be observed.
 */
#include "screens/codes/cheat_console.h"

#include "core/save/player_account.h"
#include "engine/math/rotation.h"
#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "engine/scene/scene_object.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "online/commands/startup_commands.h"
#include "screens/codes/cheat_console_wheel.h"
#include "screens/codes/cheat_local_history.h"
#include "screens/codes/send_code.h"
#include "shop/shop.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"
#include "support/near.h"
#include "support/stand_in_codes.h"

namespace vallundo {
namespace {

class CheatConsoleWheelTest : public EngineTest {
protected:
    // Runs the first frame before handing the wheel out, because that frame sets the angle at
    // which it reads 0.
    CheatConsoleWheel& Wheel() {
        CheatConsoleWheel& wheel =
            *Spawn(R"({"components": {"CheatConsoleWheel": {}}})").GetComponent<CheatConsoleWheel>();
        RunFrames();
        return wheel;
    }
};

TEST_F(CheatConsoleWheelTest, ReadsTheDetentThatHoldsItsAngleAndShowsThatDigitToTheCamera) {
    CheatConsoleWheel& wheel = Wheel();
    EXPECT_EQ(wheel.GetCode(), 0) << "at its first-frame angle";
    struct Case {
        float angle;
        int digit;
    };
    // A digit covers 36 degrees and the angle may lie outside one turn. -20 is the same as 340 and
    // falls into the last sector, 9; 378 is 18 again, so 0; three turns back plus 100 lands in the
    // sector from 72 to 108, so 2.
    for (const Case& turned : {Case{54, 1}, Case{342, 9}, Case{-20, 9}, Case{378, 0}, Case{-360 * 3 + 100, 2}}) {
        // Move takes a difference, so the current angle is subtracted to reach an absolute one.
        wheel.Move(turned.angle - wheel.angle);
        EXPECT_EQ(wheel.GetCode(), turned.digit) << turned.angle;
    }
    // The model lays digit k on the face whose outward normal is (0, sin a, -cos a) for a = 18 + 36k: turned to a, the
    // wheel must point that face at the camera, which looks along +z.
    for (int digit = 0; digit < 10; ++digit) {
        const float centre = 18.0f + 36.0f * digit;
        wheel.Move(centre - wheel.angle);
        const float radians = centre * DEG_TO_RAD;
        const Vec3 face{0.0f, std::sin(radians), -std::cos(radians)};
        // Turning the digit's own normal by the wheel's rotation must give the direction towards
        // the camera. A wrong sign of the rotation would still read the right digit but show
        // another face.
        EXPECT_THAT(wheel.GetTransform().LocalRotation() * face, IsNear(Vec3(0.0f, 0.0f, -1.0f))) << digit;
    }
}

TEST_F(CheatConsoleWheelTest, SnapsArrowStepsAndFlicksSettleOnDetentCentres) {
    CheatConsoleWheel& wheel = Wheel();
    // The target is the centre of the sector that holds the angle: 30 lies between 0 and 36 and
    // goes to 18, 40 goes on to 54, and -20 goes to -18 without being wrapped to a positive angle.
    for (const auto& [from, to] : {std::pair{30.0f, 18.0f}, std::pair{40.0f, 54.0f}, std::pair{-20.0f, -18.0f}}) {
        wheel.Move(from - wheel.angle);
        wheel.FixAngle();
        // The snap is still under way after half a second and over by 0.9 seconds. Until then the
        // angle keeps its old value, so code that reads it in between sees the angle from before
        // the snap.
        RunSeconds(0.5);
        EXPECT_FLOAT_EQ(wheel.angle, from) << "the angle itself waits for the end of the snap";
        RunSeconds(0.4);
        EXPECT_FLOAT_EQ(wheel.angle, to) << from;
        EXPECT_FALSE(wheel.fixAngle);
    }

    wheel.Move(30.0f - wheel.angle);
    // From 30 the step leads to the next centre, 54. At 150 degrees a second, a tenth of a second
    // covers 15 of the 24 degrees, and the rest is done well within the following 0.2 seconds.
    wheel.ScrollUp();
    RunSeconds(0.1);
    EXPECT_NEAR(wheel.angle, 45.0f, 1.5f) << "150 degrees a second";
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(wheel.angle, 54.0f);
    EXPECT_EQ(wheel.GetCode(), 1);
    // Two steps down from 1 pass 0 and wrap round to 9.
    for (const int digit : {0, 9}) {
        wheel.ScrollDown();
        RunSeconds(0.5);
        EXPECT_EQ(wheel.GetCode(), digit);
    }

    wheel.ApplyImpulse(2000.0f);
    wheel.FixAngle();
    RunSeconds(3.0);
    EXPECT_FALSE(wheel.fixAngle);
    // Where the flick stops is left open. The angle only has to equal the centre of its own
    // sector.
    EXPECT_FLOAT_EQ(wheel.angle, CheatConsoleWheel::DetentCentre(wheel.angle)) << "a flick ends on a digit";
}

// The vertical distance decides: 60 pixels sideways with 4 down give no flick at all. 100 pixels
// in a tenth of a second give 100, which is a tenth of the pixels per second. With no time passed,
// one millisecond is assumed: 100 pixels then make 100000 a second and a result of 10000.
TEST(CheatConsoleFlick, NeedsFivePixelsUpOrDownAndStaysFiniteForAnInstantGesture) {
    const TimeSpan tenth = TimeSpan::FromSeconds(0.1);
    EXPECT_EQ(CheatConsole::FlickSpeed({100, 100}, {160, 104}, tenth), 0.0f);
    EXPECT_FLOAT_EQ(CheatConsole::FlickSpeed({100, 100}, {100, 200}, tenth), 100.0f);
    EXPECT_FLOAT_EQ(CheatConsole::FlickSpeed({100, 200}, {100, 100}, tenth), -100.0f);
    EXPECT_FLOAT_EQ(CheatConsole::FlickSpeed({100, 200}, {100, 100}, TimeSpan()), -10000.0f)
        << "one millisecond at least";
}

// The wheel may sit on the pressed object or on a direct child. One level further down it is not
// found, so the scene has to keep its wheels within that depth.
TEST_F(CheatConsoleWheelTest, APressTakesHoldOfTheWheelOfItsAreaButNotOfOneFurtherDown) {
    struct Case {
        std::string_view area;
        bool holds;
    };
    const Case cases[] = {
        {R"({"components": {"CheatConsoleWheel": {}}})", true},
        {R"({"children": [{"name": "Turn", "components": {"CheatConsoleWheel": {}}}]})", true},
        {R"({"children": [{"name": "Wheel", "children": [{"components": {"CheatConsoleWheel": {}}}]}]})", false},
    };
    for (const Case& pressed : cases) {
        SceneObject& area = Spawn(pressed.area);
        EXPECT_EQ(CheatConsole::WheelHeldBy(area) != nullptr, pressed.holds) << pressed.area;
    }
}

constexpr std::string_view BACKEND =
    R"({"name": "Backend", "components": {"CorvaluneInfo": {}, "CheatConsoleServer": {}}})";

/// The real code screen and its popups, under a GUI that shows it.
constexpr std::string_view MENU = R"({"name": "GUI", "tag": "GUI", "components": {
    "GUI3DManager": {}, "GUI3DTransitionManager": {"ActiveGUI": "CheatConsole"}},
    "children": [
        {"template": "Online/CheatConsole", "name": "CheatConsole", "components": {"GUI3D": {"Visible": true}}},
        {"name": "Popups", "tag": "GUI", "position": [70000, 0, 0], "components": {"GUI3DPopupManager": {"SetState": false}},
         "children": [{"template": "Online/Popups/Connecting", "name": "Connecting"},
                      {"template": "Online/Popups/CheatResponseFail", "name": "CheatResponseFail"},
                      {"template": "Online/Popups/CheatResponseOK", "name": "CheatResponseOK"}]}]})";

// Time for a request and its answer. Cases in which the code has to wait first add the delay to
// it.
constexpr double ANSWER_SECONDS = 2.0;

// Plays a whole exchange between the code screen and the test backend, with helpers for dialling,
// reading the popup and starting the game again.
class SendCodeTest : public EngineTest {
protected:
    SendCodeTest() { Start(); }

    /// As the game starts: the backend's client, the menu with the code screen, the stand-in's address.
    void Start() {
        Spawn(BACKEND);
        SceneObject& menu = Spawn(MENU);
        GUI3DManager::Instance();
        RunFrames(2);
        // Points into the spawned scene and is therefore fetched again at each start. After a
        // restart the old object must not be used.
        screen = &menu.GetTransform().Find("CheatConsole")->Object();
        Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
    }

    // Hides the base method of the same name and calls it explicitly, then builds the scene again.
    // The backend is a member of the fixture and lives on, so its list of operations covers the
    // time before and after.
    void Restart() {
        EngineTest::Restart();
        Start();
    }

    CheatConsoleWheel& WheelOf(int index) {
        // The wheels are numbered from 1 in the scene, while the digits of a code are counted from
        // 0.
        return *screen->GetTransform()
                    .Find(fmt::format("Card/Wheel{}/Turn", index))
                    ->Object()
                    .GetComponent<CheatConsoleWheel>();
    }

    /// Dials the code and presses send, then waits for the answer.
    void Send(std::string_view code, double seconds = ANSWER_SECONDS) {
        for (int index = 0; index < 4; ++index) {
            CheatConsoleWheel& wheel = WheelOf(index + 1);
            // Turns the wheel to the centre of the digit's sector: for 7 that is 18 + 252 = 270.
            // The code has to hold at least four characters, all of them digits.
            wheel.Move(18.0f + 36.0f * static_cast<float>(code[index] - '0') - wheel.angle);
        }
        // Calls the button's release handler directly, so no touch input has to be simulated.
        screen->GetTransform().Find("Card/Send")->Object().GetComponent<GUI3DButton>()->OnRelease();
        RunSeconds(seconds);
    }

    static std::string Popup() { return GUI3DPopupManager::Instance()->CurrentPopupName(); }
    static std::string PopupText() {
        const GUI3DPopup* popup = GUI3DPopupManager::Instance()->CurrentPopup();
        // No popup and a popup without a text field both give an empty text instead of a crash.
        return popup != nullptr && popup->TextField ? popup->TextField->Text : std::string();
    }
    /// Closes the answer, as its OK does, and lets it go.
    void Close() {
        GUI3DPopupManager::Instance()->CloseCurrentPopup(GUI3DPopupResult::Yes);
        RunSeconds(0.5);
    }

    static int Skullies() { return PlayerAccount::GameData()->PlayerSoftCash(); }
    // Counts the operations named gc that reached the backend, which shows whether a code was
    // asked for or turned down locally.
    int Gets() const { return static_cast<int>(std::ranges::count(backend.Operations(), "gc")); }

    BackendStandIn backend;
    SceneObject* screen = nullptr;
};

// A spent code is held back in two ways: the recent codes refuse it without a request, and after a
// restart the stored mark refuses it although the backend is asked again.
TEST_F(SendCodeTest, ACodePaysOnceAndIsRefusedAgainAndAfterARestart) {
    Send("1234");
    EXPECT_EQ(Popup(), "CheatResponseOK");
    EXPECT_EQ(PopupText(), "300 skullies are yours!");
    EXPECT_EQ(Skullies(), 300);
    EXPECT_EQ(StoredPrefs::GetInt("CHEAT-77"), 1);
    Close();

    // A tenth of a second is enough because no answer has to come back.
    Send("1234", 0.1);
    EXPECT_EQ(Popup(), "CheatResponseFail");
    EXPECT_EQ(PopupText(), SendCode::Text("CheatCodeAlreadyUsed"));
    EXPECT_EQ(Gets(), 1) << "refused at once, without a request";
    Close();

    Restart();
    // Reads the account from storage again, so the 300 must have been saved and not merely kept in
    // memory.
    PlayerAccount::GameData()->Load();
    EXPECT_EQ(Skullies(), 300) << "saved with the grant";
    Send("1234");
    EXPECT_EQ(Gets(), 2) << "a new start forgets the recent codes, so it asks";
    EXPECT_EQ(Popup(), "CheatResponseFail");
    EXPECT_EQ(PopupText(), SendCode::Text("CheatCodeAlreadyUsed"));
    EXPECT_EQ(Skullies(), 300);
}

// Covers bucks, a shop item, a reward the catalog lacks and an upgrade already at its top. The
// last two differ: the unknown reward leaves the code unspent, while the finished upgrade uses it
// up.
TEST_F(SendCodeTest, GrantsEachKindOfRewardAndRefusesOneTheCatalogLacks) {
    Send("2026");
    EXPECT_EQ(PopupText(), "25 bucks are yours!");
    EXPECT_EQ(PlayerAccount::GameData()->PlayerHardCash(), 25);
    Close();

    Send("7000");
    EXPECT_EQ(PopupText(), "3 x Shield added to your kit!");
    EXPECT_EQ(Shop::Instance()->GetItem(Shop::SHIELD_ID)->Count, 3);
    Close();

    Send("9990");
    EXPECT_EQ(Popup(), "CheatResponseFail");
    EXPECT_EQ(PopupText(), SendCode::Text("CouldntValidate"));
    EXPECT_FALSE(StoredPrefs::HasKey("CHEAT-81")) << "a reward that cannot be granted spends nothing";
    Close();

    // An upgrade already at its top still spends the code.
    ItemInfo& magnet = *Shop::Instance()->GetItem(Shop::MAGNET_ID);
    // Adds one upgrade after another until the shop reports the magnet as fully bought.
    while (!Shop::Instance()->HasPurchasedItem(Shop::MAGNET_ID)) {
        Shop::Instance()->AddItemToInventory(Shop::MAGNET_ID, false);
    }
    Send("4242");
    EXPECT_EQ(PopupText(), "Your " + magnet.Name + " is already fully upgraded.");
    EXPECT_EQ(StoredPrefs::GetInt("CHEAT-79"), 1);
    EXPECT_THAT(LoggedWarnings(), testing::HasSubstr("31337"));
}

TEST_F(SendCodeTest, ARewardThatNoPlayerCanHoldIsRefusedAndSpendsNothing) {
    StandInCodes& codes = backend.Find<StandInCodes>();
    // 2147483647 is the largest 32-bit int, so one more of the item would overflow the count. The
    // negative amount of bucks would take money away instead of giving it.
    codes.SetCode("5001", {.id = 90, .itemId = Shop::SHIELD_ID, .itemCount = 2'147'483'647, .usesLeft = 1000});
    codes.SetCode("5002", {.id = 91, .itemId = Shop::CUSTOM_BUCKS_ID, .itemCount = -5, .usesLeft = 1000});
    codes.SetCode("5003", {.id = 92, .itemId = Shop::CUSTOM_SKULLIES_ID, .itemCount = 2'147'483'647, .usesLeft = 1000});
    // Each refusal makes the next try wait a second longer.
    for (const std::string_view code : {"5001", "5002", "5003"}) {
        // The third try waits two seconds for the refusals before it, and the usual two for the
        // answer make four. The same span is enough for the earlier ones.
        Send(code, 4.0);
        EXPECT_EQ(PopupText(), SendCode::Text("CouldntValidate")) << code;
        Close();
    }
    EXPECT_EQ(Shop::Instance()->GetItem(Shop::SHIELD_ID)->Count, 0);
    EXPECT_EQ(PlayerAccount::GameData()->PlayerHardCash(), 0);
    EXPECT_EQ(Skullies(), 0);
    // The missing mark shows that a refused reward does not use up its code.
    EXPECT_FALSE(StoredPrefs::HasKey("CHEAT-90"));
    EXPECT_THAT(LoggedWarnings(), testing::HasSubstr("is refused as damaged"));
}

TEST_F(SendCodeTest, EachFailureMakesTheNextTryWaitASecondLonger) {
    for (int failure = 1; failure <= 3; ++failure) {
        // The first try goes out at once, the second waits one second and the third two, so this
        // span grows with each failure and leaves time for the answer.
        Send("1200", failure + ANSWER_SECONDS);
        ASSERT_EQ(PopupText(), SendCode::Text("CouldntValidate")) << failure;
        Close();
    }
    EXPECT_EQ(Gets(), 3);
    // Stopped just short of the three seconds: the connecting popup is up, but the request count
    // still stands at 3. The code itself is valid and pays once it is sent.
    Send("1234", 2.9);
    EXPECT_EQ(Popup(), "Connecting");
    EXPECT_EQ(Gets(), 3) << "the fourth waits three seconds";
    RunSeconds(ANSWER_SECONDS);
    EXPECT_EQ(Gets(), 4);
    EXPECT_EQ(Skullies(), 300);
}

TEST_F(SendCodeTest, AnAnswerThatComesInsideTheRequestStillTakesTheConnectingPopupAway) {
    // Another feature's token request is out, so the code's own fails at once.
    CmdGetToken::GetToken([](bool, const std::string&) {});
    Send("1234");
    EXPECT_EQ(Popup(), "CheatResponseFail");
    EXPECT_EQ(PopupText(), SendCode::Text("CouldntValidate"));
    Close();
    // The failure arrives before the send call has returned. If the connecting popup were left
    // behind, it would appear here after the answer is closed.
    EXPECT_EQ(Popup(), "") << "no popup is left to hold the screen";
    // Without a token the exchange ends before the code itself is asked for.
    EXPECT_EQ(Gets(), 0);
}

TEST_F(SendCodeTest, WithNoBackendTheCodeCannotBeChecked) {
    // Replaces the address that the fixture has already set, so it has to come after the start and
    // before the send.
    Settings::Set(Settings::BACKEND_ADDRESS, "");
    Send("1234");
    EXPECT_EQ(Popup(), "CheatResponseFail");
    EXPECT_EQ(PopupText(), SendCode::Text("CouldntValidate"));
    // A code that was never checked must not be remembered as recent, or the next try would be
    // turned down without a request.
    EXPECT_TRUE(CheatLocalHistory::RecentCheats().empty());
}

}  // namespace
}  // namespace vallundo
