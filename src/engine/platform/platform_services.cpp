#include "engine/platform/platform_services.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/date_time.h"
#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "engine/platform/web_request.h"
#include "engine/scene/scenes.h"

namespace vallundo {
namespace {

/// A simulated clock runs so fast that the game's time-outs would pass before any server could answer.
constexpr int SIMULATED_FRAME_WAIT_MILLISECONDS = 5;

bool live = false;

}  // namespace

Status PlatformServices::Start(const std::string& dataFolder, const std::string& settingsFile) {
    Status status = DataFolder::Open(dataFolder);
    status = status ? Settings::Load(settingsFile) : status;
    status = status ? StoredPrefs::Open() : status;
    if (!status) {
        DataFolder::Close();
        return status;
    }
    Scenes::Switching().Add(&StoredPrefs::Save);
    return {};
}

void PlatformServices::Stop() {
    Scenes::Switching().Remove(&StoredPrefs::Save);
    StoredPrefs::Close();
    DataFolder::Close();
    live = false;
}

void PlatformServices::GoLive() {
    live = true;
    Calendar::FollowMachine();
}

void PlatformServices::Update() {
    Network::Poll(live ? 0 : SIMULATED_FRAME_WAIT_MILLISECONDS);
    StoredPrefs::Advance(Time::RealDeltaTime());
}

void PlatformServices::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("'{}' is no web address and is not opened", url);
        return;
    }
    Log::Info("Opening {}", url);
    if (live && SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("{} cannot be opened: {}", url, SDL_GetError());
    }
}

}  // namespace vallundo
