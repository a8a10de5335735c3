/*
 * Answers login and achievement requests on the spot and passes leaderboard requests on to
 * LeaderboardManager. Each leaderboard request first stores the caller's callback in onCmdResult,
 * then names one of the private On... methods as the receiver, and that method raises the stored
 * callback. When there is no manager, the same private method is called directly with a failure,
 * so the caller hears the answer by one route in both cases. The three objects are made on first
 * use and dropped by the state reset.
 */
#include "online/leaderboards/backend_corvalune.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/platform/web_request.h"
#include "online/leaderboards/game_player.h"
#include "online/leaderboards/leaderboard_manager.h"

namespace vallundo {
namespace {

constexpr std::string_view UNKNOWN_ERROR = "Unknown error";

std::unique_ptr<BackendCorvalune> base;
std::unique_ptr<BackendLeaderboardsCorvalune> leaderboards;
std::unique_ptr<BackendAchievementsCorvalune> achievements;

// Drops all three, so the next GetInstance makes a new object with no rows and no callback. A
// reference obtained before the reset must not be used after it.
const StateReset RESET([] {
    base.reset();
    leaderboards.reset();
    achievements.reset();
});

// Looked up anew for each request instead of being kept; null when no manager is available, which
// the caller must check.
LeaderboardManager* Manager() {
    return LeaderboardManager::IsAvailable() ? LeaderboardManager::Instance() : nullptr;
}

}  // namespace

BackendCorvalune& BackendCorvalune::GetInstance() {
    return SingleInstance(base);
}

bool BackendCorvalune::IsServiceAvailable() {
    return Network::IsReachable();
}

void BackendCorvalune::AuthenticatePlayer(const std::vector<std::string>&, MirtelCommandResult onCmdResult,
                                          MirtelCommandResult) {
    if (!onCmdResult) {
        Log::Error("AuthenticatePlayer should specifies a onCmdResult not null.");
        return;
    }
    onCmdResult(true, std::string());
}

std::string BackendCorvalune::GetPlayerName() {
    return GamePlayer::PlayerName();
}

BackendLeaderboardsCorvalune& BackendLeaderboardsCorvalune::GetInstance() {
    return SingleInstance(leaderboards);
}

bool BackendLeaderboardsCorvalune::IsServiceAvailable() {
    return Network::IsReachable();
}

void BackendLeaderboardsCorvalune::ReportScore(const std::string& lbId, int score, int playerLevel,
                                               MirtelCommandResult callback) {
    // Stored before anything can answer: the failure below raises onCmdResult inside this call and
    // would otherwise reach the previous caller.
    ReplaceHandlers(onCmdResult, std::move(callback));
    LeaderboardManager* manager = Manager();
    if (manager == nullptr) {
        OnReportScore(false, std::string(UNKNOWN_ERROR));
        return;
    }
    manager->ReportScore(GamePlayer::PlayerId(), GamePlayer::PlayerName(), lbId, score, playerLevel,
                         {this, &BackendLeaderboardsCorvalune::OnReportScore});
}

void BackendLeaderboardsCorvalune::GetScores(const std::string& lbId, int startPos, int count,
                                             LeaderboardTime timeScope, MirtelCommandResult callback) {
    ReplaceHandlers(onCmdResult, std::move(callback));
    LeaderboardManager* manager = Manager();
    if (manager == nullptr) {
        // The text is left to OnScores, which adds UNKNOWN_ERROR itself, because an answer with
        // rows carries no text.
        OnScores(false, {});
        return;
    }
    manager->GetScores(lbId, startPos, count, timeScope, {this, &BackendLeaderboardsCorvalune::OnScores});
}

void BackendLeaderboardsCorvalune::GetScoresFriends(const std::string& lbId, LeaderboardTime timeScope,
                                                    const std::vector<std::string>& friendList,
                                                    MirtelCommandResult callback) {
    ReplaceHandlers(onCmdResult, std::move(callback));
    LeaderboardManager* manager = Manager();
    if (manager == nullptr) {
        OnScores(false, {});
        return;
    }
    manager->GetScoresFriends(lbId, timeScope, GamePlayer::PlayerId(), friendList,
                              {this, &BackendLeaderboardsCorvalune::OnScores});
}

void BackendLeaderboardsCorvalune::ShowDashboard() {
    Log::Info("Not default dashboard for leaderboards in Corvalune yet");
}

void BackendLeaderboardsCorvalune::OnReportScore(bool result, const std::string& text) {
    onCmdResult.Raise(result, text);
}

void BackendLeaderboardsCorvalune::OnScores(bool result, const std::vector<GameLeaderboard>& rows) {
    if (!result) {
        onCmdResult.Raise(false, std::string(UNKNOWN_ERROR));
        return;
    }
    // Copied before the callback is raised, because the callback carries no rows and its receiver
    // reads them through GetScoreData.
    blLeaderboardData = rows;
    onCmdResult.Raise(true, std::string());
}

BackendAchievementsCorvalune& BackendAchievementsCorvalune::GetInstance() {
    return SingleInstance(achievements);
}

bool BackendAchievementsCorvalune::IsServiceAvailable() {
    return Network::IsReachable();
}

void BackendAchievementsCorvalune::LoadAchievements(MirtelLoadAchievementsResult onLoadAchievementRes) {
    // The list pointer is null, not an empty list, so the receiver has to test it before reading.
    onLoadAchievementRes(true, std::string(), nullptr);
}

void BackendAchievementsCorvalune::UnlockAchievement(const std::string&, MirtelCommandResult onCmdResult) {
    onCmdResult(true, std::string());
}

void BackendAchievementsCorvalune::ShowDashboard() {
    Log::Info("Not default dashboard for achievements in Corvalune yet");
}

}  // namespace vallundo
