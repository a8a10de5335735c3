/*
 * Small behaviours for GUI objects, each driven by its component callbacks. The two full-screen
 * classes work together: the box and the F11 key both go through ChangeToFullScreen, which writes
 * the setting and switches the window. The window's real state is what they read back, so the box
 * follows a switch made elsewhere.
 */
#include "core/decor/gui_behaviours.h"

#include "core/config_params.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_checkbox.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"

namespace vallundo {

REGISTER_COMPONENT(RotateGUIObject);
REGISTER_COMPONENT(FitOnWiderScreens);
REGISTER_COMPONENT(FullScreenCheckbox);
REGISTER_COMPONENT(FullScreenChecker);
REGISTER_COMPONENT(MogaLayoutButton);

void RotateGUIObject::Describe(Fields& fields) {
    fields.Add("RotSpeed", RotSpeed);
}

void RotateGUIObject::Tick() {
    // The GUI's own frame time, which runs on while the game is paused.
    const float deltaTime = GUI3DManager::IsAvailable() ? GUI3DManager::Instance()->DeltaTime() : 0.0f;
    GetTransform().RotateLocal(AngleAxis(RotSpeed * deltaTime, FORWARD));
}

void FitOnWiderScreens::Describe(Fields& fields) {
    fields.Add("_scaleFactor", ScaleFactor);
    fields.Add("_offset", Offset);
}

void FitOnWiderScreens::OnFirstFrame() {
    // The test is in whole pixels: 1920 by 1080 is left alone, as 1920 is below 2160, while 2400
    // by 1080 is fitted.
    if (Screen::Width() < 2 * Screen::Height()) {
        return;
    }
    Transform& transform = GetTransform();
    // This multiplies the scale the scene gave, so it must run just once; a second pass at 0.85
    // would leave 0.7225.
    transform.SetLocalScale(transform.LocalScale() * ScaleFactor);
    transform.SetLocalPosition(transform.LocalPosition() + Offset);
}

void FullScreenCheckbox::OnActivated() {
    if (!checkbox) {
        checkbox = GetComponent<GUI3DCheckbox>();
    }
    if (!checkbox) {
        return;
    }
    // The window may have been switched by the desktop or at start, so the setting follows it.
    ConfigParams::Instance()->fullScreen = Application::IsFullscreen();
    checkbox->StartCheckStatus = ConfigParams::Instance()->fullScreen;
    // The box is set before the handler is added, so this first setting does not come back through
    // OnChanged.
    checkbox->SetChecked(checkbox->StartCheckStatus);
    checkbox->CheckboxChangeEvent.Add({this, &FullScreenCheckbox::OnChanged});
}

void FullScreenCheckbox::OnDeactivated() {
    if (checkbox) {
        checkbox->CheckboxChangeEvent.Remove({this, &FullScreenCheckbox::OnChanged});
    }
}

void FullScreenCheckbox::Tick() {
    // Polling catches F11 and the desktop's own switches, as neither tells the box. The comparison
    // leaves the box alone while the two agree.
    if (checkbox && checkbox->Checked() != Application::IsFullscreen()) {
        checkbox->SetChecked(Application::IsFullscreen());
    }
}

void FullScreenCheckbox::OnChanged(const GUI3DOnCheckboxChangeEvent&) {
    FullScreenChecker::ChangeToFullScreen(checkbox->Checked());
}

void FullScreenChecker::ChangeToFullScreen(bool fullscreen) {
    ConfigParams::Instance()->fullScreen = fullscreen;
    Application::SetFullscreen(fullscreen);
}

void FullScreenChecker::OnCreated() {
    KeepAcrossLoads(Object());
}

void FullScreenChecker::Tick() {
    if (Input::WasPressed(Key::F11)) {
        // Toggles from the window's present state, not from the setting, which may be out of date.
        ChangeToFullScreen(!Application::IsFullscreen());
    }
}

void MogaLayoutButton::Describe(Fields& fields) {
    fields.Add("button", button);
}

void MogaLayoutButton::OnActivated() {
    // A button set by the scene wins; the children are searched only without one.
    if (!button) {
        button = GetComponentInChildren<GUI3DButton>();
    }
    if (button) {
        button->SetVisible(false);
    }
}

}  // namespace vallundo
