/*
 * Maps a backend type to the shared object that serves it, with one method each for the base
 * service, the leaderboards and the achievements. The three methods switch on the same type and
 * return the address of what GetInstance gives by reference, so a caller may keep the pointer but
 * must not delete it.
 */
#include "online/leaderboards/mirtel_factory.h"

#include "engine/base/log.h"
#include "online/leaderboards/backend_corvalune.h"
#include "online/leaderboards/backend_game_center.h"

namespace vallundo {
namespace {

void LogUnknown() {
    Log::Error("MirtelFactory. The specified Mirtel Backend is unknown.");
}

}  // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// type added later.
BackendBase* MirtelFactory::CreateBase(MirtelLeaderboardsAndAchievementsBackendType type) {
    switch (type) {
        case MirtelLeaderboardsAndAchievementsBackendType::CORVALUNE:
            return &BackendCorvalune::GetInstance();
        case MirtelLeaderboardsAndAchievementsBackendType::GAMECENTER:
            return &BackendGameCenter::GetInstance();
        // NONE ends like a value outside the enum: both leave the switch, log the error and give
        // null.
        case MirtelLeaderboardsAndAchievementsBackendType::NONE:
            break;
    }
    LogUnknown();
    return nullptr;
}

BackendLeaderboardsBase* MirtelFactory::CreateLeaderboards(MirtelLeaderboardsAndAchievementsBackendType type) {
    switch (type) {
        case MirtelLeaderboardsAndAchievementsBackendType::CORVALUNE:
            return &BackendLeaderboardsCorvalune::GetInstance();
        case MirtelLeaderboardsAndAchievementsBackendType::GAMECENTER:
            return &BackendLeaderboardsGameCenter::GetInstance();
        case MirtelLeaderboardsAndAchievementsBackendType::NONE:
            break;
    }
    LogUnknown();
    return nullptr;
}

// A type handled in CreateBase but not here would give a service whose achievements pointer is
// null.
BackendAchievementsBase* MirtelFactory::CreateAchievements(MirtelLeaderboardsAndAchievementsBackendType type) {
    switch (type) {
        case MirtelLeaderboardsAndAchievementsBackendType::CORVALUNE:
            return &BackendAchievementsCorvalune::GetInstance();
        case MirtelLeaderboardsAndAchievementsBackendType::GAMECENTER:
            return &BackendAchievementsGameCenter::GetInstance();
        case MirtelLeaderboardsAndAchievementsBackendType::NONE:
            break;
    }
    LogUnknown();
    return nullptr;
}

}  // namespace vallundo
