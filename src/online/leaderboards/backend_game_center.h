#pragma once

#include "online/leaderboards/backend_leaderboards_base.h"

namespace vallundo {

// The backend over the platform's own game services. Each request marks the object as waiting until its answer.
// On the desktop the services are never active, so these stay unused.
//
// There are no handlers for failure or log-out events: GameServices raises none. A failed request comes back as the
// false answer of that request, and a log-out is never announced, so the log-out callback is kept but never called.

class BackendGameCenter final : public BackendBase {
public:
    static BackendGameCenter& GetInstance();

    /// The internet is reachable and the platform's service is active.
    bool IsServiceAvailable() override;
    bool IsWaitingResponse() override { return isWaitingResponse; }
    void AuthenticatePlayer(const std::vector<std::string>& info, MirtelCommandResult onCmdResult,
                            MirtelCommandResult onCmdLogOut) override;
    void Logout() override {}
    bool IsPlayerAuthenticated() override;
    std::string GetPlayerName() override;

    MirtelCommandEvent& OnCmdAuthResult() { return onCmdAuthResult; }
    MirtelCommandEvent& OnCmdAuthLogOut() { return onCmdAuthLogOut; }

private:
    bool isWaitingResponse = false;
    MirtelCommandEvent onCmdAuthResult;
    MirtelCommandEvent onCmdAuthLogOut;
};

class BackendLeaderboardsGameCenter final : public BackendLeaderboardsBase {
public:
    static BackendLeaderboardsGameCenter& GetInstance();

    bool IsWaitingResponse() override { return isWaitingResponse; }
    /// The level is not sent.
    void ReportScore(const std::string& lbId, int score, int playerLevel, MirtelCommandResult onCmdResult) override;
    /// The platform takes the board alone: position, count, period and friends are not passed.
    void GetScores(const std::string& lbId, int startPos, int count, LeaderboardTime timeScope,
                   MirtelCommandResult onCmdResult) override;
    void GetScoresFriends(const std::string& lbId, LeaderboardTime timeScope,
                          const std::vector<std::string>& friendList, MirtelCommandResult onCmdResult) override;
    const std::vector<GameLeaderboard>& GetScoreData() const override { return blLeaderboardData; }
    void ShowDashboard() override;

    MirtelCommandEvent& OnCmdResult() { return onCmdResult; }

private:
    void LoadScores(const std::string& lbId, MirtelCommandResult callback);

    bool isWaitingResponse = false;
    std::vector<GameLeaderboard> blLeaderboardData;
    MirtelCommandEvent onCmdResult;
};

class BackendAchievementsGameCenter final : public BackendAchievementsBase {
public:
    static BackendAchievementsGameCenter& GetInstance();

    /// As BackendGameCenter's.
    bool IsServiceAvailable();
    bool IsWaitingResponse() override { return isWaitingResponse; }
    void LoadAchievements(MirtelLoadAchievementsResult onLoadAchievementRes) override;
    /// Reports 100 % for the id.
    void UnlockAchievement(const std::string& id, MirtelCommandResult onCmdResult) override;
    void ResetAchievements() override {}
    void ShowDashboard() override;

    MirtelCommandEvent& OnCmdResult() { return onCmdResult; }
    MirtelLoadAchievementsEvent& OnLoadAchievementRes() { return onLoadAchievementRes; }

private:
    bool isWaitingResponse = false;
    MirtelCommandEvent onCmdResult;
    MirtelLoadAchievementsEvent onLoadAchievementRes;
};

}  // namespace vallundo
