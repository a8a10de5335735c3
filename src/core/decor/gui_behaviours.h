#pragma once

#include "engine/scene/scene_object.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_checkbox.h"

namespace vallundo {

/// A spinner. It runs on real time, so it goes on while the game is paused.
class RotateGUIObject final : public Component {
public:
    float RotSpeed = 500.0f;  ///< Degrees a second about z.

    void Describe(Fields& fields) override;

private:
    void Tick() override;
};

/// Shrinks and moves its object on a screen that is at least twice as wide as it is high.
class FitOnWiderScreens final : public Component {
public:
    float ScaleFactor = 0.85f;
    Vec3 Offset;

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
};

/// The checkbox on its object shows whether the window fills the screen, also after F11, and switches it. On a
/// phone the game always fills the screen and the box only shows the setting; a desktop window can be either, and
/// the Options screen is where a player looks for the switch.
class FullScreenCheckbox final : public Component {
private:
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;
    void OnChanged(const GUI3DOnCheckboxChangeEvent& event);

    Ref<GUI3DCheckbox> checkbox;
};

/// F11 switches the window between filling the screen and its own size, in every scene. It outlasts the scenes.
/// On a phone there is nothing to switch; on the desktop a player expects the key, and the choice is kept.
class FullScreenChecker final : public Component {
public:
    /// Fills the screen or not, and keeps the choice in the settings.
    static void ChangeToFullScreen(bool fullscreen);

private:
    void OnCreated() override;
    void Tick() override;
};

/// Hides the button below it, which would explain a clip-on pad: none is ever connected. Its release would show a
/// picture of the pad's layout, but nothing hands it the button's release and the game has no such picture, so it
/// has no release to show it by or to let go of.
class MogaLayoutButton final : public Component {
public:
    Ref<GUI3DButton> button;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
};

}  // namespace vallundo
