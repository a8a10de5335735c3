#pragma once

namespace vallundo {

// TODO(challenges): a match between two friends.
class VersusMatchData {
public:
    int GetReceiverRetriesLeft() const { return 0; }
};

}  // namespace vallundo
