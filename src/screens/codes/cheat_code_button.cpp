/*
 * Gives the buttons built on it the digits of four wheels as one string, and a code server that is
 * looked up on activation.
 */
#include "screens/codes/cheat_code_button.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "gui3d/controls/gui3d_button.h"
#include "online/cheat_console_server.h"
#include "screens/codes/cheat_console_wheel.h"

namespace vallundo {

void CheatCodeButton::Describe(Fields& fields) {
    ReleaseBehaviour::Describe(fields);
    fields.Add("wheel1", wheel1);
    fields.Add("wheel2", wheel2);
    fields.Add("wheel3", wheel3);
    fields.Add("wheel4", wheel4);
    fields.Add("cheatConsoleServer", cheatConsoleServer);
}

std::string CheatCodeButton::DialledCode() const {
    return CheatConsoleWheel::CodeOf({wheel1, wheel2, wheel3, wheel4});
}

void CheatCodeButton::OnActivated() {
    ReleaseBehaviour::OnActivated();
    // A server that is already set is kept; when none is set and none is available, the reference
    // stays empty.
    if (!cheatConsoleServer && CheatConsoleServer::IsAvailable()) {
        cheatConsoleServer = CheatConsoleServer::Instance();
    }
}

}  // namespace vallundo
