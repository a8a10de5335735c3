/*
 * Sets up two popups: one turns its picture upright on each activation, the other only lists its
 * letter pictures as fields.
 */
#include "screens/missions/power_up_popups.h"

#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_popup.h"

namespace vallundo {

REGISTER_COMPONENT(PowerUpGUI);
REGISTER_COMPONENT(LettersCollectedPopup);

void PowerUpGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("GuiObject", GuiObject);
}

void PowerUpGUI::OnActivated() {
    if (!popup) {
        popup = GetComponent<GUI3DPopup>();
    }
    if (GuiObject) {
        // SetRotation works on the world rotation, so the turn of the parents is cancelled as it
        // stands at this moment.
        GuiObject->GetTransform().SetRotation(Quat());
    }
}

void LettersCollectedPopup::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("LetterP", LetterP);
    fields.Add("LetterI", LetterI);
    fields.Add("LetterM", LetterM);
    fields.Add("LetterO", LetterO);
}

}  // namespace vallundo
