/*
 * Puts the saved best score into a text control at initialisation and at each activation, and
 * switches off objects that have no score to show.
 */
#include "screens/menu/menu_highscore.h"

#include "core/save/game_data.h"
#include "core/save/player_account.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_text.h"

namespace vallundo {

REGISTER_COMPONENT(MainMenuHighscoreGUI);
REGISTER_COMPONENT(HighscoreGUIEnabler);
REGISTER_COMPONENT(SetHighscoreValue);

// MainMenuHighscoreGUI

void MainMenuHighscoreGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("text", text);
}

void MainMenuHighscoreGUI::Initialize() {
    RefreshHighscore();
}

void MainMenuHighscoreGUI::OnActivated() {
    Instance();
    RefreshHighscore();
}

void MainMenuHighscoreGUI::RefreshHighscore() {
    if (GUI3DText* shown = FindControl(*this, text)) {
        const GameData* save = PlayerAccount::GameData();
        // A missing save shows as 0, just like a save without a score.
        shown->Number = save != nullptr ? save->Highscore : 0;
    }
}

// HighscoreGUIEnabler

void HighscoreGUIEnabler::OnActivated() {
    const GameData* save = PlayerAccount::GameData();
    // Once the object is switched off here, the test runs again only after something else
    // activates it.
    Object().SetActive(save != nullptr && save->Highscore != 0);
}

}  // namespace vallundo
