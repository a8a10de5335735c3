/*
 * Tells the GUI's transition manager which named transition leads from which screen to where. The
 * menu's whole map is one constant table, and LoadList walks it in order, turning each row into
 * one of three manager calls according to its kind. Two small components serve the credits and the
 * list of other games: on their first frame each adds a single transition that loads the main
 * menu's scene. A button finds its way by name, so a name changed in the table has to change in
 * the scenes as well.
 */
#include "screens/menu/main_menu_transitions.h"

#include <string>

#include "core/startup/loader.h"
#include "engine/input/input.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_global_parameters.h"

namespace vallundo {
namespace {

// Picks the manager's call in LoadList: Change goes to another screen, Load to another scene, and
// Back restores without naming a target. A new kind needs its own case there, or its rows are
// passed over.
enum class Kind { Change, Load, Back };

// From and Name together pick a way; the name alone does not. "GoNext" leads from Preferences to
// SelectBoosts, from there to SelectLevel, and from there into InGame. Keep each pair unique when
// adding rows.
struct Row {
    const char* From;
    const char* Name;
    const char* To;  ///< A screen, or a scene for Load; unused by Back.
    Kind How;
    // Read for Change rows only, as the last argument of AddTransition. Load and Back rows carry
    // false, which has no effect on them.
    bool Save;
};

/// The main menu's scene name stands for itself in the table.
constexpr const char* MENU = "";

// clang-format off
constexpr Row ROWS[] = {
    {"Start", "GoMainMenu", "Incentives", Kind::Change, false},
    {"Start", "GoLoginSocial", "LoginSocial", Kind::Change, false},
    {"LoginSocial", "GoMainMenu", "Incentives", Kind::Change, false},
    {"Incentives", "GoMainMenu", "MainMenu", Kind::Change, false},
    {"MainMenu", "GoSettings", "Settings", Kind::Change, true},
    {"MainMenu", "GoPreferences", "Preferences", Kind::Change, true},
    {"MainMenu", "GoShop", "Shop", Kind::Change, true},
    {"MainMenu", "GoHardCashShop", "HardCashShop", Kind::Change, true},
    {"MainMenu", "GoMissionStatus", "MissionStatus", Kind::Change, true},
    {"MainMenu", "GoVersus", "Versus_NoSocial", Kind::Change, true},
    {"Versus_NoSocial", "LoadInGame", "InGame", Kind::Load, false},
    {"Versus_NoSocial", "GoShop", "Shop", Kind::Change, true},
    {"MainMenu", "GoCheatConsole", "CheatConsole", Kind::Change, true},
    {"MainMenu", "GoLeaderboard", "Leaderboard", Kind::Change, true},
    {"MainMenu", "GoVersusPendingMatchesList", "VersusPendingMatchesList", Kind::Change, true},
    {"Settings", "GoCredits", "Credits", Kind::Change, true},
    {"Settings", "GoCheatConsole", "CheatConsole", Kind::Change, true},
    // The developer's scene of forms, reached from the Options screen only in a game started with --developer: its
    // button stays hidden otherwise.
    {"Settings", "LoadDeveloper", "Developer", Kind::Load, false},
    {"MainMenu", "LoadInGame", "InGame", Kind::Load, false},
    {"MainMenu", "LoadCredits", "Credits", Kind::Load, false},
    // No "MoreGames" screen is built, so no button takes this row, its way back or MoreGamesTransitions: that screen
    // lists our other games as the platform's game service hands them out, and the desktop has no such service.
    {"MainMenu", "GoMoreGames", "MoreGames", Kind::Change, true},
    {"MainMenu", "GoMob", "Mob", Kind::Change, true},
    {"Settings", "LoadInGame", "InGame", Kind::Load, false},
    {"Mob", "LoadInGame", "InGame", Kind::Load, false},
    {"Versus", "LoadInGame", "InGame", Kind::Load, false},
    {"Versus", "GoVersusSelectFriend", "VersusSelectFriend", Kind::Change, true},
    {"Versus", "GoVersusPendingMatchesList", "VersusPendingMatchesList", Kind::Change, true},
    {"Versus", "GoShop", "Shop", Kind::Change, true},
    {"VersusPendingMatchesList", "LoadInGame", "InGame", Kind::Load, false},
    {"SelectLevel", "LoadInGame", "InGame", Kind::Load, false},
    {"SelectLevel", "GoNext", "InGame", Kind::Load, false},
    {"Preferences", "GoSelectCharacter", "SelectCharacter", Kind::Change, true},
    {"Preferences", "GoSelectHat", "SelectHat", Kind::Change, true},
    {"Preferences", "GoSelectScarf", "SelectScarf", Kind::Change, true},
    {"Preferences", "GoSelectSnowboard", "SelectSnowboard", Kind::Change, true},
    {"Preferences", "GoNext", "SelectBoosts", Kind::Change, true},
    {"SelectCharacter", "GoShop", "Shop", Kind::Change, true},
    {"Shop", "GoHardCashShop", "HardCashShop", Kind::Change, true},
    {"Shop", "LoadInGame", "InGame", Kind::Load, false},
    {"SelectCharacter", "GoHardCashShop", "HardCashShop", Kind::Change, true},
    {"SelectHat", "GoHardCashShop", "HardCashShop", Kind::Change, true},
    {"SelectScarf", "GoHardCashShop", "HardCashShop", Kind::Change, true},
    {"SelectSnowboard", "GoHardCashShop", "HardCashShop", Kind::Change, true},
    {"SelectBoosts", "GoHardCashShop", "HardCashShop", Kind::Change, true},
    {"SelectLevel", "GoHardCashShop", "HardCashShop", Kind::Change, true},
    {"SelectBoosts", "GoNext", "SelectLevel", Kind::Change, true},
    {"MoreGames", "Back", MENU, Kind::Back, false},
    {"Settings", "Back", MENU, Kind::Back, false},
    {"Preferences", "Back", MENU, Kind::Back, false},
    {"Shop", "Back", MENU, Kind::Back, false},
    {"HardCashShop", "Back", MENU, Kind::Back, false},
    {"SelectCharacter", "Back", MENU, Kind::Back, false},
    {"SelectHat", "Back", MENU, Kind::Back, false},
    {"SelectScarf", "Back", MENU, Kind::Back, false},
    {"SelectSnowboard", "Back", MENU, Kind::Back, false},
    {"SelectBoosts", "Back", MENU, Kind::Back, false},
    {"SelectLevel", "Back", MENU, Kind::Back, false},
    {"Mob", "Back", MENU, Kind::Back, false},
    {"MissionStatus", "Back", MENU, Kind::Back, false},
    {"CheatConsole", "Back", MENU, Kind::Back, false},
    {"Leaderboard", "Back", MENU, Kind::Back, false},
    {"Credits", "Back", MENU, Kind::Back, false},
    {"Versus", "Back", MENU, Kind::Back, false},
    {"Versus_NoSocial", "Back", MENU, Kind::Back, false},
    {"VersusSelectFriend", "Back", MENU, Kind::Back, false},
    {"VersusPendingMatchesList", "Back", MENU, Kind::Back, false},
};
// clang-format on

void AddBackToMenu(GUI3DTransitionManager* manager, std::string_view from, std::string_view name) {
    // Without a manager there is nothing to add to, and the call does nothing.
    if (manager != nullptr) {
        // The scene's name is asked of the Loader when the transition is added, so this way back
        // follows whatever menu scene the Loader names.
        manager->AddLoadSceneTransition(from, name, true, Loader::GetMainMenuLevelName(), true, true, true);
    }
}

}  // namespace

REGISTER_COMPONENT(MainMenuTransitions);
REGISTER_COMPONENT(CreditsTransitions);
REGISTER_COMPONENT(MoreGamesTransitions);

void MainMenuTransitions::LoadList(GUI3DTransitionManager& manager) {
    for (const Row& row : ROWS) {
        switch (row.How) {
            case Kind::Change:
                // The target comes before the name here, while the table and the load call below
                // put the name first. These are all strings, so a swapped pair would still compile
                // and lead nowhere useful.
                manager.AddTransition(row.From, row.To, row.Name, true, true, row.Save);
                break;
            case Kind::Load:
                // The flags are the same for every scene load; a row cannot change them.
                manager.AddLoadSceneTransition(row.From, row.Name, true, row.To, true, true, true);
                break;
            case Kind::Back:
                // No target is passed, so one Back row serves a screen with several ways in: Shop
                // is entered from MainMenu, Versus, Versus_NoSocial and SelectCharacter, yet has a
                // single row back.
                manager.AddRestoreTransition(row.From, row.Name, true, true);
                break;
        }
    }
}

void MainMenuTransitions::Tick() {
    // An aid for hunting textures that stay referenced: each press of L logs the counts once and
    // touches no transition.
    if (Input::WasPressed(Key::L)) {
        GUI3DGlobalParameters::Instance().LogVolatileTexturesRefCount();
    }
}

void CreditsTransitions::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("TransitionManager", TransitionManager);
}

void CreditsTransitions::OnFirstFrame() {
    // "Credits" is both a screen, by GoCredits from Settings, and a scene of its own, by
    // LoadCredits from MainMenu. The table's Back row restores the earlier screen; this one, under
    // the same name, loads the menu's scene instead.
    AddBackToMenu(FindControl(*this, TransitionManager), "Credits", "Back");
}

void MoreGamesTransitions::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("TransitionManager", TransitionManager);
}

void MoreGamesTransitions::OnFirstFrame() {
    // The name differs from the "Back" of the table's MoreGames row, so a button has to ask for
    // "LoadMainMenu" to take this way.
    AddBackToMenu(FindControl(*this, TransitionManager), "MoreGames", "LoadMainMenu");
}

}  // namespace vallundo
