/*
 * Handles what happens on the credits screen: a hidden tap gesture that wipes progress, the hero's
 * running pose, and the holder of the music ids. For the gesture, a left press is turned into a
 * screen quadrant and fed to a small state machine, which reports when the full sequence is in.
 * The progress is then erased and the application quits.
 */
#include "screens/menu/credits_behaviours.h"

#include "core/save/player_account.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_transition_manager.h"

namespace vallundo {

REGISTER_COMPONENT(Cheat);
REGISTER_COMPONENT(PimoPlayAnim);
REGISTER_COMPONENT(PlayMusicCredits);

void Cheat::Describe(Fields& fields) {
    Component::Describe(fields);
}

void Cheat::OnFirstFrame() {
    transitions = GUI3DManager::SceneTransitions();
}

Cheat::Quadrant Cheat::QuadrantOf(Vec2 point, int width, int height) {
    // Integer halves, with the middle line belonging to the right and the top: on 1280 by 720,
    // (640, 360) is First and (639, 359) is Third.
    const float halfWidth = static_cast<float>(width / 2);
    const float halfHeight = static_cast<float>(height / 2);
    if (point.x >= halfWidth) {
        return point.y < halfHeight ? Quadrant::Fourth : Quadrant::First;
    }
    return point.y >= halfHeight ? Quadrant::Second : Quadrant::Third;
}

bool Cheat::Tap(Quadrant quadrant) {
    // id is the index of the next quadrant expected. The first right tap arms the sequence and
    // counts as step 0, so id goes on to 1.
    if (mode == CheatMode::None) {
        id = 0;
        if (quadrant == deleteAllCheat[0]) {
            mode = CheatMode::DeleteAll;
            id = 1;
        }
        return false;
    }
    if (mode != CheatMode::DeleteAll) {
        return false;
    }
    // The wrong tap is used up by the reset, even if it would open a new sequence: after Second,
    // Second, all four taps are still to come.
    if (quadrant != deleteAllCheat[id]) {
        mode = CheatMode::None;
        return false;
    }
    ++id;
    if (id < static_cast<int>(deleteAllCheat.size())) {
        return false;
    }
    mode = CheatMode::None;
    id = 0;
    return true;
}

void Cheat::Tick() {
    // Only the credits listen; leaving them keeps the gesture where it was.
    const bool onCredits = transitions && transitions->CurrentState() == "Credits";
    if (!onCredits || !Input::WasPressed(MouseButton::Left)) {
        return;
    }
    if (!Tap(QuadrantOf(Input::MousePosition(), Screen::Width(), Screen::Height()))) {
        return;
    }
    Log::Info("Deleting all!");
    // Erasing comes before the request to quit, so progress is gone by the time the application
    // closes.
    PlayerAccount::EraseAll();
    Application::Quit();
}

void PimoPlayAnim::OnFirstFrame() {
    // The body may be built under this object at its creation. Its graph calls the running pose "sprint".
    if (Animator* animator = GetComponentInChildren<Animator>()) {
        animator->Play("sprint");
    }
}

void PlayMusicCredits::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Intro", Intro);
    fields.Add("Loop", Loop);
}

void PlayMusicCredits::OnFirstFrame() {
    musicStarted = false;
}

void PlayMusicCredits::Tick() {
    musicStarted = true;
}

}  // namespace vallundo
