#pragma once

#include <string>
#include <string_view>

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

    /// What the user's locale puts between thousands, in the game in a window; empty under a simulated clock, where
    /// the game keeps its own, and where the locale groups no digits.
    static std::string DigitGroupSeparator();

    /// Puts a message in a box of its own on the user's screen and waits for it to be closed, for what the user must
    /// read though no window of the game is open (a start that stops). Does nothing where there is no screen.
    static void ShowErrorBox(const std::string& title, const std::string& message);
};

/// A locale's separator of thousands as the game's fonts can draw it: a point, a comma or an apostrophe as they are, a
/// typographic apostrophe as a plain one, any kind of space as a plain space; empty for anything else.
std::string DrawableDigitGroupSeparator(std::string_view separator);

}  // namespace vallundo
