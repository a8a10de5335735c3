#pragma once

#include "core/config_params.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_checkbox.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/controls/gui3d_slider.h"
#include "gui3d/gui3d_events.h"

namespace vallundo {

/// The effects' volume slider.
class FXVolume final : public Component {
public:
    Ref<GUI3DSlider> slider;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnChanged(const GUI3DOnSliderValueChangedEvent& event);
};

/// The music's volume slider; it follows the volume every frame.
class MusicVolume final : public Component {
public:
    Ref<GUI3DSlider> slider;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;
    void OnChanged(const GUI3DOnSliderValueChangedEvent& event);
};

/// Blood and loose limbs on a crash.
class GoreCheckbox final : public Component {
public:
    Ref<GUI3DCheckbox> checkbox;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnChanged(const GUI3DOnCheckboxChangeEvent& event);
};

/// One choice of the quality group: checked when it is the stored quality.
class QualitySettingCheckbox final : public Component {
public:
    Ref<GUI3DCheckbox> checkbox;
    ConfigParams::Quality QualitySetting = ConfigParams::Quality::Low;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void OnActivated() override;
    void Show();
};

/// The quality group: stores the new choice and rebuilds the menu's rider with it.
class SelectQualitySettings final : public Component {
public:
    Ref<GUI3DOption> options;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnChanged(const GUI3DOnOptionChangedEvent& event);
};

/// Stores the settings when its screen closes.
class SaveConfigParams final : public Component {
private:
    void OnDeactivated() override;
};

/// Forgets all progress and every stored setting, here and in the cloud.
class ResetProgress final : public ReleaseBehaviour<GUI3DButton> {
private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// Takes away all the player's bucks.
class ResetBucks final : public ReleaseBehaviour<GUI3DButton> {
private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// Takes away all the player's skullies.
class ResetSkullies final : public ReleaseBehaviour<GUI3DButton> {
private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// Keeps the settings and notes that the tutorial is wanted again.
class PlayTutorial final : public ReleaseBehaviour<GUI3DInteractiveObject> {
private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// Starts the tutorial at once, on the location and difficulty chosen last.
class PlayTutorialButton final : public ReleaseBehaviour<GUI3DButton> {
private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// The platform's game services: ticking it signs the player in.
class GameCenterCheckbox final : public Component {
public:
    Ref<GUI3DCheckbox> checkbox;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnChanged(const GUI3DOnCheckboxChangeEvent& event);
};

/// The cloud copy of the save game: ticking it signs the player in and syncs; without the internet it says so.
class ICloudCheckbox final : public Component {
public:
    Ref<GUI3DCheckbox> checkbox;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnChanged(const GUI3DOnCheckboxChangeEvent& event);
    void OnSignedIn(bool signedIn);
};

}  // namespace vallundo
