/*
 * Reads the stored Facebook player id from the preferences on each call and keeps no copy.
 */
#include "online/game_player.h"

#include "engine/platform/stored_prefs.h"

namespace vallundo {
namespace {

constexpr std::string_view FACEBOOK_ID_KEY = "lastPlayerFacebookIdLoggedIn";

}  // namespace

std::string GamePlayer::FacebookPlayerId() {
    return StoredPrefs::GetString(FACEBOOK_ID_KEY, DEFAULT_PLAYER_ID);
}

}  // namespace vallundo
