/*
 * Connects the controls of the options screen to the settings behind them. Components look up
 * their control on activation, listen to its change event until deactivation, and write what the
 * player picks to SoundManager or to the shared ConfigParams. The checkbox handlers only set
 * values there; SaveSettings runs when SaveConfigParams is deactivated or when a tutorial button
 * is released. The reset buttons bypass the settings and act on the player's account at once.
 */
#include "screens/menu/options.h"

#include "audio/sound_manager.h"
#include "core/save/player_account.h"
#include "engine/base/log.h"
#include "engine/platform/phone_services.h"
#include "engine/platform/stored_prefs.h"
#include "engine/platform/web_request.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_transition_manager.h"
#include "run/level_start_preferences.h"
#include "screens/menu/backdrop.h"

namespace vallundo {

REGISTER_COMPONENT(FXVolume);
REGISTER_COMPONENT(MusicVolume);
REGISTER_COMPONENT(GoreCheckbox);
REGISTER_COMPONENT(QualitySettingCheckbox);
REGISTER_COMPONENT(SelectQualitySettings);
REGISTER_COMPONENT(SaveConfigParams);
REGISTER_COMPONENT(ResetProgress);
REGISTER_COMPONENT(ResetBucks);
REGISTER_COMPONENT(ResetSkullies);
REGISTER_COMPONENT(PlayTutorial);
REGISTER_COMPONENT(PlayTutorialButton);
REGISTER_COMPONENT(GameCenterCheckbox);
REGISTER_COMPONENT(ICloudCheckbox);

namespace {

// The cast drops the fraction instead of rounding: 0.5 gives 50 and 0.756 gives 75. The change
// handlers divide by 100 for the way back.
int Percent(float volume) {
    return static_cast<int>(volume * 100.0f);
}

// Writes the start status together with the current one, so the two agree whichever of them the
// control reads.
void SetChecked(GUI3DCheckbox& checkbox, bool checked) {
    checkbox.StartCheckStatus = checked;
    checkbox.SetChecked(checked);
}

}  // namespace

// FXVolume

void FXVolume::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("slider", slider);
}

void FXVolume::OnActivated() {
    if (GUI3DSlider* control = FindControl(*this, slider)) {
        // The slider is placed before the handler is added, so this first SetProgress cannot reach
        // OnChanged and store the shortened percentage, such as 0.75 for 0.756.
        control->SetProgress(Percent(SoundManager::FxVolume()));
        control->SliderValueChangedEvent.Add({this, &FXVolume::OnChanged});
    }
}

void FXVolume::OnDeactivated() {
    if (slider) {
        // Remove has to name the same object and method that OnActivated added.
        slider->SliderValueChangedEvent.Remove({this, &FXVolume::OnChanged});
    }
}

void FXVolume::OnChanged(const GUI3DOnSliderValueChangedEvent& event) {
    // The slider counts in percent and the sound manager in fractions: 40 becomes 0.4.
    SoundManager::SetFxVolume(event.Value / 100.0f);
}

// MusicVolume

void MusicVolume::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("slider", slider);
}

void MusicVolume::OnActivated() {
    if (GUI3DSlider* control = FindControl(*this, slider)) {
        control->SetProgress(Percent(SoundManager::MusicVolume()));
        control->SliderValueChangedEvent.Add({this, &MusicVolume::OnChanged});
    }
}

void MusicVolume::OnDeactivated() {
    if (slider) {
        slider->SliderValueChangedEvent.Remove({this, &MusicVolume::OnChanged});
    }
}

// FXVolume reads its volume once per activation; this slider is placed again in each tick, so a
// volume changed elsewhere shows while the screen is open. A dragged slider stays put because
// OnChanged has stored the new volume before the next tick reads it.
void MusicVolume::Tick() {
    if (slider) {
        slider->SetProgress(Percent(SoundManager::MusicVolume()));
    }
}

void MusicVolume::OnChanged(const GUI3DOnSliderValueChangedEvent& event) {
    SoundManager::SetMusicVolume(event.Value / 100.0f);
    // Any change that arrives here turns the flag off, whatever the new volume is.
    ConfigParams::Instance()->useIpodMusic = false;
}

// GoreCheckbox

