#include "run/game_logic.h"

#include <utility>

#include "audio/in_game_music_mgr.h"
#include "audio/sound_manager.h"
#include "core/config_params.h"
#include "core/save/player_account.h"
#include "core/save/sync_manager.h"
#include "engine/base/state_reset.h"
#include "engine/runtime/application.h"
#include "run/difficulty_parameters.h"
#include "run/game_mode_manager.h"
#include "run/level_start_preferences.h"
#include "run/pause_manager.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

constexpr int TARGET_FRAME_RATE = 60;
constexpr std::size_t KEPT_DEATH_SCORES = 10;

struct Clocks {
    double lastPlayTimer = 0.0;  ///< Real time.
    double playTime = 0.0;
    float raceTime = 0.0f;
    bool raceTimePaused = false;
    bool started = false;
};

Clocks clocks;
const StateReset RESET([] { clocks = {}; });

}  // namespace

REGISTER_COMPONENT(GameLogic);

float GameLogic::PlayTime() {
    return static_cast<float>(clocks.playTime);
}

float GameLogic::RaceTime() {
    return clocks.raceTime;
}

bool GameLogic::RaceTimePaused() {
    return clocks.raceTimePaused;
}

bool GameLogic::Started() {
    return clocks.started;
}

void GameLogic::ResetPlayTime() {
    clocks.playTime = 0.0;
    clocks.lastPlayTimer = Time::PreciseRealTime();
}

void GameLogic::ResetRaceTime() {
    clocks.raceTime = 0.0f;
    clocks.raceTimePaused = false;
}

void GameLogic::PauseRaceTime() {
    clocks.raceTimePaused = true;
}

void GameLogic::ResumeRaceTime() {
    clocks.raceTimePaused = false;
}

void GameLogic::UpdatePlayTime() {
    const double now = Time::PreciseRealTime();
    const double elapsed = now - std::exchange(clocks.lastPlayTimer, now);
    if (!PauseManager::Pause()) {
        clocks.playTime += elapsed;
    }
}

void GameLogic::UpdateRaceTime() {
    if (!PauseManager::Pause() && !clocks.raceTimePaused) {
        clocks.raceTime += Time::DeltaTime();
    }
}

void GameLogic::OnFirstFrame() {
    clocks.started = true;
    Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    Application::SetKeepScreenAwake(true);
    Reset(true);
}

void GameLogic::PhysicsTick() {
    UpdateRaceTime();
}

void GameLogic::Tick() {
    UpdatePlayTime();
}

void GameLogic::OnDeactivated() {
    if (const GameData* save = GameData::Instance()) {
        save->Save();
    }
}

void GameLogic::OnAppFocus(bool focused) {
    if (!focused) {
        TryToPause();
    }
}

void GameLogic::OnAppPause(bool paused) {
    if (paused) {
        TryToPause();
    }
}

void GameLogic::RegisterDeathScore(int score) {
    deathScores.push_back(score);
    if (deathScores.size() > KEPT_DEATH_SCORES) {
        deathScores.erase(deathScores.begin());
    }
}

void GameLogic::Reset(bool newGame) {
    // TODO(run): the rest of the managers, as they come.
    ResetPlayTime();
    ResetRaceTime();
    DifficultyParameters::Instance()->Reset();
    InGameMusicMgr::Instance()->Reset();
    TrackManager::Instance()->Reset();
    TrackManager::Instance()->SetupPlayerPosition();
    LevelStartPreferences::ResetDirty();
    if (newGame) {
        ConfigParams::Instance()->IncrementPlaysCount();
    }
    OnResetEvent.Raise();
}

bool GameLogic::TryToPause() {
    return false;
}

}  // namespace vallundo
