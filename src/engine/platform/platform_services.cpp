/*
 * Brings the machine-facing services up and down in a fixed order and drives them from Update.
 * Start opens the data folder first because settings and preferences find their files through it,
 * and Stop goes the other way round. One flag, set by GoLive and cleared by Stop, decides whether
 * a frame waits for the network, an address reaches a browser and the user's locale is asked.
 */
#include "engine/platform/platform_services.h"

#include <SDL_error.h>
#include <SDL_messagebox.h>
#include <SDL_misc.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <array>

#include "engine/base/log.h"
#include "engine/base/text.h"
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

/// A message box of the desktop's own draws one line however long it is.
constexpr std::size_t MESSAGE_BOX_LINE_LENGTH = 90;

/// Breaks the text at spaces into lines no longer than the limit, where its words allow.
std::string WrapAtSpaces(std::string_view text, std::size_t limit) {
    std::string wrapped;
    std::size_t lineLength = 0;
    for (const std::string_view word : Split(text, ' ')) {
        // With a limit of 90, a line of 85 bytes takes a word of 4 (85 + 1 + 4 = 90) but breaks
        // before one of 5. The first word of a line goes in unmeasured, so a word longer than the
        // limit stays whole.
        if (lineLength > 0 && lineLength + 1 + word.size() > limit) {
            wrapped += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += word.size();
    }
    return wrapped;
}

}  // namespace

Status PlatformServices::Start(const std::string& dataFolder, const std::string& settingsFile) {
    Status status = DataFolder::Open(dataFolder);
    // A folder that did not open keeps its own error, and the settings are not read.
    status = status ? Settings::Load(settingsFile) : status;
    if (!status) {
        DataFolder::Close();
        return status;
    }
    StoredPrefs::Open();
    Scenes::Switching().Add(&StoredPrefs::Save);
    return {};
}

void PlatformServices::Stop() {
    Scenes::Switching().Remove(&StoredPrefs::Save);
    // Closing writes pending changes, so the data folder must still be open here.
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

void PlatformServices::ShowErrorBox(const std::string& title, const std::string& message) {
    const std::string lines = WrapAtSpaces(message, MESSAGE_BOX_LINE_LENGTH);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), lines.c_str(), nullptr) != 0) {
        Log::Info("No message box could be shown: {}", SDL_GetError());
    }
}

std::string PlatformServices::DigitGroupSeparator() {
    if (!live) {
        return "";
    }
    // An empty name picks the locale of the environment. A separate object leaves the program's
    // own locale as it is, and with it number formatting elsewhere.
    const locale_t numbers = newlocale(LC_NUMERIC_MASK, "", locale_t{});
    if (numbers == locale_t{}) {
        return "";
    }
    // Copied before freelocale, which may take the text behind the pointer with it.
    std::string separator = DrawableDigitGroupSeparator(nl_langinfo_l(THOUSEP, numbers));
    freelocale(numbers);
    return separator;
}

std::string DrawableDigitGroupSeparator(std::string_view separator) {
    constexpr std::array<std::string_view, 3> AS_THEY_ARE{".", ",", "'"};
    constexpr std::array<std::string_view, 2> APOSTROPHES{"\u2019", "\u02BC"};
    constexpr std::array<std::string_view, 4> SPACES{" ", "\u00A0", "\u202F", "\u2009"};
    if (std::ranges::find(AS_THEY_ARE, separator) != AS_THEY_ARE.end()) {
        return std::string(separator);
    }
    if (std::ranges::find(APOSTROPHES, separator) != APOSTROPHES.end()) {
        return "'";
    }
    if (std::ranges::find(SPACES, separator) != SPACES.end()) {
        return " ";
    }
    // Also the way out for a locale without grouping, whose separator is empty.
    return "";
}

}  // namespace vallundo
