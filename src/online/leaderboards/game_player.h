#pragma once

#include <string>
#include <string_view>

namespace vallundo {

/// The last player who logged in, kept in the stored preferences: name, picture and ids.
///
/// The two ids share one cached value: whichever is read or written first after the program starts loads its own
/// key, and from then on both answer that value until the next write.
class GamePlayer {
public:
    static constexpr std::string_view DEFAULT_PLAYER_ID = "12345678";

    /// "default" while none is stored.
    static std::string PlayerName();
    /// Stores, caches and saves the preferences at once.
    static void SetPlayerName(std::string_view name);

    static std::string PlayerPicture();
    static void SetPlayerPicture(std::string_view picture);

    /// The device's own id while none is stored. An empty value is refused with an error.
    static std::string PlayerId();
    static void SetPlayerId(std::string_view id);

    /// DEFAULT_PLAYER_ID while none is stored. An empty value is refused with an error.
    static std::string FacebookPlayerId();
    static void SetFacebookPlayerId(std::string_view id);

    static bool IsFacebookPlayerIdDefault();
};

}  // namespace vallundo
