/*
 * Turns choices and presses in the menu into a run. The choices are gathered in the static
 * LevelStartPreferences, and the "LoadInGame" transition then brings up the run scene. SelectLevel
 * stores a location and opens the difficulty popup, where SelectDifficulty stores the difficulty
 * and either loads the run or restarts the one already loaded; StartRun skips these questions and
 * takes the current choices. A tutorial request has to follow SelectLocation, which sets up a
 * normal run.
 */
#include "screens/menu/play_buttons.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "core/config_params.h"
#include "core/startup/loader.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/screen_fade.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_panel.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "gui3d/gui3d_transition_manager.h"
#include "run/game_logic.h"
#include "run/pause_manager.h"
#include "run/progression/level_up_manager.h"
#include "run/tutorial/tutorial_track_generator.h"
#include "screens/menu/level_select.h"

namespace vallundo {

REGISTER_COMPONENT(PlayButton);
REGISTER_COMPONENT(InstantActionButton);
REGISTER_COMPONENT(PlayHint);
REGISTER_COMPONENT(TapToPlayPanelEnabler);
REGISTER_COMPONENT(SelectLevel);
REGISTER_COMPONENT(SelectDifficulty);
REGISTER_COMPONENT(ResetLevelPreferences);

namespace {

// Used for the fade to white and again for the fade back, so a restart in place spends 0.6 seconds
// fading.
constexpr float RESTART_FADE_SECONDS = 0.3f;

bool PopupOpen() {
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    return popups != nullptr && popups->CurrentPopup() != nullptr;
}

}  // namespace

void StartRun(bool load) {
    // Selecting the same pair again gives a fresh set-up. It comes before the tutorial request,
    // which it would otherwise undo.
    LevelStartPreferences::SelectLocation(LevelStartPreferences::Location(), LevelStartPreferences::Difficulty());
    TutorialTrackGenerator::RequestForFirstPlay();
    // With load off, or with no transition manager, the set-up is still filled in but no scene is
    // loaded from here.
    if (GUI3DTransitionManager* transitions = GUI3DManager::SceneTransitions(); load && transitions != nullptr) {
        transitions->ExecuteTransition("LoadInGame");
    }
}

// PlayButton

void PlayButton::OnCreated() {
    if (GUI3DButton* control = FindControl(*this, button)) {
        control->ClickEvent.Add({this, &PlayButton::OnClick});
    }
}

void PlayButton::OnClick(const GUI3DOnClickEvent&) {
    // The click comes after the release, on which an instant-action button on the same control may have asked for
    // the tutorial: that request stays.
    const bool tutorial = LevelStartPreferences::StartTutorial();
    LevelStartPreferences::SelectLocation(LevelStartPreferences::Location(), LevelStartPreferences::Difficulty());
    if (tutorial) {
        LevelStartPreferences::SetStartTutorialFlag();
    }
}

// InstantActionButton

void InstantActionButton::OnRelease(const GUI3DOnReleaseEvent&) {
    StartRun(true);
}

// TapToPlayPanelEnabler

void PlayHint::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("text", text);
    fields.Add("ReturnRides", ReturnRides);
    fields.Add("ReturnPresses", ReturnPresses);
}

void PlayHint::OnCreated() {
    if (!text) {
        text = GetComponent<GUI3DText>();
    }
}

void PlayHint::Tick() {
    const GUI3DPadController* pad = GUI3DPadController::IsAvailable() ? GUI3DPadController::Instance() : nullptr;
    // Without a pad controller the text stays as it was last set.
    if (!text || pad == nullptr) {
        return;
    }
    const GUI3DInteractiveObject* selected = pad->SelectedObject();
    const bool onRide = selected != nullptr && selected->GetComponent<InstantActionButton>() != nullptr;
    // The whole "or" is the condition. Before the stick moves the answer is ReturnRides;
    // afterwards only a selected object with an InstantActionButton keeps it, and having nothing
    // selected gives ReturnPresses.
    text->SetText(!pad->HasMovedStick() || onRide ? ReturnRides : ReturnPresses);
}

void TapToPlayPanelEnabler::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("transition", transition);
    fields.Add("pad", pad);
}

void TapToPlayPanelEnabler::OnActivated() {
    FindControl(*this, transition);
    if (!pad && GUI3DManager::IsAvailable()) {
        pad = GUI3DManager::Instance()->GetComponent<GUI3DPadController>();
    }
}

