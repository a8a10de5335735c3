#pragma once

#include "online/leaderboards/backend_leaderboards_base.h"
#include "online/mirtel_config.h"

namespace vallundo {

/// Makes the backend objects of a service type. Each is made once and lives for the whole program; a type with no
/// service gives none, with an error.
class MirtelFactory {
public:
    static BackendBase* CreateBase(MirtelLeaderboardsAndAchievementsBackendType type);
    static BackendLeaderboardsBase* CreateLeaderboards(MirtelLeaderboardsAndAchievementsBackendType type);
    static BackendAchievementsBase* CreateAchievements(MirtelLeaderboardsAndAchievementsBackendType type);
};

}  // namespace vallundo
