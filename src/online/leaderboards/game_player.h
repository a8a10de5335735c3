#pragma once

#include <string>

#include "engine/platform/stored_prefs.h"

namespace vallundo {

// TODO(online): the cached values and the writes.

/// The last player who logged in, as the preferences keep it.
class GamePlayer {
public:
    static constexpr std::string_view DEFAULT_PLAYER_ID = "12345678";

    static std::string PlayerName() { return StoredPrefs::GetString("lastPlayerLoggedIn", "default"); }
    static std::string PlayerPicture() { return StoredPrefs::GetString("lastPlayerPictureLoggedIn"); }
    static std::string FacebookPlayerId() {
        return StoredPrefs::GetString("lastPlayerFacebookIdLoggedIn", DEFAULT_PLAYER_ID);
    }
};

}  // namespace vallundo
