#include "shop/incentives/in_game_incentives.h"

#include "core/config_params.h"
#include "core/save/player_account.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition_manager.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class InGameIncentivesTest : public EngineTest {
protected:
    /// The run's screens after the results, with the hint card.
    GUI3DTransitionManager& Load() {
        WriteAsset("GUI3D/globals.txt", "");
        WriteAsset("GUI3D/skins.txt", "");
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
        ++ConfigParams::Instance()->PlaysCount;
        transitions.SetCurrentState("ResultScreen");
        transitions.ExecuteTransition("GoNext");
    }

    static std::string Popup() { return GUI3DPopupManager::Instance()->CurrentPopupName(); }

    const GUI3DText* title = nullptr;
};

TEST_F(InGameIncentivesTest, AHintShowsWhenOneIsDueAndEveryPathLeadsOnToTryAgain) {
    GUI3DTransitionManager& transitions = Load();
    EndRun(transitions);
    RunFrames(3);
    EXPECT_EQ(Popup(), "") << "nothing is due for a poor player";
    EXPECT_EQ(transitions.CurrentState(), "TryAgain");

    PlayerAccount::GameData()->SetPlayerSoftCash(5000);
    EndRun(transitions);
    RunFrames(3);
    ASSERT_EQ(Popup(), "InfoPopup");
    EXPECT_EQ(title->Text, "You're rich!");
    GUI3DPopupManager::Instance()->CloseCurrentPopup(GUI3DPopupResult::Yes);
    RunFrames(3);
    EXPECT_EQ(transitions.CurrentState(), "TryAgain") << "with no shop screen in the scene, yes leads on as well";

    // Back from the shop into the incentives state: on at once, with no second offer.
    transitions.SetCurrentState("Shop");
    transitions.SetCurrentState("Incentives");
    RunFrames(3);
    EXPECT_EQ(Popup(), "");
    EXPECT_EQ(transitions.CurrentState(), "TryAgain");
}

}  // namespace
}  // namespace vallundo
