/*
 * Registers the screen changes of the run scene from one constant table. LoadList walks the rows
 * in order and turns each into one call on the transition manager, the row's Kind choosing the
 * call and its flags. No state is kept between calls: the table is fixed, and the one name that
 * varies, that of the mission-complete screen, is worked out from the display's size before the
 * first row and filled in where a row leaves it empty. A new way between screens takes a new row;
 * only a new manner of changing screens touches the switch.
 */
#include "screens/in_game_transitions.h"

#include <string>

#include "engine/runtime/application.h"

namespace vallundo {
namespace {

// Each value stands for one case of the switch in LoadList, with its own manager call and fixed
// flags. Two screens may be joined differently in each direction: Hud to NoHud is a Hide, NoHud to
// Hud a Plain. A value added here needs a case there, or its rows would be passed over without a
// word.
enum class Kind { Clear, Save, Plain, Hide, Back, Load };

// One named way out of a screen. The pointers refer to string literals, so the table can be built
// at compile time and its names last as long as the program. From is dereferenced for every row
// and so must not be null; a screen without a fixed name is written as an empty string instead.
struct Row {
    // The screen being left. An empty name is resolved here for every kind, unlike in To.
    const char* From;
    // The event's name has a meaning only together with From: GoNext leads from MysteryBox to
    // ResultScreen, but from SelectBoosts to SelectLevel.
    const char* Name;
    // An empty name is replaced only for Clear and the other kinds don't resolve it, so a row that
    // leads to the mission-complete screen has to be a Clear row.
    const char* To;  ///< A screen, a state (Hide) or a scene (Load); unused by Back.
    Kind How;
};

/// Where a row names the mission-complete screen, which depends on the display.
constexpr const char* MC = "";

// clang-format off
constexpr Row ROWS[] = {
    {"NoHud", "GoResult", "ResultScreen", Kind::Clear},
    {"NoHud", "GoMobResult", "MobResultScreen", Kind::Clear},
    {"NoHud", "GoVersusResult", "VersusResultScreen", Kind::Clear},
    {"NoHud", "GoVersusTryAgain", "VersusTryAgain", Kind::Clear},
    {"NoHud", "GoMysteryBox", "MysteryBox", Kind::Clear},
    {"NoHud", "GoResurrect", "Resurrect", Kind::Clear},
    {"NoHud", "GoVersusMultiplayerSendMatch", "VersusMultiplayerSendMatch", Kind::Clear},
    {"Hud", "GoLifeLost", "LifeLost", Kind::Clear},
    {"LifeLost", "ShowHud", "Hud", Kind::Clear},
    // A timed challenge may end while the hero lies dead with lives left: no respawn comes then.
    {"LifeLost", "HideHud", "NoHud", Kind::Hide},
    {"LifeLost", "GoMobResult", "MobResultScreen", Kind::Clear},
    {"Hud", "HideHud", "NoHud", Kind::Hide},
    {"NoHud", "ShowHud", "Hud", Kind::Plain},
    {"Hud", "GoInGameMenu", "InGameMenu", Kind::Save},
    {"Hud", "GoMobInGameMenu", "MobInGameMenu", Kind::Save},
    {"Hud", "GoVersusInGameMenu", "VersusInGameMenu", Kind::Save},
    {"Hud", "GoResult", "ResultScreen", Kind::Clear},
    {"Hud", "GoMobResult", "MobResultScreen", Kind::Clear},
    {"Hud", "GoVersusResult", "VersusResultScreen", Kind::Clear},
    {"Hud", "GoVersusTryAgain", "VersusTryAgain", Kind::Clear},
    {"Hud", "GoVersusMultiplayerSendMatch", "VersusMultiplayerSendMatch", Kind::Clear},
    {"Hud", "GoMysteryBox", "MysteryBox", Kind::Clear},
    {"Hud", "GoResurrect", "Resurrect", Kind::Clear},
    {"Hud", "GoIntroHud", "IntroHud", Kind::Clear},
    {"Hud", "GoMobDescription", "MobDescription", Kind::Save},
    {"Hud", "GoTutorialHud", "TutorialHud", Kind::Clear},
    {"TutorialHud", "GoHud", "Hud", Kind::Clear},
    // The tutorial's pause key: keyboard and pad players pause a lesson as the HUD's pause button pauses a run.
    {"TutorialHud", "GoInGameMenu", "InGameMenu", Kind::Save},
    {"IntroHud", "GoTutorialHud", "TutorialHud", Kind::Clear},
    {"ResultScreen", "GoMissionComplete", MC, Kind::Clear},
    {MC, "GoLevelUp", "LevelUp", Kind::Save},
    {MC, "GoLevelUnlock", "LevelUnlock", Kind::Save},
    {MC, "GoNext", "Incentives", Kind::Hide},
    {"IntroHud", "GoHud", "Hud", Kind::Clear},
    {"MysteryBox", "GoNext", "ResultScreen", Kind::Clear},
    {"VersusMultiplayerSendMatch", "GoVersusTryAgain", "VersusTryAgain", Kind::Clear},
    {"VersusMultiplayerSendMatch", "LoadMainMenu", "MainMenu", Kind::Load},
    {"ResultScreen", "GoTryAgain", "TryAgain", Kind::Clear},
    {"MobResultScreen", "GoHud", "Hud", Kind::Clear},
    {"MobResultScreen", "GoTryAgain", "MobTryAgain", Kind::Clear},
    {"MobResultScreen", "LoadMainMenu", "MainMenu", Kind::Load},
    {"VersusResultScreen", "GoHud", "Hud", Kind::Clear},
    {"VersusResultScreen", "GoTryAgain", "VersusTryAgain", Kind::Clear},
    {"VersusResultScreen", "GoVersusReward", "VersusReward", Kind::Clear},
    {"VersusResultScreen", "LoadMainMenu", "MainMenu", Kind::Load},
    {"LevelUnlock", "GoNext", "TryAgain", Kind::Clear},
    {"LevelUnlock", "Back", "", Kind::Back},
    {"LevelUp", "GoTryAgain", "TryAgain", Kind::Clear},
    {"LevelUp", "Back", "", Kind::Back},
    {"InGameMenu", "GoPreferences", "Preferences", Kind::Save},
    {"InGameMenu", "GoShop", "Shop", Kind::Save},
    {"InGameMenu", "GoSelectLevel", "SelectLevel", Kind::Save},
    {"InGameMenu", "GoHardCashShop", "HardCashShop", Kind::Save},
    {"InGameMenu", "GoRestart", "Hud", Kind::Clear},
    {"InGameMenu", "GoHud", "Hud", Kind::Clear},
    {"InGameMenu", "LoadMainMenu", "MainMenu", Kind::Load},
    {"InGameMenu", "LoadInGame", "InGame", Kind::Load},
    {"VersusPendingMatchesList", "LoadInGame", "InGame", Kind::Load},
    {"MobInGameMenu", "GoPreferences", "Preferences", Kind::Save},
    {"MobInGameMenu", "GoShop", "Shop", Kind::Save},
    {"MobInGameMenu", "GoRestart", "Hud", Kind::Clear},
    {"MobInGameMenu", "LoadMainMenu", "MainMenu", Kind::Load},
    // The restart buttons load the scene again once the next run's setup has changed.
    {"MobInGameMenu", "LoadInGame", "InGame", Kind::Load},
    {"VersusInGameMenu", "GoPreferences", "Preferences", Kind::Save},
    {"VersusInGameMenu", "GoShop", "Shop", Kind::Save},
    {"VersusInGameMenu", "GoRestart", "Hud", Kind::Clear},
    {"VersusInGameMenu", "LoadMainMenu", "MainMenu", Kind::Load},
    {"VersusInGameMenu", "LoadInGame", "InGame", Kind::Load},
    {"VersusReward", "GoPlayNext", "VersusPlayNext", Kind::Clear},
    {"MisteryBox", "GoTryAgain", "TryAgain", Kind::Clear},
    {"MisteryBox", "GoHud", "Hud", Kind::Clear},
    {"TryAgain", "GoHud", "Hud", Kind::Clear},
    {"TryAgain", "GoPreferences", "Preferences", Kind::Save},
    {"TryAgain", "GoShop", "Shop", Kind::Save},
    {"TryAgain", "GoSelectLevel", "SelectLevel", Kind::Save},
    {"TryAgain", "GoHardCashShop", "HardCashShop", Kind::Save},
    {"TryAgain", "LoadMainMenu", "MainMenu", Kind::Load},
    {"TryAgain", "LoadInGame", "InGame", Kind::Load},
    {"MobTryAgain", "GoHud", "Hud", Kind::Clear},
    {"MobTryAgain", "GoPreferences", "Preferences", Kind::Save},
    {"MobTryAgain", "GoShop", "Shop", Kind::Save},
    {"MobTryAgain", "LoadMainMenu", "MainMenu", Kind::Load},
    {"MobTryAgain", "LoadInGame", "InGame", Kind::Load},
    {"VersusTryAgain", "GoHud", "Hud", Kind::Clear},
    {"VersusTryAgain", "GoPreferences", "Preferences", Kind::Save},
    {"VersusTryAgain", "GoShop", "Shop", Kind::Save},
    {"VersusTryAgain", "LoadMainMenu", "MainMenu", Kind::Load},
    {"VersusTryAgain", "LoadInGame", "InGame", Kind::Load},
    {"VersusPlayNext", "GoNext", "VersusSinglePlayer", Kind::Save},
    {"VersusPlayNext", "GoPreferences", "Preferences", Kind::Save},
    {"VersusPlayNext", "GoShop", "Shop", Kind::Save},
    {"VersusPlayNext", "LoadMainMenu", "MainMenu", Kind::Load},
    {"VersusSinglePlayer", "GoHud", "Hud", Kind::Save},
    {"VersusSinglePlayer", "LoadInGame", "InGame", Kind::Load},
    {"VersusSinglePlayer", "GoShop", "Shop", Kind::Save},
    {"Resurrect", "GoResult", "ResultScreen", Kind::Clear},
    {"Resurrect", "GoHud", "Hud", Kind::Clear},
    {"Resurrect", "GoMysteryBox", "MysteryBox", Kind::Clear},
    {"Resurrect", "GoHardCashShop", "HardCashShop", Kind::Save},
    {"LevelUp", "GoNext", "Incentives", Kind::Hide},
    {"ResultScreen", "GoNext", "Incentives", Kind::Hide},
    {"Incentives", "GoNext", "TryAgain", Kind::Clear},
    {"Incentives", "GoShop", "Shop", Kind::Save},
    {"Incentives", "GoVersusPendingMatchesList", "VersusPendingMatchesList", Kind::Save},
    {"Incentives", "GoVersusSinglePlayer", "VersusSinglePlayer", Kind::Save},
    {"Shop", "GoHud", "Hud", Kind::Clear},
    {"Shop", "LoadInGame", "InGame", Kind::Load},
    {"Shop", "GoHardCashShop", "HardCashShop", Kind::Save},
    {"Preferences", "GoSelectCharacter", "SelectCharacter", Kind::Save},
    {"Preferences", "GoSelectHat", "SelectHat", Kind::Save},
    {"Preferences", "GoSelectScarf", "SelectScarf", Kind::Save},
    {"Preferences", "GoSelectSnowboard", "SelectSnowboard", Kind::Save},
    {"Preferences", "GoNext", "SelectBoosts", Kind::Save},
    {"SelectLevel", "GoHud", "Hud", Kind::Clear},
    {"SelectLevel", "LoadInGame", "InGame", Kind::Load},
    {"SelectCharacter", "GoHardCashShop", "HardCashShop", Kind::Save},
    {"SelectHat", "GoHardCashShop", "HardCashShop", Kind::Save},
    {"SelectScarf", "GoHardCashShop", "HardCashShop", Kind::Save},
    {"SelectSnowboard", "GoHardCashShop", "HardCashShop", Kind::Save},
    {"SelectBoosts", "GoHardCashShop", "HardCashShop", Kind::Save},
    {"SelectLevel", "GoHardCashShop", "HardCashShop", Kind::Save},
    {"SelectBoosts", "GoNext", "SelectLevel", Kind::Save},
    {"MobDescription", "Back", "", Kind::Back},
    {"InGameMenu", "Back", "", Kind::Back},
    {"MobInGameMenu", "Back", "", Kind::Back},
    {"VersusInGameMenu", "Back", "", Kind::Back},
    {"VersusSinglePlayer", "Back", "", Kind::Back},
    {"Preferences", "Back", "", Kind::Back},
    {"Shop", "Back", "", Kind::Back},
    {"SelectCharacter", "Back", "", Kind::Back},
    {"SelectHat", "Back", "", Kind::Back},
    {"SelectScarf", "Back", "", Kind::Back},
    {"SelectSnowboard", "Back", "", Kind::Back},
    {"SelectLevel", "Back", "", Kind::Back},
    {"SelectBoosts", "Back", "", Kind::Back},
    {"HardCashShop", "Back", "", Kind::Back},
    {"VersusPendingMatchesList", "Back", "", Kind::Back},
};
// clang-format on

}  // namespace

REGISTER_COMPONENT(InGameTransitions);

// The comparison is exact, with no tolerance: 720 by 720 gives MissionComplete_Blackberry, 721 by
// 720 gives MissionComplete. Both results are literals, so the caller may keep the pointer and has
// nothing to free.
const char* InGameTransitions::MissionCompleteScreen(int width, int height) {
    return width == height ? "MissionComplete_Blackberry" : "MissionComplete";
}

// On a 1280 by 720 display the row for GoLevelUp is registered from MissionComplete to LevelUp; at
// 720 by 720 the same row starts from MissionComplete_Blackberry.
void InGameTransitions::LoadList(GUI3DTransitionManager& manager) {
    // Worked out once, before the loop, so that the row leading to the mission-complete screen and
    // the rows leaving it agree on its name. A size that changes afterwards doesn't alter what was
    // registered. The string has to outlive the loop, as the lambda below hands out views into it.
    const std::string missionComplete = MissionCompleteScreen(Screen::Width(), Screen::Height());
    // Tests the first character rather than comparing pointers, so any empty string counts as the
    // mission-complete screen, not just MC. A view into missionComplete is valid only until
    // LoadList returns.
    const auto name = [&](const char* screen) -> std::string_view {
        return *screen == '\0' ? std::string_view(missionComplete) : std::string_view(screen);
    };
    for (const Row& row : ROWS) {
        const std::string_view from = name(row.From);
        switch (row.How) {
            case Kind::Clear:
                // The one kind that resolves its destination: GoMissionComplete, out of
                // ResultScreen, is a Clear row with an empty To.
                manager.AddTransitionClearCallStack(from, name(row.To), row.Name, true, true);
                break;
            case Kind::Save:
                // The same call as for Plain, but with all three flags on. Flags belong to the
                // kind, so a row that needs another mix needs another Kind.
                manager.AddTransition(from, row.To, row.Name, true, true, true);
                break;
            case Kind::Plain:
                // Used by a single row, the return from NoHud to Hud.
                manager.AddTransition(from, row.To, row.Name, false, false, false);
                break;
            case Kind::Hide:
                manager.AddHideCurrent(from, row.To, row.Name);
                break;
            case Kind::Back:
                // To is not passed on. Shop can be entered from InGameMenu, TryAgain or
                // Incentives, yet one Back row serves it, whichever way the player came.
                manager.AddRestoreTransition(from, row.Name, true, true);
                break;
            case Kind::Load:
                // The order differs from the calls above: the event's name comes before the
                // destination, with a flag between them. To is passed as written because it names
                // a scene, such as MainMenu or InGame.
                manager.AddLoadSceneTransition(from, row.Name, true, row.To, true, true, true);
                break;
        }
    }
}

}  // namespace vallundo