void GoreCheckbox::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("checkbox", checkbox);
}

// The stored value is shown at creation only, while the handler comes with OnActivated. A change
// made to useGore elsewhere does not move the tick when the screen is opened again.
void GoreCheckbox::OnCreated() {
    if (GUI3DCheckbox* control = FindControl(*this, checkbox)) {
        SetChecked(*control, ConfigParams::Instance()->useGore);
    }
}

void GoreCheckbox::OnActivated() {
    if (GUI3DCheckbox* control = FindControl(*this, checkbox)) {
        control->CheckboxChangeEvent.Add({this, &GoreCheckbox::OnChanged});
    }
}

void GoreCheckbox::OnDeactivated() {
    if (checkbox) {
        checkbox->CheckboxChangeEvent.Remove({this, &GoreCheckbox::OnChanged});
    }
}

void GoreCheckbox::OnChanged(const GUI3DOnCheckboxChangeEvent&) {
    if (checkbox) {
        ConfigParams::Instance()->useGore = checkbox->Checked();
    }
}

// QualitySettingCheckbox

void QualitySettingCheckbox::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("checkbox", checkbox);
    fields.Add("QualitySetting", QualitySetting);
}

void QualitySettingCheckbox::OnCreated() {
    Show();
}

void QualitySettingCheckbox::OnActivated() {
    Show();
}

// Only displays the stored quality and listens to nothing; SelectQualitySettings handles the
// group's changes. It runs on each activation too, so the ticks match the stored quality whenever
// the screen returns.
void QualitySettingCheckbox::Show() {
    if (GUI3DCheckbox* control = FindControl(*this, checkbox)) {
        SetChecked(*control, ConfigParams::Instance()->GetQualitySettings() == QualitySetting);
    }
}

// SelectQualitySettings

void SelectQualitySettings::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("options", options);
}

void SelectQualitySettings::OnActivated() {
    if (GUI3DOption* control = FindControl(*this, options)) {
        control->OptionChangedEvent.Add({this, &SelectQualitySettings::OnChanged});
    }
}

void SelectQualitySettings::OnDeactivated() {
    if (options) {
        options->OptionChangedEvent.Remove({this, &SelectQualitySettings::OnChanged});
    }
}

void SelectQualitySettings::OnChanged(const GUI3DOnOptionChangedEvent& event) {
    const QualitySettingCheckbox* choice =
        event.ActiveCheckbox ? event.ActiveCheckbox->GetComponent<QualitySettingCheckbox>() : nullptr;
    // A change with no active checkbox, or with one that carries no quality, leaves the stored
    // quality alone.
    if (choice == nullptr) {
        return;
    }
    // OnQualityChanged receives no argument, so the new quality must be stored before that call.
    // Without a menu rider, storing it is all that happens.
    ConfigParams::Instance()->SetQualitySettings(choice->QualitySetting);
    if (MainMenuPlayer::IsAvailable()) {
        MainMenuPlayer::Instance()->OnQualityChanged();
    }
}

// SaveConfigParams

void SaveConfigParams::OnDeactivated() {
    ConfigParams::Instance()->SaveSettings();
}

// ResetProgress

// ReleaseBehaviour

void ResetProgress::OnRelease(const GUI3DOnReleaseEvent&) {
    // Acts on the release itself, with no question asked here.
    PlayerAccount::EraseAll();
}

void ResetBucks::OnRelease(const GUI3DOnReleaseEvent&) {
    GameData* save = PlayerAccount::GameData();
    // The balance is set and not reduced, so a second press changes nothing more. The bucks are
    // the save's hard cash and the skullies its soft cash; each button leaves the other balance
    // alone.
    save->SetPlayerHardCash(0);
    save->Save();
}

void ResetSkullies::OnRelease(const GUI3DOnReleaseEvent&) {
    GameData* save = PlayerAccount::GameData();
    save->SetPlayerSoftCash(0);
    save->Save();
}

void PlayTutorial::OnRelease(const GUI3DOnReleaseEvent&) {
    ConfigParams::Instance()->SaveSettings();
    // Only leaves a stored mark and loads no scene, unlike PlayTutorialButton.
    StoredPrefs::SetInt("ForceTutorial", 1);
}

