/*
 * Pauses the game by setting the time scale to zero and halting sound effects, and resumes either
 * at once or through the countdown screen.
 */
#include "run/pause_manager.h"

#include "audio/sound_manager.h"
#include "core/memory_utils.h"
#include "engine/base/state_reset.h"
#include "screens/pause/pause_buttons.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

bool paused = false;
const StateReset RESET([] { paused = false; });

}  // namespace

REGISTER_COMPONENT(PauseManager);

bool PauseManager::Pause() {
    return paused;
}

void PauseManager::SetPause(bool pause) {
    // Acts only on a change of state: a second pause would store the zero scale as the one to
    // restore, and resuming would leave time frozen.
    if (pause && !paused) {
        timeScale = Time::TimeScale();
        Time::SetTimeScale(0.0f);
        SoundManager::PauseAllFx();
    } else if (!pause && paused) {
        Time::SetTimeScale(timeScale);
        SoundManager::ResumeAllFx();
    }
    if (pause != paused) {
        MemoryUtils::DoGC();
    }
    paused = pause;
}

void PauseManager::ResumeWithCountDown() {
    // The tutorial goes back to its own screen, which has no countdown: its narrator's cards wait for the player.
    const bool tutorial = TrackManager::IsAvailable() && TrackManager::Instance()->TutorialActive();
    if (ResumeCountDownGUI::IsAvailable() && !tutorial) {
        ResumeCountDownGUI::Instance()->ResumeGame();
    } else {
        SetPause(false);
    }
}

void PauseManager::Initialize() {
    // The flag lives outside the component, so a new one could otherwise start out paused.
    paused = false;
}

}  // namespace vallundo
