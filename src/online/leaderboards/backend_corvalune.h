#pragma once

#include <map>

#include "online/leaderboards/backend_leaderboards_base.h"
#include "online/leaderboards/leaderboard_manager.h"

namespace vallundo {

// The backend over the game's own server. Its leaderboards go through LeaderboardManager; its achievements stay on
// the device, and its login always succeeds. Each class's one instance lives for the whole program.

class BackendCorvalune final : public BackendBase {
public:
    static BackendCorvalune& GetInstance();

    /// The internet is reachable.
    bool IsServiceAvailable() override;
    bool IsWaitingResponse() override { return isWaitingResponse; }
    /// Succeeds inside the call; the log-out callback is never called.
    void AuthenticatePlayer(const std::vector<std::string>& info, MirtelCommandResult onCmdResult,
                            MirtelCommandResult onCmdLogOut) override;
    void Logout() override {}
    bool IsPlayerAuthenticated() override { return IsServiceAvailable(); }
    /// GamePlayer's name.
    std::string GetPlayerName() override;

private:
    bool isWaitingResponse = false;
};

class BackendLeaderboardsCorvalune final : public BackendLeaderboardsBase {
public:
    static BackendLeaderboardsCorvalune& GetInstance();

    bool IsServiceAvailable();
    bool IsWaitingResponse() override { return isWaitingResponse; }
    /// As GamePlayer's id and name.
    void ReportScore(const std::string& lbId, int score, int playerLevel, MirtelCommandResult onCmdResult) override;
    /// A second query before the first answers takes over the callback: both answers go to the later caller.
    void GetScores(const std::string& lbId, int startPos, int count, LeaderboardTime timeScope,
                   MirtelCommandResult onCmdResult) override;
    void GetScoresFriends(const std::string& lbId, LeaderboardTime timeScope,
                          const std::vector<std::string>& friendList, MirtelCommandResult onCmdResult) override;
    /// A failed query leaves the earlier rows.
    const std::vector<GameLeaderboard>& GetScoreData() const override { return blLeaderboardData; }
    void ShowDashboard() override;
    /// Do nothing, and never call back: the leaderboard screen and the developer forms ask LeaderboardManager itself.
    void GetTimeLeftToReset(CorvaluneGetTimeLeftToResetRes /*callback*/) {}
    void GetScoreById(const std::string& /*playerId*/, const std::string& /*lbId*/,
                      CorvaluneGetScoreByIdRes /*callback*/) {}

    MirtelCommandEvent& OnCmdResult() { return onCmdResult; }

private:
    void OnReportScore(bool result, const std::string& text);
    void OnScores(bool result, const std::vector<GameLeaderboard>& rows);

    bool isWaitingResponse = false;
    std::vector<GameLeaderboard> blLeaderboardData;
    MirtelCommandEvent onCmdResult;
};

class BackendAchievementsCorvalune final : public BackendAchievementsBase {
public:
    static BackendAchievementsCorvalune& GetInstance();

    bool IsServiceAvailable();
    bool IsWaitingResponse() override { return isWaitingResponse; }
    /// Answers (true, "", no list) inside the call.
    void LoadAchievements(MirtelLoadAchievementsResult onLoadAchievementRes) override;
    /// Answers (true, "") inside the call; nothing is sent.
    void UnlockAchievement(const std::string& id, MirtelCommandResult onCmdResult) override;
    void ResetAchievements() override {}
    void ShowDashboard() override;

private:
    bool isWaitingResponse = false;
};

}  // namespace vallundo
