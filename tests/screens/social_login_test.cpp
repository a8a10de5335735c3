/*
 * Checks when the menu offers the social login and when the gift code button may act, with a
 * network double in place of a real service. Three inputs are varied: whether a network is
 * installed, whether the player is logged in, and whether a backend address is set. OpenMenu
 * builds and destroys a whole menu, so several calls in one test act as several visits; between
 * them only stored preferences, the session count and the installed network carry over.
 */
#include "screens/menu/social_login.h"

#include "core/config_params.h"
#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_transition_manager.h"
#include "support/engine_test.h"
#include "support/social_network_double.h"

namespace vallundo {
namespace {

class SocialCheckerTest : public EngineTest {
protected:
    SocialCheckerTest() {
        WriteAsset("GUI3D/globals.txt", "");
        WriteAsset("GUI3D/skins.txt", "");
        // Any address makes the network count as reachable; nothing is sent to it here.
        Settings::Set(Settings::BACKEND_ADDRESS, "http://127.0.0.1:1/");
    }

    /// Opens the menu and answers the screen that the start-up check leads to.
    std::string OpenMenu() {
        SceneObject& root = Spawn(R"({"name": "GUI", "tag": "GUI", "components": {
            "GUI3DManager": {}, "GUI3DTransitionManager": {"ActiveGUI": "Start"}, "MainMenuTransitions": {}},
            "children": [
                {"name": "Start", "tag": "GUI", "components": {"GUI3D": {"Visible": true}, "SocialChecker": {}}},
                {"name": "LoginSocial", "tag": "GUI", "components": {"GUI3D": {"Visible": false}}},
                {"name": "Incentives", "tag": "GUI", "components": {"GUI3D": {"Visible": false}}}]})");
        GUI3DManager::Instance();
        RunFrames(2);
        // The name is copied into a string of its own before the scene goes, so the answer does
        // not depend on the destroyed manager.
        const std::string state(GUI3DManager::Instance()->TransitionManager()->CurrentState());
        // Destroyed at once, so that the next OpenMenu does not find this menu's manager still in
        // the scene.
        DestroyImmediate(&root);
        return state;
    }
};

// The stored session is read with -1 as its default, so the comparison fails if the check never
// wrote the key.
TEST_F(SocialCheckerTest, WithoutASocialNetworkTheMenuComesAtOnce) {
    EXPECT_EQ(OpenMenu(), "Incentives");
    // The offer was considered for this session all the same.
    EXPECT_EQ(StoredPrefs::GetInt("FacebookPopupSession", -1), ConfigParams::Instance()->sessionsCount);
}

// The second visit has the same session number as the first and goes straight to Incentives;
// raising sessionsCount by one makes the offer due again.
TEST_F(SocialCheckerTest, TheLoginIsOfferedOnceASessionWhileLoggedOut) {
    auto network = std::make_unique<SocialNetworkDouble>();
    network->LoggedIn = false;
    MirtelSocial::UseNetwork(std::move(network));
    EXPECT_EQ(OpenMenu(), "LoginSocial");
    EXPECT_EQ(OpenMenu(), "Incentives");

    ConfigParams::Instance()->sessionsCount += 1;
    EXPECT_EQ(OpenMenu(), "LoginSocial");
}

TEST_F(SocialCheckerTest, NoOfferWithoutInternetOrWhenLoggedIn) {
    MirtelSocial::UseNetwork(std::make_unique<SocialNetworkDouble>());
    EXPECT_EQ(OpenMenu(), "Incentives");

    auto network = std::make_unique<SocialNetworkDouble>();
    network->LoggedIn = false;
    MirtelSocial::UseNetwork(std::move(network));
    // A new session, so that the missing internet is the only thing that can hold the offer back.
    ConfigParams::Instance()->sessionsCount += 1;
    Settings::Set(Settings::BACKEND_ADDRESS, "");
    EXPECT_EQ(OpenMenu(), "Incentives");
    Settings::Set(Settings::BACKEND_ADDRESS, "http://127.0.0.1:1/");
    // The session without internet did not use up the offer.
    EXPECT_EQ(OpenMenu(), "LoginSocial");
}

// With a network installed the button goes on only when the player is logged in and the server can
// be reached. A button that goes on is one whose CancelActions is still false after the release.
TEST_F(SocialCheckerTest, TheGiftCodeButtonGoesOnOnlyWhereItCanReachTheServer) {
    struct Case {
        bool network;  ///< A social network is there at all.
        bool loggedIn;
        bool internet;
        bool goesOn;
    };
    const Case cases[] = {
        {false, false, false, true},                              // no social network: nothing to ask for
        {true, true, true, true},    {true, true, false, false},  // logged in, but the console cannot reach the server
        {true, false, true, false},                               // the login popup first
        {true, false, false, false},
    };
    // Each case sets the network and the address anew, so nothing is left over from the case
    // before.
    for (const Case& test : cases) {
        if (test.network) {
            auto network = std::make_unique<SocialNetworkDouble>();
            network->LoggedIn = test.loggedIn;
            MirtelSocial::UseNetwork(std::move(network));
        } else {
            MirtelSocial::UseNetwork(nullptr);
        }
        Settings::Set(Settings::BACKEND_ADDRESS, test.internet ? "http://127.0.0.1:1/" : "");
        // A fresh button for each case: a CancelActions set by an earlier release would otherwise
        // spoil the next answer.
        SceneObject& root = Spawn(R"({"name": "GiftCode", "tag": "GUI", "components": {
            "GUI3DButton": {}, "RequiereSocialLoginButton": {}}})");
        GUI3DButton& button = *root.GetComponent<GUI3DButton>();
        button.OnRelease();
        EXPECT_EQ(!button.CancelActions, test.goesOn) << test.network << test.loggedIn << test.internet;
        DestroyImmediate(&root);
    }
}

}  // namespace
}  // namespace vallundo
