#pragma once

#include <string>
#include <vector>

#include "core/entity_types.h"
#include "core/singleton.h"

namespace vallundo {

class Avatar;

// TODO(challenges): the rest of a race's track, in its own file.
struct VersusTrackData {
    int seed = 0;
    int length = 0;  ///< Metres.
    std::vector<std::string> chunksIds;
    VehicleType vehicle = VehicleType::None;  ///< Ridden from the start. TODO(challenges): read with the track.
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
    /// Every reset of a racer, a respawn in mid-race too.
    void OnAvatarReset(Avatar&) {}

private:
    VersusTrackData track;
};

}  // namespace vallundo
