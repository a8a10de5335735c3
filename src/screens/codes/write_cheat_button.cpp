#include "screens/codes/write_cheat_button.h"

#include <optional>

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "gui3d/controls/gui3d_button.h"
#include "online/cheat_console_server.h"
#include "online/codes/cheat_server_forms.h"
#include "screens/codes/cheat_console_wheel.h"
#include "shop/shop.h"

namespace vallundo {
namespace {

/// The pack ids of the shop's cash, by range; 2006 and 2007 are no cash.
constexpr int FIRST_CASH_PACK = 2000;
constexpr int LAST_LOW_CASH_PACK = 2005;
constexpr int FIRST_HIGH_CASH_PACK = 2008;
constexpr int LAST_CASH_PACK = 2012;

}  // namespace

REGISTER_COMPONENT(WriteCheatButton);

void WriteCheatButton::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("wheel1", wheel1);
    fields.Add("wheel2", wheel2);
    fields.Add("wheel3", wheel3);
    fields.Add("wheel4", wheel4);
    fields.Add("button", button);
    fields.Add("cheatConsoleServer", cheatConsoleServer);
}

bool WriteCheatButton::IsRefusedItem(int itemId) {
    return (itemId >= FIRST_CASH_PACK && itemId <= LAST_LOW_CASH_PACK) ||
           (itemId >= FIRST_HIGH_CASH_PACK && itemId <= LAST_CASH_PACK);
}

void WriteCheatButton::OnCreated() {
    // Anyone could make codes with the anonymous token: the button is a developer's alone.
    if (!Application::IsDeveloper()) {
        Object().SetActive(false);
    }
}

void WriteCheatButton::OnActivated() {
    if (!Application::IsDeveloper()) {
        return;
    }
    if (!button) {
        button = GetComponent<GUI3DButton>();
    }
    if (button) {
        button->ReleaseEvent.Add({this, &WriteCheatButton::OnRelease});
    }
    if (!cheatConsoleServer && CheatConsoleServer::IsAvailable()) {
        cheatConsoleServer = CheatConsoleServer::Instance();
    }
}

void WriteCheatButton::OnDeactivated() {
    if (button) {
        button->ReleaseEvent.Remove({this, &WriteCheatButton::OnRelease});
    }
}

void WriteCheatButton::OnRelease(const GUI3DOnReleaseEvent&) {
    const std::string code = CheatConsoleWheel::CodeOf({wheel1, wheel2, wheel3, wheel4});
    const CheatConsoleServerTest* form = CheatConsoleServerTest::Instance();
    if (form == nullptr || !cheatConsoleServer) {
        Log::Warning("WriteCheatButton. The code server or its form is missing.");
        return;
    }
    const std::optional<int> itemId = ParseInt(form->itemId);
    const std::optional<int> itemCount = ParseInt(form->itemCount);
    const std::optional<int> itemUseCount = ParseInt(form->itemUseCount);
    const std::optional<int> version = ParseInt(form->version);
    if (!itemId || !itemCount || !itemUseCount || !version) {
        Log::Warning("WriteCheatButton. The form holds a field that is not a number.");
        return;
    }
    Log::Info("The code is: {} iid: {} icnt: {} iucnt: {} ver: {}", code, *itemId, *itemCount, *itemUseCount, *version);
    if (IsRefusedItem(*itemId)) {
        Log::Error("Invalid ID. Use SKULLIES_CUSTOM_ID (id: {}) or CUSTOM_BUCKS_ID (id: {}) instead.",
                   Shop::CUSTOM_SKULLIES_ID, Shop::CUSTOM_BUCKS_ID);
        return;
    }
    cheatConsoleServer->WriteCheat(
        code, *itemId, *itemCount, *itemUseCount, *version,
        [](bool result, const std::string&) { Log::Info("Response: {}", StringUtil::ToString(result)); });
}

}  // namespace vallundo
