#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(run): the missions.
class MissionsManager final : public ComponentSingleton<MissionsManager> {
public:
    /// The missions refreshed for a new run.
    void SessionStarted() {}
    void SaveMissionsStateToGameData() {}
    void LifeLost() {}  // TODO(missions): the missions that count lives.
};

}  // namespace vallundo
