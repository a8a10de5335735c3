#include "online/platform_bindings.h"

#include "engine/base/state_reset.h"

namespace vallundo {
namespace {

HandlerList<> deactiveProcessing;
const StateReset RESET([] { deactiveProcessing.Clear(); });

}  // namespace

std::optional<std::string> AndroidMarketAccount::GetUserName() {
    AndroidMarketAccount account;
    std::optional<std::string> name = account.UserName();
    account.Dispose();
    return name;
}

std::optional<std::string> AndroidMarketAccount::UserName() const {
    // No build of the game asks a device account yet. A shared placeholder would merge every player's cloud record.
    return std::nullopt;
}

HandlerList<>& TapjoyPlacementsManager::callbackOnDeactiveProcessing() {
    return deactiveProcessing;
}

}  // namespace vallundo
