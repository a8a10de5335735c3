#include "run/level_start_preferences.h"

#include "engine/base/state_reset.h"

namespace vallundo {
namespace {

// TODO(run): the rest of the record.
bool startTutorial = false;
const StateReset RESET([] { startTutorial = false; });

}  // namespace

GameMode LevelStartPreferences::GetGameMode() {
    return GameMode::None;
}

bool LevelStartPreferences::StartTutorial() {
    return startTutorial;
}

void LevelStartPreferences::SetStartTutorialFlag() {
    startTutorial = true;
}

}  // namespace vallundo
