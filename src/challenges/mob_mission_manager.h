#pragma once

#include "core/singleton.h"

namespace vallundo {

class PlayerAvatar;

enum class PimoMobTrackType { FLATLAND = 0, CAVES = 1 };
enum class PimoMobTrackLevel { EASY, NORMAL, HARD, NIGHTMARE };

// TODO(challenges): the other requirements, in their own file.
struct PimoMobRequirements {
    PimoMobTrackType TrackType = PimoMobTrackType::FLATLAND;
    PimoMobTrackLevel TrackLevel = PimoMobTrackLevel::EASY;
    bool DisableAllTraps = false;
    bool DisablePenguin = false;
    bool DisableBombPenguin = false;
    bool DisableSpearEskimo = false;
    bool DisableNpcSingleEskimo = false;
    bool DisableNpcDoubleEskimo = false;
    bool DisableNpcEskimoCarrier = false;
    bool DisableNpcEskimoBombs = false;
    int MaxDeaths = 0;                   // TODO(challenges): read with the rest of the requirements.
    bool VehicleIndestructible = false;  // TODO(challenges): likewise.
};

// TODO(challenges): running a challenge.
class MobMissionManager final : public ComponentSingleton<MobMissionManager> {
public:
    const PimoMobRequirements* CurrentRequirements() const { return nullptr; }
    bool CurrentMobFinished() const { return false; }
    void SessionStarted() {}
    void LifeLost() {}  // TODO(challenges): the challenge's deaths.
    void OnPlayerReset(PlayerAvatar&) {}
};

}  // namespace vallundo
