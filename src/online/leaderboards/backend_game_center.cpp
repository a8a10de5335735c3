#include "online/leaderboards/backend_game_center.h"

#include <memory>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/platform/phone_services.h"
#include "engine/platform/web_request.h"

namespace vallundo {
namespace {

constexpr int PLATFORM_LEVEL = 1;  ///< The platform keeps no level.
constexpr float UNLOCKED_PERCENT = 100.0f;

std::unique_ptr<BackendGameCenter> base;
std::unique_ptr<BackendLeaderboardsGameCenter> leaderboards;
std::unique_ptr<BackendAchievementsGameCenter> achievements;

const StateReset RESET([] {
    base.reset();
    leaderboards.reset();
    achievements.reset();
});

}  // namespace

BackendGameCenter& BackendGameCenter::GetInstance() {
    return SingleInstance(base);
}

bool BackendGameCenter::IsServiceAvailable() {
    return Network::IsReachable() && GameServices::Current().IsAvailable();
}

void BackendGameCenter::AuthenticatePlayer(const std::vector<std::string>&, MirtelCommandResult onCmdResult,
                                           MirtelCommandResult onCmdLogOut) {
    onCmdAuthResult = std::move(onCmdResult);
    onCmdAuthLogOut = std::move(onCmdLogOut);
    Log::Info("GameCenter | Authenticating the local player");
    isWaitingResponse = true;
    GameServices::Current().Authenticate({this, [this](bool authenticated) {
                                              isWaitingResponse = false;
                                              const MirtelCommandResult callback = onCmdAuthResult;
                                              callback(authenticated, std::string());
                                          }});
}

bool BackendGameCenter::IsPlayerAuthenticated() {
    return GameServices::Current().IsAuthenticated();
}

std::string BackendGameCenter::GetPlayerName() {
    return GameServices::Current().UserName();
}

BackendLeaderboardsGameCenter& BackendLeaderboardsGameCenter::GetInstance() {
    return SingleInstance(leaderboards);
}

void BackendLeaderboardsGameCenter::ReportScore(const std::string& lbId, int score, int, MirtelCommandResult callback) {
    onCmdResult = std::move(callback);
    isWaitingResponse = true;
    GameServices::Current().ReportScore(lbId, score, {this, [this](bool reported) {
                                                          isWaitingResponse = false;
                                                          const MirtelCommandResult kept =
                                                              std::exchange(onCmdResult, nullptr);
                                                          if (!kept) {
                                                              Log::Info(
                                                                  "GameCenter | reportScoreFinished | onCmdResult "
                                                                  "is null");
                                                              return;
                                                          }
                                                          kept(reported, std::string());
                                                      }});
}

void BackendLeaderboardsGameCenter::GetScores(const std::string& lbId, int, int, LeaderboardTime,
                                              MirtelCommandResult callback) {
    LoadScores(lbId, std::move(callback));
}

void BackendLeaderboardsGameCenter::GetScoresFriends(const std::string& lbId, LeaderboardTime,
                                                     const std::vector<std::string>&, MirtelCommandResult callback) {
    LoadScores(lbId, std::move(callback));
}

void BackendLeaderboardsGameCenter::LoadScores(const std::string& lbId, MirtelCommandResult callback) {
    onCmdResult = std::move(callback);
    isWaitingResponse = true;
    GameServices::Current().LoadScores(lbId, {this, [this](const std::vector<GameServices::Score>& scores) {
                                                  isWaitingResponse = false;
                                                  blLeaderboardData.clear();
                                                  for (const GameServices::Score& score : scores) {
                                                      blLeaderboardData.emplace_back(
                                                          score.Rank, score.UserId, score.UserId, score.Value,
                                                          PLATFORM_LEVEL, score.BoardId, score.Date);
                                                  }
                                                  const MirtelCommandResult kept = std::exchange(onCmdResult, nullptr);
                                                  if (!kept) {
                                                      Log::Info("onCmdResult is null");
                                                      return;
                                                  }
                                                  kept(true, std::string());
                                              }});
}

void BackendLeaderboardsGameCenter::ShowDashboard() {
    GameServices::Current().ShowLeaderboards();
}

BackendAchievementsGameCenter& BackendAchievementsGameCenter::GetInstance() {
    return SingleInstance(achievements);
}

void BackendAchievementsGameCenter::LoadAchievements(MirtelLoadAchievementsResult callback) {
    onLoadAchievementRes = std::move(callback);
    isWaitingResponse = true;
    GameServices::Current().LoadAchievements(
        {this, [this](const std::vector<GameServices::Achievement>& loaded) {
             isWaitingResponse = false;
             std::vector<GameAchievement> list;
             for (const GameServices::Achievement& achievement : loaded) {
                 Log::Info("achievements id: {} per: {} completed: {}", achievement.Id, achievement.PercentCompleted,
                           achievement.Completed);
                 list.emplace_back(achievement.Id, achievement.Hidden, achievement.Completed, achievement.LastReported,
                                   achievement.PercentCompleted);
             }
             const MirtelLoadAchievementsResult kept = std::exchange(onLoadAchievementRes, nullptr);
             kept(true, std::string(), &list);
         }});
}

void BackendAchievementsGameCenter::UnlockAchievement(const std::string& id, MirtelCommandResult callback) {
    onCmdResult = std::move(callback);
    isWaitingResponse = true;
    GameServices::Current().ReportProgress(id, UNLOCKED_PERCENT, {this, [this](bool unlocked) {
                                                                      isWaitingResponse = false;
                                                                      const MirtelCommandResult kept =
                                                                          std::exchange(onCmdResult, nullptr);
                                                                      kept(unlocked, "Error unlocking achievement");
                                                                  }});
}

void BackendAchievementsGameCenter::ShowDashboard() {
    GameServices::Current().ShowAchievements();
}

}  // namespace vallundo
