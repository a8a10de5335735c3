#pragma once

#include <string>
#include <vector>

#include "engine/base/handler.h"
#include "online/leaderboards/game_leaderboard.h"

namespace vallundo {

/// Success and, on failure, why.
using MirtelCommandResult = Handler<bool, const std::string&>;

// TODO(online): the other operations of a leaderboards backend.

/// A service that keeps the leaderboards. A query answers its callback; the rows are then read with GetScoreData.
class BackendLeaderboardsBase {
public:
    virtual ~BackendLeaderboardsBase() = default;

    virtual void GetScoresFriends(const std::string& boardId, LeaderboardTime timeScope,
                                  const std::vector<std::string>& friendList, MirtelCommandResult onCmdResult) = 0;
    /// The rows of the last query that succeeded.
    virtual const std::vector<GameLeaderboard>& GetScoreData() const = 0;
};

}  // namespace vallundo
