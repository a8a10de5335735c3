#include "core/decor/gui_behaviours.h"

#include "core/config_params.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_checkbox.h"

namespace vallundo {

REGISTER_COMPONENT(RotateGUIObject);
REGISTER_COMPONENT(FitOnWiderScreens);
REGISTER_COMPONENT(FullScreenCheckbox);
REGISTER_COMPONENT(MogaLayoutButton);

void RotateGUIObject::Describe(Fields& fields) {
    fields.Add("RotSpeed", RotSpeed);
}

void RotateGUIObject::Tick() {
    GetTransform().RotateLocal(AngleAxis(RotSpeed * Time::RealDeltaTime(), FORWARD));
}

void FitOnWiderScreens::Describe(Fields& fields) {
    fields.Add("_scaleFactor", ScaleFactor);
    fields.Add("_offset", Offset);
}

void FitOnWiderScreens::OnFirstFrame() {
    if (Screen::Width() < 2 * Screen::Height()) {
        return;
    }
    Transform& transform = GetTransform();
    transform.SetLocalScale(transform.LocalScale() * ScaleFactor);
    transform.SetLocalPosition(transform.LocalPosition() + Offset);
}

void FullScreenCheckbox::OnActivated() {
    if (GUI3DCheckbox* checkbox = GetComponent<GUI3DCheckbox>()) {
        checkbox->StartCheckStatus = ConfigParams::Instance()->fullScreen;
        checkbox->SetChecked(checkbox->StartCheckStatus);
    }
}

void MogaLayoutButton::OnActivated() {
    if (GUI3DButton* button = GetComponentInChildren<GUI3DButton>()) {
        button->SetVisible(false);
    }
}

}  // namespace vallundo
