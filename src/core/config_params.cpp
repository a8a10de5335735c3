#include "core/config_params.h"

#include "engine/base/state_reset.h"

namespace vallundo {
namespace {

std::unique_ptr<KX_ConfigParams> instance;
const StateReset RESET([] { instance.reset(); });

}  // namespace

KX_ConfigParams* ConfigParams::Instance() {
    if (!instance) {
        instance = std::make_unique<KX_ConfigParams>();
    }
    return instance.get();
}

// TODO(core): read and write the stored preferences.
ConfigParams::ConfigParams() = default;
void ConfigParams::SaveSettings() {}
void ConfigParams::LoadSettings() {}
void KX_ConfigParams::SaveSettings() {}
void KX_ConfigParams::LoadSettings() {}

}  // namespace vallundo
