#pragma once

#include <string>

#include "engine/base/result.h"

namespace vallundo {

/// Starts and runs what ties the game to the machine: data folder, settings, preferences, web requests, calendar.
/// They start out fit for a simulated clock: with a simulated date, and opening no browser.
class PlatformServices {
public:
    /// After the assets are found. Either may be empty, for its default. A failure is a message for the user.
    static Status Start(const std::string& dataFolder, const std::string& settingsFile);
    /// Saves the preferences and frees the data folder.
    static void Stop();

    /// For the game in a window: the machine's date, a real browser, and no frame waits for the network.
    static void GoLive();

    /// Once a frame, before the game's code.
    static void Update();

    /// Shows an http or https address in the user's browser.
    static void OpenUrl(const std::string& url);
};

}  // namespace vallundo
