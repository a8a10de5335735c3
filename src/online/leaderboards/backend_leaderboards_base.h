#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/handler.h"
#include "online/leaderboards/game_leaderboard.h"

namespace vallundo {

/// The outcome of a backend operation: success, or failure and a text that may be empty.
using MirtelCommandResult = Handler<bool, const std::string&>;
/// The outcome of loading the achievements, and the list when there is one.
using MirtelLoadAchievementsResult = Handler<bool, const std::string&, const std::vector<GameAchievement>*>;

/// The player's login with a leaderboards-and-achievements service.
class BackendBase : public Referable {
public:
    virtual ~BackendBase() = default;

    /// Whether requests can be made now.
    virtual bool IsServiceAvailable() = 0;
    virtual bool IsWaitingResponse() = 0;
    /// `info` may be empty. `onCmdResult` gets the outcome, `onCmdLogOut` a later log-out.
    virtual void AuthenticatePlayer(const std::vector<std::string>& info, MirtelCommandResult onCmdResult,
                                    MirtelCommandResult onCmdLogOut) = 0;
    virtual void Logout() = 0;
    virtual bool IsPlayerAuthenticated() = 0;
    virtual std::string GetPlayerName() = 0;
};

/// A service's leaderboards. Queries answer in two steps: the callback gets (true, "") or a failure, and on success
/// GetScoreData holds the rows.
class BackendLeaderboardsBase : public Referable {
public:
    virtual ~BackendLeaderboardsBase() = default;

    virtual bool IsWaitingResponse() = 0;
    virtual void ReportScore(const std::string& lbId, int score, int playerLevel, MirtelCommandResult onCmdResult) = 0;
    virtual void GetScores(const std::string& lbId, int startPos, int count, LeaderboardTime timeScope,
                           MirtelCommandResult onCmdResult) = 0;
    virtual void GetScoresFriends(const std::string& lbId, LeaderboardTime timeScope,
                                  const std::vector<std::string>& friendList, MirtelCommandResult onCmdResult) = 0;
    /// The rows of the last successful query.
    virtual const std::vector<GameLeaderboard>& GetScoreData() const = 0;
    virtual void ShowDashboard() = 0;
};

/// A service's achievements.
class BackendAchievementsBase : public Referable {
public:
    virtual ~BackendAchievementsBase() = default;

    virtual bool IsWaitingResponse() = 0;
    virtual void LoadAchievements(MirtelLoadAchievementsResult onLoadAchievementRes) = 0;
    virtual void UnlockAchievement(const std::string& id, MirtelCommandResult onCmdResult) = 0;
    virtual void ResetAchievements() = 0;
    virtual void ShowDashboard() = 0;
};

/// A backend's pending callback of one kind. It is an event that others may add handlers to and remove them from; an
/// operation makes the caller's callback its only handler, so that one callback of each kind is pending at a time.
using MirtelCommandEvent = HandlerList<bool, const std::string&>;
using MirtelLoadAchievementsEvent = HandlerList<bool, const std::string&, const std::vector<GameAchievement>*>;

template <class... Args>
void ReplaceHandlers(HandlerList<Args...>& event, Handler<Args...> callback) {
    event.Clear();
    event.Add(std::move(callback));
}

/// Raises the event and leaves it empty, so that the answer is heard once; false when no handler would run.
template <class... Args, class... Given>
bool RaiseOnce(HandlerList<Args...>& event, Given&&... given) {
    const HandlerList<Args...> pending = std::exchange(event, {});
    if (pending.IsEmpty()) {
        return false;
    }
    pending.Raise(std::forward<Given>(given)...);
    return true;
}

/// A backend class's one instance, made on first use.
template <class T>
T& SingleInstance(std::unique_ptr<T>& instance) {
    if (!instance) {
        instance = std::make_unique<T>();
    }
    return *instance;
}

}  // namespace vallundo