void TapToPlayPanelEnabler::Tick() {
    GUI3DTransitionManager* transitions = GUI3DManager::SceneTransitions();
    if (!transition || transitions == nullptr) {
        return;
    }
    using States = GUI3DTransition::States;
    const States state = transition->CurrentState;
    const bool popup = PopupOpen();
    // Away from the bare menu, or while the screens are changing, the panel leaves. An outro that
    // is running or finished is not started again.
    if (transitions->CurrentState() != "MainMenu" || transitions->ExecutingTransition()) {
        if (state != States::Outro && state != States::Hide) {
            transition->StartOutroTransition();
        }
    } else if (state != States::Show && !popup) {
        transition->StartIntroTransition();
    } else if (state != States::Hide && popup) {
        transition->StartOutroTransition();
    }

    // Without a pad reference the stick counts as unmoved, so the fire button still starts a run.
    const bool movedStick = pad && pad->HasMovedStick();
    const bool start = Input::WasPressed(PadButton::Start);
    // The state is read again here because the calls above may have just changed it. Start works
    // whenever the panel is fully shown; fire works only until the stick has moved, since from
    // then on it belongs to the selected button.
    if (transition->CurrentState == States::Show && (start || (!movedStick && GUI3DPadController::CheckPadFire()))) {
        StartRun(true);
    }
}

// SelectLevel

void SelectLevel::Describe(Fields& fields) {
    ReleaseBehaviour::Describe(fields);
    fields.Add("Location", Location);
}

void SelectLevel::OnRelease(const GUI3DOnReleaseEvent&) {
    Choose();
}

void SelectLevel::Choose() {
    Log::Info("Current location: {}", NameOf(LevelStartPreferences::Location()));
    // Compared before SelectLocation overwrites the current location; afterwards the two would
    // match every time and the difficulty would never fall back to Easy.
    const bool same = LevelStartPreferences::Location() == Location;
    LevelStartPreferences::SelectLocation(Location, same ? LevelStartPreferences::Difficulty() : DifficultyType::Easy);
    if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
        popups->ShowPopup("SelectDifficulty");
    }
}

// SelectDifficulty

void SelectDifficulty::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Difficulty", Difficulty);
    fields.Add("button", button);
    fields.Add("transition", transition);
}

void SelectDifficulty::OnActivated() {
    GUI3DButton* control = FindControl(*this, button);
    if (control == nullptr) {
        return;
    }
    // Without a level-up manager only Easy counts as unlocked.
    const DifficultyType unlocked =
        LevelUpManager::IsAvailable() ? LevelUpManager::Instance()->UnlockedLevel() : DifficultyType::Easy;
    // The comparison relies on the numeric order of the difficulties: the unlocked one opens
    // itself and those with lower values. The release handler is added in this branch only, so a
    // locked button cannot start a run.
    if (static_cast<int>(unlocked) >= static_cast<int>(Difficulty)) {
        control->ReleaseEvent.Add({this, &SelectDifficulty::OnRelease});
        if (!transition) {
            if (GUI3DPanel* panel = control->GetPanel()) {
                transition = panel->GetComponent<GUI3DTransition>();
            }
        }
        control->SetEnable(true);
        locked = false;
    } else {
        control->SetEnable(false);
        locked = true;
    }
    // Only the Easy button listens for the popup's refresh, so the popup's buttons do not compete
    // for the selection.
    if (GUI3DPadController* pad = PadInUse(); pad != nullptr && Difficulty == DifficultyType::Easy && InLevelChoice()) {
        // Removing first keeps a repeated activation from registering ForceSelect twice.
        pad->OnPadRefreshedPopupEvent.Remove({this, &SelectDifficulty::ForceSelect});
        pad->OnPadRefreshedPopupEvent.Add({this, &SelectDifficulty::ForceSelect});
    }
}

void SelectDifficulty::Tick() {
    // A locked button takes no events; a press on it still gets an answer: the level that opens it.
    if (!locked || !Input::WasReleased(MouseButton::Left) || !PointerOnButton()) {
        return;
    }
    SoundManager::PlayGui(SndIdMenu::SND_MENU_CLICK);
    if (auto* popup = button->GetComponentInParent<SelectDifficultyPopup>()) {
        popup->ShowLocked(Difficulty);
    }
}

