/*
 * Tests what comes between a run's results and the try-again screen: nothing, a hint popup or a
 * full-screen ad. EndRun counts a run and leaves the results screen, which leads into the
 * Incentives state; what is due is decided there, and each path must end in TryAgain. Whether ads
 * are on comes from a kept start-up answer, which has to be read before the runs that rely on it.
 * The last test leaves the screens aside and checks the texts and icon of each hint.
 */
#include "shop/incentives/in_game_incentives.h"

#include "core/config_params.h"
#include "core/save/player_account.h"
#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "engine/platform/web_request.h"
#include "engine/runtime/application.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition_manager.h"
#include "online/startup_info_manager.h"
#include "shop/ads/ads_manager.h"
#include "shop/incentives/incentive.h"
#include "shop/incentives/incentives_manager.h"
#include "support/ads_platform_double.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class InGameIncentivesTest : public EngineTest {
protected:
    /// The run's screens after the results, with the hint card.
    GUI3DTransitionManager& Load() {
        WriteAsset("GUI3D/globals.txt", "");
        WriteAsset("GUI3D/skins.txt", "");
        // There is no shop screen among the children, and the first test relies on that: accepting
        // a hint then has nowhere else to go but TryAgain.
        SceneObject& root = Spawn(R"({"name": "GUI", "tag": "GUI", "components": {
            "GUI3DManager": {}, "GUI3DTransitionManager": {"ActiveGUI": "ResultScreen"}, "InGameTransitions": {},
            "IncentivesManager": {}, "InGameIncentives": {}},
            "children": [
                {"name": "ResultScreen", "tag": "GUI", "components": {"GUI3D": {"Visible": true}}},
                {"name": "Incentives", "tag": "GUI", "components": {"GUI3D": {}}},
                {"name": "TryAgain", "tag": "GUI", "components": {"GUI3D": {}}},
                {"name": "Popups", "tag": "GUI", "components": {"GUI3DPopupManager": {"SetState": false}},
                 "children": [{"name": "InfoPopup", "tag": "GUI3DPanel",
                               "components": {"BoxCollider": {}, "GUI3DPopup": {"Title": "Title"}, "InfoPopup": {}},
                               "children": [{"name": "Title", "components": {"GUI3DText": {"DynamicText": true}}}]}]}]})");
        GUI3DManager::Instance();
        RunFrames(2);
        title = root.GetTransform().Find("Popups/InfoPopup/Title")->Object().GetComponent<GUI3DText>();
        return *root.GetComponent<GUI3DTransitionManager>();
    }

    /// A run ends and its results lead on.
    static void EndRun(GUI3DTransitionManager& transitions) {
        // The run is counted before the transition, so that the fifth run is already number 5 when
        // the Incentives state decides about an ad.
        ++ConfigParams::Instance()->PlaysCount;
        // The run before has left the state at TryAgain, so it is put back to the results for
        // GoNext to start from there.
        transitions.SetCurrentState("ResultScreen");
        transitions.ExecuteTransition("GoNext");
    }

    static std::string Popup() { return GUI3DPopupManager::Instance()->CurrentPopupName(); }

    /// The start-up answer as kept from an earlier day, read again offline.
    static void KeepStartupAnswer(std::string_view json) {
        // The answer is kept in scrambled form, so it has to be stored the same way to be
        // readable. A null query means that nothing can be fetched and only the kept answer can
        // serve.
        StoredPrefs::SetString(StartupInfoManager::CACHE_KEY, StartupInfoManager::Scramble(json));
        StartupInfoManager::SendStartupInfo(nullptr);
    }

    /// The scene's ads manager with the double behind it.
    AdsPlatformDouble& WithAds() {
        SceneObject& object = Spawn(R"({"name": "Ads", "components": {"AdsManager": {"platform": "InertAds"}}})");
        auto adapter = std::make_unique<AdsPlatformDouble>();
        AdsPlatformDouble& ads = *adapter;
        object.GetComponent<AdsManager>()->UsePlatform(std::move(adapter));
        return ads;
    }

    // Belongs to the scene made by Load and stays null until then, so it may be read only after
    // Load and while that scene lives.
    const GUI3DText* title = nullptr;
};

TEST_F(InGameIncentivesTest, AHintShowsWhenOneIsDueAndEveryPathLeadsOnToTryAgain) {
    GUI3DTransitionManager& transitions = Load();
    EndRun(transitions);
    RunFrames(3);
    EXPECT_EQ(Popup(), "") << "nothing is due for a poor player";
    EXPECT_EQ(transitions.CurrentState(), "TryAgain");

    // Enough soft cash to make the hint about being rich due, where the run before had none to
    // show.
    PlayerAccount::GameData()->SetPlayerSoftCash(5000);
    EndRun(transitions);
    RunFrames(3);
    // Asserted and not just expected, since the lines below read and close this popup.
    ASSERT_EQ(Popup(), "InfoPopup");
    EXPECT_EQ(title->Text, "You're rich!");
    GUI3DPopupManager::Instance()->CloseCurrentPopup(GUI3DPopupResult::Yes);
    RunFrames(3);
    EXPECT_EQ(transitions.CurrentState(), "TryAgain") << "with no shop screen in the scene, yes leads on as well";

    // Back from the shop into the incentives state: on at once, with no second offer.
    transitions.SetCurrentState("Shop");
    // Coming from Shop and not from the results, the state must not offer anything, though the
    // player is as rich as before; otherwise a visit to the shop would lead back to the same hint.
    transitions.SetCurrentState("Incentives");
    RunFrames(3);
    EXPECT_EQ(Popup(), "");
    EXPECT_EQ(transitions.CurrentState(), "TryAgain");
}

