/*
 * Turns the platform's game services into the callbacks and records of the backend interface. A
 * request stores the caller's callback in an event, sets isWaitingResponse and hands GameServices
 * a lambda; when the lambda runs, it clears the flag, converts the answer and raises the event.
 * Scores are kept in blLeaderboardData for GetScoreData, while achievements go straight to the
 * callback. An operation makes its callback the event's only handler, so a second request on the
 * same event before the answer replaces the first caller's.
 */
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

// After this the next GetInstance makes a new object, with empty events and isWaitingResponse
// false.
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
    // Reachability is tested first, so the platform's service is not asked while offline.
    return Network::IsReachable() && GameServices::Current().IsAvailable();
}

void BackendGameCenter::AuthenticatePlayer(const std::vector<std::string>&, MirtelCommandResult onCmdResult,
                                           MirtelCommandResult onCmdLogOut) {
    ReplaceHandlers(onCmdAuthResult, std::move(onCmdResult));
    ReplaceHandlers(onCmdAuthLogOut, std::move(onCmdLogOut));
    Log::Info("GameCenter | Authenticating the local player");
    // Set before the request, so an answer that arrives inside the Authenticate call still leaves
    // the flag false.
    isWaitingResponse = true;
    GameServices::Current().Authenticate({this, [this](bool authenticated) {
                                              isWaitingResponse = false;
                                              // Raise, unlike RaiseOnce, leaves the callback in
                                              // the event after the answer. The flag is already
                                              // false here, so a callback may start a new request
                                              // without having its flag cleared afterwards.
                                              onCmdAuthResult.Raise(authenticated, std::string());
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
    ReplaceHandlers(onCmdResult, std::move(callback));
    isWaitingResponse = true;
    GameServices::Current().ReportScore(lbId, score, {this, [this](bool reported) {
                                                          isWaitingResponse = false;
                                                          // RaiseOnce empties the event before running the
                                                          // callback, so a callback that reports another score
                                                          // can store its successor without losing it. It
                                                          // returns false when nobody is listening, which is
                                                          // only logged.
                                                          if (!RaiseOnce(onCmdResult, reported, std::string())) {
                                                              Log::Info(
                                                                  "GameCenter | reportScoreFinished | onCmdResult "
                                                                  "is null");
                                                          }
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

// Both queries come through here and share one callback and one row list, so a later answer
// overwrites the rows of an earlier one.
void BackendLeaderboardsGameCenter::LoadScores(const std::string& lbId, MirtelCommandResult callback) {
    ReplaceHandlers(onCmdResult, std::move(callback));
    isWaitingResponse = true;
    GameServices::Current().LoadScores(lbId, {this, [this](const std::vector<GameServices::Score>& scores) {
                                                  isWaitingResponse = false;
                                                  // The rows are rebuilt before the callback runs,
                                                  // since its receiver reads them through
                                                  // GetScoreData. Without the clear, each query would
                                                  // add to the rows of the one before.
                                                  blLeaderboardData.clear();
                                                  for (const GameServices::Score& score : scores) {
                                                      // The user id fills both the id and the alias of the
                                                      // row, and the board id becomes its category.
                                                      blLeaderboardData.emplace_back(
                                                          score.Rank, score.UserId, score.UserId, score.Value,
                                                          PLATFORM_LEVEL, score.BoardId, score.Date);
                                                  }
                                                  // The answer has no success flag, so an empty list
                                                  // of scores is also raised as true, with no rows.
                                                  if (!RaiseOnce(onCmdResult, true, std::string())) {
                                                      Log::Info("onCmdResult is null");
                                                  }
                                              }});
}

void BackendLeaderboardsGameCenter::ShowDashboard() {
    GameServices::Current().ShowLeaderboards();
}

BackendAchievementsGameCenter& BackendAchievementsGameCenter::GetInstance() {
    return SingleInstance(achievements);
}

bool BackendAchievementsGameCenter::IsServiceAvailable() {
    return BackendGameCenter::GetInstance().IsServiceAvailable();
}

void BackendAchievementsGameCenter::LoadAchievements(MirtelLoadAchievementsResult callback) {
    ReplaceHandlers(onLoadAchievementRes, std::move(callback));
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
             // The list is local and passed by pointer, so the receiver must copy what it wants to
             // keep before it returns.
             RaiseOnce(onLoadAchievementRes, true, std::string(), &list);
         }});
}

void BackendAchievementsGameCenter::UnlockAchievement(const std::string& id, MirtelCommandResult callback) {
    ReplaceHandlers(onCmdResult, std::move(callback));
    isWaitingResponse = true;
    GameServices::Current().ReportProgress(
        id, UNLOCKED_PERCENT, {this, [this](bool unlocked) {
                                   isWaitingResponse = false;
                                   RaiseOnce(onCmdResult, unlocked, std::string("Error unlocking achievement"));
                               }});
}

void BackendAchievementsGameCenter::ShowDashboard() {
    GameServices::Current().ShowAchievements();
}

}  // namespace vallundo
