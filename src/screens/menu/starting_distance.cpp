/*
 * Registers two scene components: the button reads its settings from the scene and ignores its
 * release event, and the text writes "0" into its control once, at creation, so the two share no
 * state and no call passes between them.
 */
#include "screens/menu/starting_distance.h"

#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_text.h"

namespace vallundo {

REGISTER_COMPONENT(ModifyStartingDistanceButton);
REGISTER_COMPONENT(StartingDistanceText);

// ModifyStartingDistanceButton

void ModifyStartingDistanceButton::Describe(Fields& fields) {
    ReleaseBehaviour::Describe(fields);
    fields.Add("resetDistance", resetDistance);
    fields.Add("addDistance", addDistance);
}

void ModifyStartingDistanceButton::OnRelease(const GUI3DOnReleaseEvent&) {}

// StartingDistanceText

void StartingDistanceText::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("text", text);
}

void StartingDistanceText::OnCreated() {
    if (GUI3DText* shown = FindControl(*this, text)) {
        shown->SetText("0");
    }
}

}  // namespace vallundo
