#pragma once

#include <string>

#include "online/leaderboards/backend_leaderboards_base.h"
#include "online/mirtel_config.h"

namespace vallundo {

class MirtelAchievements;
class MirtelLeaderboards;

/// The game's way to leaderboards and achievements: it picks the service for the platform, logs the player in,
/// loads the achievements and then sends the scores left pending, as a small state machine. Its state lives for the
/// whole program, so a later Init goes on from it.
class MirtelLeaderboardsAndAchievementsBackEnd {
public:
    enum class Mode { OFFLINE = 0, ONLINE = 1 };
    enum class InitState {
        NONE = 0,
        AUTHING = 1,
        AUTH_END = 2,  ///< Never entered.
        LOADING_ACHS = 3,
        SENDING_LBS = 4,
        INITIAL_HANDSHAKE_DONE = 5
    };

    /// The full start: makes the service's objects and logs in, unless the player is logged in already. With the
    /// type NONE, or the service switched off in the settings, nothing happens.
    static void Init(MirtelLeaderboardsAndAchievementsBackendType backendToUse, MirtelAchievements* ga,
                     MirtelLeaderboards* gl, const std::string& editorTestPlayerName);
    /// The full start again, with what the last one was given.
    static void Init();

    static bool IsEnabled();
    static bool IsLoggedIn();
    static bool IsOnline();

    /// Null until a start with a type other than NONE.
    static BackendBase* GetBackendBase();
    static BackendLeaderboardsBase* GetBackendLeaderboards();
    /// For tests: answers leaderboard queries through this one until the next initialisation. The caller keeps it
    /// alive.
    static void UseLeaderboards(BackendLeaderboardsBase* leaderboards);
    static BackendAchievementsBase* GetBackendAchievements();

    /// A backend is there and its service can be reached now.
    static bool IsServiceAvailable();

    static Mode CurrentMode();
    static InitState State();

private:
    static void OnAuthPlayer(bool finishOk, const std::string& error);
    static void OnAuthPlayerLogout(bool finishOk, const std::string& error);
    static void OnAchsLoaded(bool finishOk, const std::string& error);
    static void OnLeaderboardSendPendingsDone(bool finishOk, const std::string& error);
};

}  // namespace vallundo
