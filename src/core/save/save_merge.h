#pragma once

#include "engine/data/json.h"

namespace vallundo {

class GameData;

struct GD_CompareCommand {
    /// True when the two save records are equal but for the high score and the price multiplier, which are each
    /// device's own.
    static bool Execute(const Json& local, Json server);
};

/// Makes one save record of the cloud's and this device's.
///
/// Cash and item counts are the server's plus what changed here since the last write. Progress comes from the side that
/// is further ahead, and from the server on a tie. Pending earnings, the high score, the daily streak and prices stay
/// this device's. The result holds no unsynced changes.
struct GD_MergeCommand {
    /// An item that the server does not know is taken whole, and its unsynced change is dropped from `data`.
    static Result<Json> Execute(GameData& data, const Json& server, const Json& local);
};

}  // namespace vallundo
