/*
 * Keeps the last player's name, picture and id in the preferences, with copies in memory so that
 * repeated reads skip the preferences. Getters go through Cached, which fills the copy on first
 * use; setters go through Store, which updates both. A value that other code changes in the
 * preferences is not seen while a copy is held.
 */
#include "online/leaderboards/game_player.h"

#include <optional>

#include "core/stored_prefs_wrapper.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/platform/data_folder.h"

namespace vallundo {
namespace {

constexpr std::string_view NAME_KEY = "lastPlayerLoggedIn";
constexpr std::string_view PICTURE_KEY = "lastPlayerPictureLoggedIn";
constexpr std::string_view ID_KEY = "lastPlayerIdLoggedIn";
constexpr std::string_view FACEBOOK_ID_KEY = "lastPlayerFacebookIdLoggedIn";

std::optional<std::string> playerName;
std::optional<std::string> playerPicture;
std::optional<std::string> playerId;  ///< Shared by both ids.

const StateReset RESET([] {
    playerName.reset();
    playerPicture.reset();
    playerId.reset();
});

// The fallback is cached like a stored value, but is not written to the preferences here.
const std::string& Cached(std::optional<std::string>& cache, std::string_view key, std::string_view fallback) {
    if (!cache) {
        cache = StoredPrefsWrapper::GetString(key, fallback);
    }
    return *cache;
}

void Store(std::optional<std::string>& cache, std::string_view key, std::string_view value) {
    StoredPrefsWrapper::SetString(key, value);
    cache = std::string(value);
    StoredPrefsWrapper::Save();
}

}  // namespace

std::string GamePlayer::PlayerName() {
    return Cached(playerName, NAME_KEY, "default");
}

void GamePlayer::SetPlayerName(std::string_view name) {
    Store(playerName, NAME_KEY, name);
}

std::string GamePlayer::PlayerPicture() {
    return Cached(playerPicture, PICTURE_KEY, "");
}

void GamePlayer::SetPlayerPicture(std::string_view picture) {
    Store(playerPicture, PICTURE_KEY, picture);
}

std::string GamePlayer::PlayerId() {
    // DeviceId is evaluated on each call, but used only when no id is cached or stored.
    return Cached(playerId, ID_KEY, DataFolder::DeviceId());
}

void GamePlayer::SetPlayerId(std::string_view id) {
    // An empty id is refused and logged, so the earlier one stays in the preferences and in
    // memory.
    if (id.empty()) {
        Log::Error("PlayerId value is null or empty...");
        return;
    }
    Store(playerId, ID_KEY, id);
}

std::string GamePlayer::FacebookPlayerId() {
    return Cached(playerId, FACEBOOK_ID_KEY, DEFAULT_PLAYER_ID);
}

void GamePlayer::SetFacebookPlayerId(std::string_view id) {
    if (id.empty()) {
        Log::Error("FacebookPlayerId value is null or empty...");
        return;
    }
    Store(playerId, FACEBOOK_ID_KEY, id);
}

bool GamePlayer::IsFacebookPlayerIdDefault() {
    return FacebookPlayerId() == DEFAULT_PLAYER_ID;
}

}  // namespace vallundo
