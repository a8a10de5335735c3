#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(challenges): the rest of a race's track, in its own file.
struct VersusTrackData {
    int seed = 0;
    int length = 0;  ///< Metres.
    std::vector<std::string> chunksIds;
};

// TODO(challenges): refereeing a race.
class VersusManager final : public ComponentSingleton<VersusManager> {
public:
    bool CurrentVersusFinished() const { return false; }
    const VersusTrackData& CurrentTrack() const { return track; }
    int CurrentMatchSeed() const { return 0; }
    /// Clears the race for a new start.
    void SessionStarted() {}
    bool IsCurrentVersusWon() const { return false; }

private:
    VersusTrackData track;
};

}  // namespace vallundo
