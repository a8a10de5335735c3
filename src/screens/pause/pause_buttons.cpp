#include "screens/pause/pause_buttons.h"

#include <algorithm>
#include <cmath>

#include "avatar/avatar_input.h"
#include "challenges/versus_data.h"
#include "challenges/versus_manager.h"
#include "challenges/versus_match_data.h"
#include "core/startup/host_adapters.h"
#include "engine/input/input.h"
#include "engine/render/screen_fade.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "gui3d/gui3d_transition_manager.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"
#include "run/level_start_preferences.h"
#include "run/pause_manager.h"
#include "run/tutorial/tutorial_track_generator.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(PauseButton);
REGISTER_COMPONENT(ResumeGameButton);
REGISTER_COMPONENT(ResumeGameBackButton);
REGISTER_COMPONENT(ChangeDifficultyButton);
REGISTER_COMPONENT(MainMenuButton);
REGISTER_COMPONENT(ResetButton);
REGISTER_COMPONENT(ResumeCountDownGUI);

namespace {

constexpr float RESET_FADE_SECONDS = 0.3f;

void ResumeWithCountDown() {
    if (PauseManager::IsAvailable()) {
        PauseManager::Instance()->ResumeWithCountDown();
    }
}

bool TutorialRuns() {
    return TrackManager::IsAvailable() && TrackManager::Instance()->TutorialActive();
}

bool IsPauseMenu(std::string_view state) {
    return state == "InGameMenu" || state == "MobInGameMenu" || state == "VersusInGameMenu";
}

}  // namespace

// PauseButton

void PauseButton::Tick() {
    const MogaInput* adapter = MogaInput::IsAvailable() ? MogaInput::Instance() : nullptr;
    const bool adapterMenu =
        adapter != nullptr && adapter->IsConnected() && (adapter->GetButtonStart() || adapter->GetButtonSelect());
    const bool adapterPressed = adapterMenu && !adapterMenuHeld;
    adapterMenuHeld = adapterMenu;
    if (button && (Input::WasPressed(PadButton::Start) || adapterPressed)) {
        button->OnRelease();
    }
}

void PauseButton::OnRelease(const GUI3DOnReleaseEvent&) {
    // The adapter's B is its back button, which leaves the pause menu: held, it must not pause again at once.
    if (MogaInput::IsAvailable() && MogaInput::Instance()->IsConnected() && MogaInput::Instance()->GetButtonB()) {
        return;
    }
    // The click comes from the button's own sound. During the resume's count the game is paused already: a pause
    // then would show the menu, and the count's end would run the game on under it. TryToPause also keeps the
    // lessons, the film, a popup and any screen but the HUD from a pause menu opened over them.
    if (GameLogic::IsAvailable()) {
        GameLogic::Instance()->TryToPause();
    }
}

// ResumeGameButton

void ResumeGameButton::OnRelease(const GUI3DOnReleaseEvent&) {
    // The tutorial was paused from its own screen, and goes back there rather than to the run's HUD.
    auto* control = dynamic_cast<GUI3DButton*>(button.Get());
    if (control != nullptr && TutorialRuns() && GUI3DManager::IsAvailable()) {
        control->CancelActions = true;
        GUI3DManager::Instance()->ExecuteTransition("Back");
    }
    ResumeWithCountDown();
}

// ResumeGameBackButton

void ResumeGameBackButton::OnRelease(const GUI3DOnReleaseEvent&) {
    if (IsPauseMenu(GUI3DManager::SceneState())) {
        ResumeWithCountDown();
    }
}

// ChangeDifficultyButton

void ChangeDifficultyButton::OnRelease(const GUI3DOnReleaseEvent&) {
    button->CancelActions = true;
    if ((GUI3DPopupManager::Instance() != nullptr)) {
        GUI3DPopupManager::Instance()->ShowPopup("SelectDifficulty");
    }
}

// MainMenuButton

void MainMenuButton::Describe(Fields& fields) {
    ReleaseBehaviour::Describe(fields);
    fields.Add("confirmLoad", confirmLoad);
}

void MainMenuButton::OnRelease(const GUI3DOnReleaseEvent&) {
    button->CancelActions = true;
    if (!confirmLoad || !(GUI3DPopupManager::Instance() != nullptr)) {
        GoMainMenu();
        return;
    }
    GUI3DPopupManager::Instance()->ShowPopup("ExitGame", {this, &MainMenuButton::OnPopupClosed});
}

void MainMenuButton::OnPopupClosed(GUI3DPopupResult result) {
    if (result == GUI3DPopupResult::Yes) {
        GoMainMenu();
    }
}

void MainMenuButton::GoMainMenu() {
    if (FindControl(*this, button) != nullptr && GUI3DManager::IsAvailable()) {
        GUI3DManager::Instance()->ExecuteTransition(button->ExcuteTransition);
    }
}

// ResetButton

void ResetButton::Describe(Fields& fields) {
    ReleaseBehaviour::Describe(fields);
    fields.Add("confirmReset", confirmReset);
}

