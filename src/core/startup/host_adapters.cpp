#include "core/startup/host_adapters.h"

#include "core/config_params.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/platform/platform_services.h"
#include "online/mirtel_social.h"

namespace vallundo {
namespace {

std::string username;
const StateReset RESET([] { username.clear(); });

}  // namespace

REGISTER_COMPONENT(MogaInput);
REGISTER_COMPONENT(Locale);
REGISTER_COMPONENT(ChromeUserName);
REGISTER_COMPONENT(PlaynomicsManager);
REGISTER_COMPONENT(OrientationChanger);

std::string LocaleBinding::GetDecimalSeparator() {
    return PlatformServices::DigitGroupSeparator();
}

void Locale::SetCurrencyDecimalSeparatorFromXCode(std::string_view separator) {
    ConfigParams::Instance()->decSep = separator;
}

// A phone's host reports the device's separator itself, through the call above. The desktop has no host to do it,
// so the first frame asks the machine, and a player reads numbers the way the rest of the desktop writes them.
void Locale::OnFirstFrame() {
    if (const std::string separator = LocaleBinding::GetDecimalSeparator(); !separator.empty()) {
        SetCurrencyDecimalSeparatorFromXCode(separator);
    }
}

void OrientationChanger::SetFreeze(bool frozen) {
    freeze = frozen;
    constexpr bool ON_LEFT_SIDE = true;
    autorotateToLandscapeLeft = !frozen || ON_LEFT_SIDE;
    autorotateToLandscapeRight = !frozen || !ON_LEFT_SIDE;
}

void ChromeUserName::SetUserName(std::string_view name) {
    username = name;
}

const std::string& ChromeUserName::GetUserName() {
    Log::Info("ChromeUserName. GetUserName: {}", username);
    return username;
}

bool SocialUtils::CanLogIn() {
    return MirtelSocial::Instance() != nullptr && MirtelSocial::Instance()->IsSocialApiAvailable();
}

bool SocialUtils::IsSocialLoggedIn() {
    return CanLogIn() && MirtelSocial::Instance()->IsFacebookLoggedIn();
}

}  // namespace vallundo
