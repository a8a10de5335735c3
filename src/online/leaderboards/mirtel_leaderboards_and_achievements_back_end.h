#pragma once

#include <memory>

#include "online/leaderboards/backend_leaderboards_base.h"

namespace vallundo {

// TODO(online): the facade's initialisation and its other backends.

/// The leaderboards and achievements service chosen for the platform.
class MirtelLeaderboardsAndAchievementsBackEnd {
public:
    /// None until a service has been chosen.
    static inline std::shared_ptr<BackendLeaderboardsBase> backendLeaderboards;
};

}  // namespace vallundo