void PlayTutorialButton::OnRelease(const GUI3DOnReleaseEvent&) {
    // The settings changed on this screen are kept before the lesson's scene loads.
    ConfigParams::Instance()->SaveSettings();
    // SelectLocation sets up a fresh normal run, so the tutorial flag must be set after it or the
    // request would be lost.
    LevelStartPreferences::SelectLocation(LevelStartPreferences::Location(), LevelStartPreferences::Difficulty());
    LevelStartPreferences::SetStartTutorialFlag();
    if (GUI3DManager::IsAvailable()) {
        if (GUI3DTransitionManager* transitions = GUI3DManager::Instance()->TransitionManager()) {
            transitions->ExecuteTransition("LoadInGame");
        }
    }
}

// GameCenterCheckbox

void GameCenterCheckbox::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("checkbox", checkbox);
}

void GameCenterCheckbox::OnCreated() {
    if (GUI3DCheckbox* control = FindControl(*this, checkbox)) {
        SetChecked(*control, ConfigParams::Instance()->useGameCenter);
    }
}

void GameCenterCheckbox::OnActivated() {
    if (GUI3DCheckbox* control = FindControl(*this, checkbox)) {
        control->CheckboxChangeEvent.Add({this, &GameCenterCheckbox::OnChanged});
    }
}

void GameCenterCheckbox::OnDeactivated() {
    if (checkbox) {
        checkbox->CheckboxChangeEvent.Remove({this, &GameCenterCheckbox::OnChanged});
    }
}

void GameCenterCheckbox::OnChanged(const GUI3DOnCheckboxChangeEvent&) {
    if (!checkbox) {
        return;
    }
    ConfigParams::Instance()->useGameCenter = checkbox->Checked();
    if (checkbox->Checked()) {
        // The answer to the sign-in is ignored: the tick and useGameCenter stay as the player set
        // them. Unticking only clears the setting.
        GameServices::Current().Authenticate([](bool) {});
    }
}

// ICloudCheckbox

void ICloudCheckbox::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("checkbox", checkbox);
}

void ICloudCheckbox::OnActivated() {
    GUI3DCheckbox* control = FindControl(*this, checkbox);
    if (control == nullptr) {
        return;
    }
    // The tick needs both the wish and a sign-in: with useCloud on but nobody signed in, the box
    // shows unticked while useCloud keeps its value. It is worked out on each activation because
    // the sign-in can change between visits.
    SetChecked(*control, ConfigParams::Instance()->useCloud && GameServices::Current().IsAuthenticated());
    control->CheckboxChangeEvent.Add({this, &ICloudCheckbox::OnChanged});
}

void ICloudCheckbox::OnDeactivated() {
    if (checkbox) {
        checkbox->CheckboxChangeEvent.Remove({this, &ICloudCheckbox::OnChanged});
    }
}

void ICloudCheckbox::OnChanged(const GUI3DOnCheckboxChangeEvent&) {
    if (!checkbox) {
        return;
    }
    const bool wanted = checkbox->Checked();
    // Stored ahead of the network check, so the choice is kept even when the error popup is all
    // that follows.
    ConfigParams::Instance()->useCloud = wanted;
    if (!Network::IsReachable()) {
        if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
            popups->ShowPopup("Error", GUI3DLocalization::Instance().GetText("Popups", "NoInternet", "!BAD_TEXT!"));
        }
        return;
    }
    if (wanted && !GameServices::Current().IsAuthenticated()) {
        GameServices::Current().Authenticate({this, &ICloudCheckbox::OnSignedIn});
    }
}

// The sign-in's answer overrides the player's choice: a refusal clears useCloud and takes the tick
// away. Should SetChecked raise the change event, OnChanged does not ask again after a refusal,
// because the box is then unticked.
void ICloudCheckbox::OnSignedIn(bool signedIn) {
    ConfigParams::Instance()->useCloud = signedIn;
    if (checkbox) {
        checkbox->SetChecked(signedIn);
    }
    if (signedIn) {
        // The sync's result is only logged; a failure leaves the setting and the tick on.
        PlayerAccount::GameData()->Sync([](bool result) { Log::Info("Sync res: {}", result ? "True" : "False"); });
    }
}

}  // namespace vallundo