bool ResetButton::ReplyMatchHasRetries() {
    // A reply may be raced again only while the friend's sent race has had more tries than the answers so far.
    const std::shared_ptr<VersusMultiplayerData> versus =
        VersusManager::IsAvailable() ? VersusManager::Instance()->CurrentVersusMultiplayer() : nullptr;
    return versus && versus->matchData && versus->matchData->SenderRetries > versus->matchData->ReceiverRetries;
}

// The menus open with the keys on Resume, not here: one Return by habit after a pause would otherwise start the run
// again, at once in the challenge and race menus, which ask nothing first.
void ResetButton::OnActivated() {
    ReleaseBehaviour::OnActivated();
    if (GameModeManager::GetMode() == GameMode::VersusMultiplayerReplyMatch && FindControl(*this, button) != nullptr) {
        button->SetEnable(ReplyMatchHasRetries());
    }
}

void ResetButton::OnRelease(const GUI3DOnReleaseEvent&) {
    button->CancelActions = true;
    if (confirmReset && (GUI3DPopupManager::Instance() != nullptr)) {
        GUI3DPopupManager::Instance()->ShowPopup("RestartGame", {this, &ResetButton::OnPopupClosed});
        return;
    }
    Reset();
}

void ResetButton::OnPopupClosed(GUI3DPopupResult result) {
    if (result == GUI3DPopupResult::Yes) {
        Reset();
    }
}

void ResetButton::Reset() {
    // The press comes after the button's own animation: by then the way back to the menu may have been taken, and
    // a new run would start under its loading screen. A fade means a restart under way, whose end unpauses: a
    // second one would unpause the game again, under a pause menu opened in between.
    if (!GUI3DManager::IsAvailable() || GUI3DManager::SceneState().starts_with("Loading_") || ScreenFade::IsFading()) {
        return;
    }
    if (LevelStartPreferences::IsDirty()) {
        GUI3DManager::Instance()->ExecuteTransition("LoadInGame");
        return;
    }
    if (FindControl(*this, button) != nullptr) {
        GUI3DManager::Instance()->ExecuteTransition(button->ExcuteTransition);
    }
    ScreenFade::SetFadeColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    ScreenFade::FadeOut(RESET_FADE_SECONDS, {this, &ResetButton::OnFadedOut});
}

void ResetButton::OnFadedOut() {
    // A popup opened from the pause menu during the fade holds back the way to the ride; the restart still takes it,
    // or the game would go on under the menu.
    if (IsPauseMenu(GUI3DManager::SceneState()) && GUI3DManager::IsAvailable() &&
        FindControl(*this, button) != nullptr) {
        if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance(); popups != nullptr && popups->CurrentPopup()) {
            popups->CloseCurrentPopup(GUI3DPopupResult::Cancel, {}, true);
        }
        GUI3DManager::Instance()->ExecuteTransition(button->ExcuteTransition);
    }
    if (PauseManager::IsAvailable()) {
        PauseManager::Instance()->SetPause(false);
    }
    // A tutorial started again is the tutorial from its first lesson.
    if (TutorialRuns()) {
        TutorialTrackGenerator::RequestForFirstPlay();
    }
    if (GameLogic::IsAvailable()) {
        GameLogic::Instance()->Reset();
    }
    ScreenFade::FadeIn(RESET_FADE_SECONDS);
}

// ResumeCountDownGUI

void ResumeCountDownGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("transition", transition);
    fields.Add("text", text);
}

void ResumeCountDownGUI::OnFirstFrame() {
    if (text) {
        textTransform = &text->GetTransform();
        startingScale = textTransform->LocalScale().x;
    }
}

void ResumeCountDownGUI::ResumeGame() {
    counting = true;
    countdown = static_cast<float>(DURATION);
    if (transition) {
        transition->StartIntroTransition();
    }
    lastDigit = DURATION;
    if (textTransform) {
        textTransform->SetLocalScale(Vec3(startingScale));
    }
    if (text) {
        text->SetText(std::to_string(DURATION));
    }
}

void ResumeCountDownGUI::Tick() {
    if (!counting) {
        return;
    }
    const float delta = GUI3DManager::IsAvailable() ? GUI3DManager::Instance()->DeltaTime() : 0.0f;
    countdown -= delta * TIME_MULTIPLIER;
    if (countdown <= 0.0f || AvatarInput::IsSkipPressed()) {
        Finish();
        return;
    }
    const int digit = static_cast<int>(std::ceil(countdown));
    if (text && digit != lastDigit) {
        lastDigit = digit;
        text->SetText(std::to_string(digit));
    }
    if (textTransform) {
        const float shrink = 1.0f - 0.5f * std::clamp(static_cast<float>(digit) - countdown, 0.0f, 1.0f);
        textTransform->SetLocalScale(Vec3(startingScale * shrink));
    }
}

void ResumeCountDownGUI::Finish() {
    if (transition) {
        transition->StartOutroTransition();
    }
    counting = false;
    if (PauseManager::IsAvailable()) {
        PauseManager::Instance()->SetPause(false);
    }
}

}  // namespace vallundo
