// The commands and fields of the gift-code screen, the popups' texts and the developer forms.

#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/input/raw_input.h"
#include "engine/runtime/application.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "screens/codes/cheat_console_wheel.h"
#include "screens/codes/send_code.h"

namespace vallundo {
namespace {

constexpr int SETTLE_FRAMES = 2;  ///< Before and after the press, so that the form sees the pointer arrive and leave.

/// A form's control at that place, in pixels from the top left as forms lay themselves out: a press and a release.
Action ParseFormClick(Arguments& arguments) {
    const float x = arguments.Number();
    const float y = arguments.Number();
    return [x, y](Driver& driver) -> Status {
        const Vec2 fromBottomLeft{x, static_cast<float>(Screen::Height()) - y};
        RawInput::MoveMouse(RawInput::ToWindow(fromBottomLeft));
        if (Status status = driver.RunFrames(SETTLE_FRAMES); !status) {
            return status;
        }
        RawInput::SetMouseButton(MouseButton::Left, true);
        if (Status status = driver.RunFrames(SETTLE_FRAMES); !status) {
            return status;
        }
        RawInput::SetMouseButton(MouseButton::Left, false);
        return driver.RunFrames(SETTLE_FRAMES);
    };
}

Json PopupText() {
    const GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    const GUI3DPopup* popup = popups != nullptr ? popups->CurrentPopup() : nullptr;
    if (popup == nullptr || !popup->TextField) {
        return Json();
    }
    return Json(popup->TextField->Text);
}

/// The code that the screen's wheels show, read as its send button reads it.
Json DialledCode() {
    const SendCode* send = FindComponent<SendCode>();
    if (send == nullptr) {
        return Json();
    }
    return Json(CheatConsoleWheel::CodeOf({send->wheel1, send->wheel2, send->wheel3, send->wheel4}));
}

const bool COMMANDS_ADDED = AddCommands({
    {"form-click",
     "X Y: press and release the pointer there, in pixels from the top left, as developer forms place "
     "their controls",
     ParseFormClick},
});

const bool FIELDS_ADDED = AddStateFields({
    // The text of the popup that shows; null with none.
    {"popup_text", PopupText},
    // The four digits that the gift-code screen's wheels show; null while it is not up.
    {"dialled_code", DialledCode},
});

}  // namespace
}  // namespace vallundo
