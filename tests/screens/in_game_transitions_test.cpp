#include "screens/in_game_transitions.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_transition_manager.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class InGameTransitionsTest : public EngineTest {
protected:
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
    EXPECT_EQ(manager.FindTransition("TutorialHud", "HideHud"), nullptr);
    EXPECT_EQ(TakeErrors(), "") << "no row is registered twice";
}

TEST_F(InGameTransitionsTest, ASquareDisplayHasItsOwnMissionScreen) {
    EXPECT_STREQ(InGameTransitions::MissionCompleteScreen(600, 600), "MissionComplete_Blackberry");
    EXPECT_STREQ(InGameTransitions::MissionCompleteScreen(1280, 720), "MissionComplete");
}

}  // namespace
}  // namespace vallundo
