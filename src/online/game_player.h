#pragma once

#include <string>
#include <string_view>

namespace vallundo {

/// The last player that logged in to the social network, as the stored preferences keep it.
class GamePlayer {
public:
    static constexpr std::string_view DEFAULT_PLAYER_ID = "12345678";

    /// The default id until a login stores another.
    static std::string FacebookPlayerId();
};

}  // namespace vallundo