bool SelectDifficulty::PointerOnButton() const {
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    GUI3DPanel* panel = button ? button->GetPanel() : nullptr;
    if (popups == nullptr || panel == nullptr) {
        return false;
    }
    const GUI3D::Hit hit = popups->HitTest(Input::MousePosition());
    // The hit point is measured on the panel that was hit, so it can be compared with the button
    // only if that is the button's own panel.
    if (hit.Panel.Get() != panel) {
        return false;
    }
    // The button's centre is brought into the panel's frame to match the hit point. With the
    // centre at 40 and a width of 20, points from 30 to 50 count, edges included.
    const Vec3 centre = button->RealPosition() - panel->GetTransform().Position();
    const Vec3 size = button->Size();
    return std::abs(hit.Point.x - centre.x) <= size.x / 2.0f && std::abs(hit.Point.y - centre.y) <= size.y / 2.0f;
}

void SelectDifficulty::OnDeactivated() {
    if (button) {
        button->ReleaseEvent.Remove({this, &SelectDifficulty::OnRelease});
    }
    if (GUI3DPadController* pad = PadInUse()) {
        pad->OnPadRefreshedPopupEvent.Remove({this, &SelectDifficulty::ForceSelect});
    }
}

// Gives no pad until its stick has moved, so a player on mouse or touch does not get a selection
// forced on them.
GUI3DPadController* SelectDifficulty::PadInUse() {
    GUI3DPadController* pad = GUI3DPadController::IsAvailable() ? GUI3DPadController::Instance() : nullptr;
    return pad != nullptr && pad->HasMovedStick() ? pad : nullptr;
}

bool SelectDifficulty::InLevelChoice() {
    const std::string_view state = GUI3DManager::SceneState();
    return state == "SelectLevel" || state == "Shop";
}

void SelectDifficulty::ForceSelect() {
    GUI3DPadController* pad = PadInUse();
    // The conditions are tested again because the event comes after activation, when the screen or
    // the button may have changed.
    if (pad != nullptr && Difficulty == DifficultyType::Easy && InLevelChoice() && button &&
        button->Object().ActiveInHierarchy()) {
        pad->ForceSelect(*button);
    }
}

void SelectDifficulty::OnRelease(const GUI3DOnReleaseEvent&) {
    // The transition is only tested here and not run: without one the release changes nothing.
    if (!transition) {
        return;
    }
    // Stored before the dirty test below, which has to take the new choice into account.
    LevelStartPreferences::SelectLocation(LevelStartPreferences::Location(), Difficulty);
    if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
        popups->CloseCurrentPopup(GUI3DPopupResult::Yes);
    }
    const bool inMenu = Loader::GetLevel() == Loader::GetMainMenuLevelName();
    // A clean mark outside the menu means that the loaded run already has this set-up, so it
    // restarts behind the fade instead of loading. On a level that is neither the menu nor the
    // run, only the popup closes.
    if (!inMenu && !LevelStartPreferences::IsDirty()) {
        if (Loader::GetLevel() == Loader::IN_GAME) {
            ScreenFade::SetFadeColor({1.0f, 1.0f, 1.0f, 1.0f});
            ScreenFade::FadeOut(RESTART_FADE_SECONDS, {this, &SelectDifficulty::OnFadeOut});
        }
        return;
    }
    if (!inMenu) {
        LevelStartPreferences::ResetStartTutorialFlag();
    }
    // The load below brings the chosen set-up into force, so the mark is cleared; picking the same
    // difficulty during that run then restarts it in place.
    LevelStartPreferences::ResetDirty();
    if (GUI3DManager::IsAvailable()) {
        GUI3DManager::Instance()->ExecuteTransition("LoadInGame");
    }
}

// Called when the fade-out ends, so the reset and the change to the HUD happen behind the white.
// The scene stays loaded; only the game logic starts over.
void SelectDifficulty::OnFadeOut() {
    if (PauseManager::IsAvailable()) {
        PauseManager::Instance()->SetPause(false);
    }
    LevelStartPreferences::ResetStartTutorialFlag();
    if (GameLogic::IsAvailable()) {
        GameLogic::Instance()->Reset();
    }
    if (GUI3DManager::IsAvailable()) {
        GUI3DManager::Instance()->ExecuteTransition("GoHud");
    }
    // Runs even when the managers above are absent, otherwise the screen would stay white.
    ScreenFade::FadeIn(RESTART_FADE_SECONDS);
}

// ResetLevelPreferences

void ResetLevelPreferences::OnCreated() {
    // The preferences are static and outlast a scene change, so a challenge or versus set-up from
    // the last run would otherwise carry over into the next.
    LevelStartPreferences::ResetDirty();
    LevelStartPreferences::ClearMob();
    LevelStartPreferences::ClearVersus();
}

}  // namespace vallundo
