/*
 * Sends a new code to the server from the dialled digits and four numbers typed into a form. The
 * developer test is made twice, at creation and at activation, and a release passes through the
 * checks for the server, the numbers and the item id before anything is written. Each failed check
 * logs a message and ends the release there.
 */
#include "screens/codes/write_cheat_button.h"

#include <optional>

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene_object.h"
#include "online/cheat_console_server.h"
#include "online/codes/cheat_server_forms.h"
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

// Both ranges include their ends: 2005 and 2008 are refused, while 2006, 2007 and 2013 pass.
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
    // Switching the object on again later still skips the base class's activation for anyone else.
    if (Application::IsDeveloper()) {
        CheatCodeButton::OnActivated();
    }
}

void WriteCheatButton::OnRelease(const GUI3DOnReleaseEvent&) {
    const std::string code = DialledCode();
    const CheatConsoleServerTest* form = CheatConsoleServerTest::Instance();
    if (form == nullptr || !cheatConsoleServer) {
        Log::Warning("WriteCheatButton. The code server or its form is missing.");
        return;
    }
    const std::optional<int> itemId = ParseInt(form->itemId);
    const std::optional<int> itemCount = ParseInt(form->itemCount);
    const std::optional<int> itemUseCount = ParseInt(form->itemUseCount);
    const std::optional<int> version = ParseInt(form->version);
    // All four must parse before any is dereferenced below; one bad field stops the whole request.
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
    // The callback captures nothing, so a late answer does not touch this button, which may be
    // gone by then.
    cheatConsoleServer->WriteCheat(
        code, *itemId, *itemCount, *itemUseCount, *version,
        [](bool result, const std::string&) { Log::Info("Response: {}", StringUtil::ToString(result)); });
}

}  // namespace vallundo
