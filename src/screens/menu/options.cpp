#include "screens/menu/options.h"

#include "audio/sound_manager.h"
#include "core/save/player_account.h"
#include "engine/scene/fields.h"
#include "screens/menu/backdrop.h"

namespace vallundo {

REGISTER_COMPONENT(FXVolume);
REGISTER_COMPONENT(MusicVolume);
REGISTER_COMPONENT(GoreCheckbox);
REGISTER_COMPONENT(QualitySettingCheckbox);
REGISTER_COMPONENT(SelectQualitySettings);
REGISTER_COMPONENT(SaveConfigParams);
REGISTER_COMPONENT(ResetProgress);

namespace {

template <class Control>
Control* Take(Component& owner, Ref<Control>& control) {
    if (!control) {
        control = owner.GetComponent<Control>();
    }
    return control.Get();
}

int Percent(float volume) {
    return static_cast<int>(volume * 100.0f);
}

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
    if (GUI3DSlider* control = Take(*this, slider)) {
        control->SetProgress(Percent(SoundManager::FxVolume()));
        control->SliderValueChangedEvent.Add({this, &FXVolume::OnChanged});
    }
}

void FXVolume::OnDeactivated() {
    if (slider) {
        slider->SliderValueChangedEvent.Remove({this, &FXVolume::OnChanged});
    }
}

void FXVolume::OnChanged(const GUI3DOnSliderValueChangedEvent& event) {
    SoundManager::SetFxVolume(event.Value / 100.0f);
}

// MusicVolume

void MusicVolume::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("slider", slider);
}

void MusicVolume::OnActivated() {
    if (GUI3DSlider* control = Take(*this, slider)) {
        control->SetProgress(Percent(SoundManager::MusicVolume()));
        control->SliderValueChangedEvent.Add({this, &MusicVolume::OnChanged});
    }
}

void MusicVolume::OnDeactivated() {
    if (slider) {
        slider->SliderValueChangedEvent.Remove({this, &MusicVolume::OnChanged});
    }
}

void MusicVolume::Tick() {
    if (slider) {
        slider->SetProgress(Percent(SoundManager::MusicVolume()));
    }
}

void MusicVolume::OnChanged(const GUI3DOnSliderValueChangedEvent& event) {
    SoundManager::SetMusicVolume(event.Value / 100.0f);
    ConfigParams::Instance()->useIpodMusic = false;
}

// GoreCheckbox

void GoreCheckbox::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("checkbox", checkbox);
}

void GoreCheckbox::OnCreated() {
    if (GUI3DCheckbox* control = Take(*this, checkbox)) {
        SetChecked(*control, ConfigParams::Instance()->useGore);
    }
}

void GoreCheckbox::OnActivated() {
    if (GUI3DCheckbox* control = Take(*this, checkbox)) {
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

void QualitySettingCheckbox::Show() {
    if (GUI3DCheckbox* control = Take(*this, checkbox)) {
        SetChecked(*control, ConfigParams::Instance()->GetQualitySettings() == QualitySetting);
    }
}

// SelectQualitySettings

void SelectQualitySettings::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("options", options);
}

void SelectQualitySettings::OnActivated() {
    if (GUI3DOption* control = Take(*this, options)) {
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
    if (choice == nullptr) {
        return;
    }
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

void ResetProgress::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("button", button);
}

void ResetProgress::OnActivated() {
    if (GUI3DButton* control = Take(*this, button)) {
        control->ReleaseEvent.Add({this, &ResetProgress::OnRelease});
    }
}

void ResetProgress::OnDeactivated() {
    if (button) {
        button->ReleaseEvent.Remove({this, &ResetProgress::OnRelease});
    }
}

void ResetProgress::OnRelease(const GUI3DOnReleaseEvent&) {
    PlayerAccount::EraseAll();
}

}  // namespace vallundo
