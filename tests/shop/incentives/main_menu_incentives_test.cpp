/*
 * Runs the real chain from entering the main menu to its incentive popups, with the transition
 * manager, incentives manager and popup manager together in one scene. The save decides which
 * popups are due, so a test fills it before entering the menu, then closes one popup after another
 * and reads the name of the next. Frames must run after entering and after each close, because the
 * chain advances over frames.
 */
#include "shop/incentives/main_menu_incentives.h"

#include "core/save/player_account.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_transition_manager.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class MainMenuIncentivesTest : public EngineTest {
protected:
    // Empty skin and global files are written before a test spawns any GUI, so the screens here
    // start without skins of their own.
    MainMenuIncentivesTest() {
        WriteAsset("GUI3D/globals.txt", "");
        WriteAsset("GUI3D/skins.txt", "");
    }

    static GameData& Save() { return *PlayerAccount::GameData(); }

    /// The way into the menu, with its incentives and two bare popups.
    GUI3DTransitionManager& EnterMenu() {
        // The incentives find their popups by object name, so "PendingEarnings" and "DailyReward"
        // must keep these names. Only "Incentives" starts visible, as the state from which the
        // chain leads to "MainMenu".
        SceneObject& root = Spawn(R"({"name": "GUI", "tag": "GUI", "components": {
            "GUI3DManager": {}, "GUI3DTransitionManager": {"ActiveGUI": "Incentives"}, "MainMenuTransitions": {},
            "IncentivesManager": {}, "MainMenuIncentives": {}},
            "children": [
                {"name": "Incentives", "tag": "GUI", "components": {"GUI3D": {"Visible": true}}},
                {"name": "MainMenu", "tag": "GUI", "components": {"GUI3D": {}}},
                {"name": "Popups", "tag": "GUI", "components": {"GUI3DPopupManager": {"SetState": false}},
                 "children": [
                     {"name": "PendingEarnings", "tag": "GUI3DPanel", "components": {"BoxCollider": {}, "GUI3DPopup": {}}},
                     {"name": "DailyReward", "tag": "GUI3DPanel", "components": {"BoxCollider": {}, "GUI3DPopup": {}}}]}]})");
        GUI3DManager::Instance();
        RunFrames(3);
        return *root.GetComponent<GUI3DTransitionManager>();
    }

    static std::string Popup() { return GUI3DPopupManager::Instance()->CurrentPopupName(); }

    void Close() {
        // Closing goes through the popup manager, as a player's answer would, and the frames give
        // the next popup time to open.
        GUI3DPopupManager::Instance()->CloseCurrentPopup(GUI3DPopupResult::Yes);
        RunFrames(3);
    }
};

TEST_F(MainMenuIncentivesTest, ThePopupsChainByPriorityAndTheDailyRewardComesOnceADay) {
    // Yesterday as the last reward makes today's due, and the 40 pending makes the other popup due
    // in the same visit.
    Save().LastDailyReward = DateTime::Today().AddDays(-1);
    Save().PendingEarning = 40;
    // Read before the menu opens, since the reward is paid on entry and not when its popup closes.
    const int cash = Save().PlayerSoftCash();
    GUI3DTransitionManager& transitions = EnterMenu();
    EXPECT_EQ(Save().PlayerSoftCash(), cash + 100) << "the menu pays the next day's reward as it opens";
    EXPECT_EQ(Popup(), "PendingEarnings") << "priority 0 comes before the reward's 1";
    Close();
    EXPECT_EQ(Popup(), "DailyReward");
    Close();
    EXPECT_EQ(Popup(), "");
    EXPECT_EQ(transitions.CurrentState(), "MainMenu");

    // Back in the menu on the same day: nothing is paid, and the reward does not show again.
    Save().PendingEarning = 0;
    Destroy(&transitions.Object());
    RunFrames();
    GUI3DTransitionManager& again = EnterMenu();
    EXPECT_EQ(Save().PlayerSoftCash(), cash + 100);
    EXPECT_EQ(Popup(), "");
    EXPECT_EQ(again.CurrentState(), "MainMenu");
}

}  // namespace
}  // namespace vallundo