TEST_F(InGameIncentivesTest, EveryFifthRunOnAPhoneAnAdTakesTheHintsPlaceAndLeadsOnWhenItEnds) {
    // The platform and the start-up answer are both set before the scene is loaded, so its
    // components find them from their first frame.
    Application::SetPlatform(Platform::Android);
    KeepStartupAnswer(R"({"interstitialsEnabled": 1, "useHeyZap": 0})");
    GUI3DTransitionManager& transitions = Load();
    // Runs 1 to 4 are not multiples of five and the player is poor, so neither an ad nor a hint
    // holds them up and three frames are enough.
    for (int run = 1; run <= 4; ++run) {
        EndRun(transitions);
        RunFrames(3);
        EXPECT_EQ(transitions.CurrentState(), "TryAgain") << run;
    }
    // The offer wall's full-screen ad never closes here: its time-out leads on.
    EndRun(transitions);
    // Checked on both sides of the time-out: after 4.5 seconds the ad still holds the screen, and
    // after 5.5 in all the game has moved on.
    RunSeconds(4.5);
    EXPECT_EQ(transitions.CurrentState(), "Incentives");
    RunSeconds(1.0);
    EXPECT_EQ(transitions.CurrentState(), "TryAgain");
    EXPECT_EQ(Popup(), "");

    // Where the backend says so, a video of the advertising service plays instead, and its end leads on.
    KeepStartupAnswer(R"({"interstitialsEnabled": 1, "useHeyZap": 1})");
    AdsPlatformDouble& ads = WithAds();
    // The connection comes up only after the kept answer was read. The same reading done online,
    // as further down, fails for want of a query and leaves no start-up info available.
    Settings::Set(Settings::BACKEND_ADDRESS, "http://127.0.0.1:9");
    Network::SetConnected(true);
    // Of runs 6 to 10 only the tenth is due for an ad, hence the single show. The double's video
    // ends within the three frames, so there is no time-out to wait for.
    for (int run = 6; run <= 10; ++run) {
        EndRun(transitions);
        RunFrames(3);
        EXPECT_EQ(transitions.CurrentState(), "TryAgain") << run;
    }
    EXPECT_EQ(ads.Shows, 1);
    EXPECT_EQ(Popup(), "");

    // A kept answer whose day's query has failed switches no ads on.
    KeepStartupAnswer(R"({"interstitialsEnabled": 1, "useHeyZap": 1})");
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("Instance of MirtelStartupQuery is null"));
    ASSERT_FALSE(StartupInfoManager::IsStartupInfoAvailable());
    // Run 15 would be due for an ad. The count of shows stays at 1, and reaching TryAgain within
    // three frames rules out the offer wall's ad too, since that one holds the screen for more
    // than 4.5 seconds.
    for (int run = 11; run <= 15; ++run) {
        EndRun(transitions);
        RunFrames(3);
        EXPECT_EQ(transitions.CurrentState(), "TryAgain") << run;
    }
    EXPECT_EQ(ads.Shows, 1);
}

TEST_F(InGameIncentivesTest, EveryHintHasItsTextsAndAnIconOfItsOwn) {
    // No screens or popups are needed here, as the hints are read from the manager's list and
    // never shown.
    SceneObject& root = Spawn(R"({"name": "GUI", "tag": "GUI", "components": {
        "GUI3DManager": {}, "GUI3DTransitionManager": {}, "IncentivesManager": {}, "InGameIncentives": {}}})");
    GUI3DManager::Instance();
    RunFrames(2);
    const std::vector<std::shared_ptr<Incentive>>& hints = root.GetComponent<IncentivesManager>()->PriorityIncentives();
    // A fixed count, so adding or dropping a hint means changing this number as well.
    ASSERT_EQ(hints.size(), 18u);
    for (const std::shared_ptr<Incentive>& hint : hints) {
        // Puts the hint's name into each failure message, which would otherwise not tell which of
        // the 18 is at fault.
        SCOPED_TRACE(hint->Name);
        EXPECT_NE(hint->Title, "!BAD_TEXT!");
        EXPECT_NE(hint->Message, "!BAD_TEXT!");
        // Asserted because the next two lines read entries 0 and 1, which would be out of range in
        // a shorter list.
        ASSERT_GE(hint->PopupParams.size(), 2u);
        // The cast asks for exactly std::string: a parameter stored as a plain character pointer
        // would throw here instead of being converted.
        const auto group = std::any_cast<std::string>(hint->PopupParams[0]);
        const auto name = std::any_cast<std::string>(hint->PopupParams[1]);
        EXPECT_NE(GUI3DGlobalParameters::Instance().GetSkinType(group, name), GUI3DSkinType::None)
            << group << " " << name;
    }
}

}  // namespace
}  // namespace vallundo
