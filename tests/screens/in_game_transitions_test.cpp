/*
 * Checks the rows that connect the in-game screens, first on a bare GUI root and then on the run's
 * own GUI template. The tests let a GUI come up for two frames, take the transition manager from
 * its root and look rows up by source screen and transition name. The first test compares what a
 * row holds, while the template test also demands that the target exists as a screen and that a
 * button leads there. Both loading tests end by taking the logged errors, so a complaint raised
 * while the rows were registered fails them. The last test needs no GUI, as it calls a static
 * function.
 */
#include "screens/in_game_transitions.h"

#include <algorithm>

#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_transition_manager.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class InGameTransitionsTest : public EngineTest {
protected:
    // Both files are written before the root is spawned, so whatever reads them at start-up finds
    // them empty. The returned reference points into the spawned root and must not be used after
    // that object is gone.
    GUI3DTransitionManager& Load() {
        WriteAsset("GUI3D/globals.txt", "");
        WriteAsset("GUI3D/skins.txt", "");
        SceneObject& root = Spawn(R"({"name": "GUI", "tag": "GUI", "components": {
            "GUI3DManager": {}, "GUI3DTransitionManager": {"ActiveGUI": "Hud"}, "InGameTransitions": {}}})");
        GUI3DManager::Instance();
        RunFrames(2);
        return *root.GetComponent<GUI3DTransitionManager>();
    }
};

TEST_F(InGameTransitionsTest, RowsLeadWhereTheRunNeedsThem) {
    GUI3DTransitionManager& manager = Load();
    struct Case {
        const char* From;
        const char* Name;
        const char* To;  ///< The screen, or for a hide row the state.
        bool Hide;
    };
    // MysteryBox and MisteryBox are two different keys to the lookup, so both spellings have to
    // stay as they are.
    const Case cases[] = {
        {"Hud", "GoLifeLost", "LifeLost", false},
        {"LifeLost", "ShowHud", "Hud", false},
        // A challenge that ends while the hero lies dead with lives left must not leave the game hanging.
        {"LifeLost", "HideHud", "NoHud", true},
        {"LifeLost", "GoMobResult", "MobResultScreen", false},
        {"InGameMenu", "GoHud", "Hud", false},
        {"Resurrect", "GoHud", "Hud", false},
        {"ResultScreen", "GoNext", "Incentives", true},
        {"MysteryBox", "GoNext", "ResultScreen", false},
        {"MisteryBox", "GoHud", "Hud", false},
    };
    for (const Case& row : cases) {
        const GUI3DTransitionManager::Transition* found = manager.FindTransition(row.From, row.Name);
        ASSERT_NE(found, nullptr) << row.From << " " << row.Name;
        // A hide row is judged by the state it ends in and the others by the screen they switch
        // to. LifeLost with HideHud needs State NoHud, whereas LifeLost with ShowHud needs
        // SwitchToGUI Hud.
        EXPECT_EQ(row.Hide ? found->State : found->SwitchToGUI, row.To) << row.From << " " << row.Name;
    }
    // A restart with a changed setup loads the scene again from every pause and try-again screen.
    for (const char* from :
         {"InGameMenu", "MobInGameMenu", "VersusInGameMenu", "TryAgain", "MobTryAgain", "VersusTryAgain"}) {
        const GUI3DTransitionManager::Transition* found = manager.FindTransition(from, "LoadInGame");
        ASSERT_NE(found, nullptr) << from;
        EXPECT_EQ(found->LoadScene, "InGame") << from;
    }
    EXPECT_TRUE(manager.FindTransition("VersusSinglePlayer", "GoHud")->SaveCurrentState);
    // Here the absence is the rule: the lookup answers a pair without a row with null.
    EXPECT_EQ(manager.FindTransition("TutorialHud", "HideHud"), nullptr);
    EXPECT_EQ(TakeErrors(), "") << "no row is registered twice";
}

TEST_F(InGameTransitionsTest, TheRunSceneHoldsEveryScreenThatItsMenusLeadTo) {
    WriteAsset("GUI3D/globals.txt", "");
    SceneObject& root = Spawn(R"({"template": "Run/Gui"})");
    GUI3DManager& screens = *GUI3DManager::Instance();
    RunFrames(2);
    const GUI3DTransitionManager& manager = *root.GetComponent<GUI3DTransitionManager>();
    // A failed ASSERT_NE leaves the lambda alone, so a missing row is recorded and the test goes
    // on to the next name.
    const auto leadsToAScreen = [&](std::string_view from, std::string_view name) {
        const GUI3DTransitionManager::Transition* found = manager.FindTransition(from, name);
        ASSERT_NE(found, nullptr) << from << " " << name;
        EXPECT_NE(screens.GetGUI(found->SwitchToGUI), nullptr) << from << " " << name << " to " << found->SwitchToGUI;
    };
    // Each of these screens has a button that leads to the rider and his gear.
    for (const char* from : {"InGameMenu", "MobInGameMenu", "VersusInGameMenu", "TryAgain", "MobTryAgain",
                             "VersusTryAgain", "VersusPlayNext"}) {
        leadsToAScreen(from, "GoPreferences");
        const GUI3D* screen = screens.GetGUI(from);
        ASSERT_NE(screen, nullptr) << from;
        // Inactive children are searched as well, since a screen that is not showing may have its
        // buttons switched off.
        const std::vector<GUI3DButton*> buttons = screen->GetComponentsInChildren<GUI3DButton>(Search::IncludeInactive);
        EXPECT_TRUE(std::ranges::any_of(buttons, [](const GUI3DButton* button) {
            return button->ExcuteTransition == "GoPreferences";
        })) << from;
    }
    for (const char* name : {"GoSelectCharacter", "GoSelectHat", "GoSelectScarf", "GoSelectSnowboard", "GoNext"}) {
        leadsToAScreen("Preferences", name);
    }
    leadsToAScreen("SelectBoosts", "GoNext");
    leadsToAScreen("ResultScreen", "GoMissionComplete");
    // Whichever shape the picture has, its mission card is there.
    EXPECT_NE(screens.GetGUI(InGameTransitions::MissionCompleteScreen(600, 600)), nullptr);
    EXPECT_NE(screens.GetGUI(InGameTransitions::MissionCompleteScreen(1280, 720)), nullptr);
    EXPECT_EQ(TakeErrors(), "");
}

// The choice depends on the shape: equal sides, 600 by 600, give the separate screen, and 1280 by
// 720 gives the usual one. The names are C strings, so their characters are compared and not their
// addresses.
TEST_F(InGameTransitionsTest, ASquareDisplayHasItsOwnMissionScreen) {
    EXPECT_STREQ(InGameTransitions::MissionCompleteScreen(600, 600), "MissionComplete_Blackberry");
    EXPECT_STREQ(InGameTransitions::MissionCompleteScreen(1280, 720), "MissionComplete");
}

}  // namespace
}  // namespace vallundo
