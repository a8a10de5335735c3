/*
 * Reads the run's mode from LevelStartPreferences in Initialize and turns it into a bitset of
 * switches, which the static questions read from then on. The switches start off and the Init
 * functions only add to them, so a mode without a branch in InitMode leaves them all off. A new
 * feature is therefore on in a normal run unless it is excluded there, but off in the mob and
 * versus runs until it is named.
 */
#include "run/game_mode_manager.h"

#include <algorithm>

#include "run/level_start_preferences.h"

namespace vallundo {

using enum GameModeManager::Feature;

REGISTER_COMPONENT(GameModeManager);

// Without the run scene's manager the lookup reports the missing manager, and the answer is no mode and no switch.
GameMode GameModeManager::GetMode() {
    const GameModeManager* manager = Instance();
    return manager != nullptr ? manager->mode : GameMode::None;
}

bool GameModeManager::IsOn(Feature feature) {
    const GameModeManager* manager = Instance();
    return manager != nullptr && manager->features[static_cast<std::size_t>(feature)];
}

void GameModeManager::Initialize() {
    mode = LevelStartPreferences::GetGameMode();
    InitMode();
}

void GameModeManager::InitMode() {
    if (IsVersusMode(mode)) {
        InitVersus();
    } else if (mode == GameMode::Mob) {
        InitMob();
    } else if (mode == GameMode::Normal) {
        InitNormal();
    }
}

void GameModeManager::InitNormal() {
    // Every switch but the placers that only a race uses.
    const std::initializer_list<Feature> raceOnly = {ALLOW_AUTOMATIC_TRAPS, ALLOW_AUTOMATIC_BOUNDARY_MARKERS,
                                                     ALLOW_AUTOMATIC_NITROS};
    // Runs through indices 0 to 30. The race placers sit at 27, 28 and 29 and stay off.
    for (std::size_t each = 0; each < features.size(); ++each) {
        if (std::ranges::find(raceOnly, static_cast<Feature>(each)) == raceOnly.end()) {
            features[each] = true;
        }
    }
}

// The consumables are shown here, but ALLOW_CONSUMABLES, the items and the score stay off.
void GameModeManager::InitMob() {
    SwitchOn({ALLOW_CREATE_NPCS, ALLOW_REAPER, SHOW_ADRENALINE_BAR, SHOW_BONUS_NOTIFICATIONS, SHOW_SKULLIES,
              SHOW_CONSUMABLES, SHOW_VEHICLE_FUEL, ALLOW_VEHICLES, ALLOW_FLYING_BIRDS, ALLOW_WEATHERS,
              ALLOW_AUTOMATIC_DECORATIONS, ALLOW_AUTOMATIC_BREAKABLES, VEHICLES_CONSUME_FUEL});
}

void GameModeManager::InitVersus() {
    SwitchOn({ALLOW_REAPER, ALLOW_WEATHERS, ALLOW_AUTOMATIC_DECORATIONS, ALLOW_AUTOMATIC_TRAPS,
              ALLOW_AUTOMATIC_BOUNDARY_MARKERS, ALLOW_AUTOMATIC_NITROS});
}

void GameModeManager::SwitchOn(std::initializer_list<Feature> chosen) {
    for (const Feature feature : chosen) {
        features[static_cast<std::size_t>(feature)] = true;
    }
}

}  // namespace vallundo
