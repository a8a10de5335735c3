/*
 * Holds the scene's backend settings and gives static readers for the time-out and debug flag that
 * also work without an instance.
 */
#include "online/corvalune_info.h"

#include "engine/platform/settings.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(CorvaluneInfo);

void CorvaluneInfo::Describe(Fields& fields) {
    fields.Add("timeout", timeout);
    fields.Add("showDebugMessages", showDebugMessages);
    fields.Add("useSandboxEnv", useSandboxEnv);
}

void CorvaluneInfo::Initialize() {
    KeepAcrossLoads(Object());
}

std::string CorvaluneInfo::GetURL() const {
    return Settings::Get(useSandboxEnv ? "sandboxAddress" : Settings::BACKEND_ADDRESS);
}

float CorvaluneInfo::Timeout() {
    // Availability is asked before Instance is touched, so commands can read the time-out before
    // the component exists.
    const CorvaluneInfo* info = IsAvailable() ? Instance() : nullptr;
    return info != nullptr ? info->timeout : DEFAULT_TIMEOUT;
}

bool CorvaluneInfo::ShowDebugMessages() {
    const CorvaluneInfo* info = IsAvailable() ? Instance() : nullptr;
    return info != nullptr && info->showDebugMessages;
}

}  // namespace vallundo
