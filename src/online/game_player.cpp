#include "online/game_player.h"

#include <optional>

#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/platform/stored_prefs.h"

namespace vallundo {
namespace {

std::optional<std::string> playerId;

const StateReset RESET([] { playerId.reset(); });

}  // namespace

std::string GamePlayer::PlayerName() {
    return StoredPrefs::GetString(NAME_KEY, "default");
}

const std::string& GamePlayer::FacebookPlayerId() {
    if (!playerId) {
        playerId = StoredPrefs::GetString(FACEBOOK_ID_KEY, DEFAULT_PLAYER_ID);
    }
    return *playerId;
}

void GamePlayer::SetFacebookPlayerId(std::string_view id) {
    if (id.empty()) {
        Log::Error("FacebookPlayerId value is null or empty...");
        return;
    }
    StoredPrefs::SetString(FACEBOOK_ID_KEY, id);
    playerId = std::string(id);
    StoredPrefs::Save();
}

}  // namespace vallundo
