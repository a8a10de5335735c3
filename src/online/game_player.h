#pragma once

#include <string>
#include <string_view>

namespace vallundo {

// TODO(online): the rest of the last logged-in player's record (picture, report id) comes with the leaderboards.
/// The last player who logged in to the social network, kept in the stored preferences.
class GamePlayer {
public:
    static constexpr std::string_view DEFAULT_PLAYER_ID = "12345678";
    static constexpr std::string_view NAME_KEY = "lastPlayerLoggedIn";
    static constexpr std::string_view FACEBOOK_ID_KEY = "lastPlayerFacebookIdLoggedIn";

    /// "default" until a player has logged in.
    static std::string PlayerName();
    /// The social id that the challenge and match services use: DEFAULT_PLAYER_ID until a player has logged in.
    static const std::string& FacebookPlayerId();
    /// An empty id is an error and changes nothing.
    static void SetFacebookPlayerId(std::string_view id);
    static bool IsFacebookPlayerIdDefault() { return FacebookPlayerId() == DEFAULT_PLAYER_ID; }
};

}  // namespace vallundo
