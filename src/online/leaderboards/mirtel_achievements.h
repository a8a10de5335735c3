#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "online/leaderboards/backend_leaderboards_base.h"
#include "online/leaderboards/game_leaderboard.h"

namespace vallundo {

/// The game's achievements and their sends: an unlock goes out on the next check while the service is there, and
/// waits in the stored preferences (per player name) while it is away. A send that fails five times is dropped until
/// the program starts again.
class MirtelAchievements final : public ComponentSingleton<MirtelAchievements> {
public:
    static constexpr float CHECK_EVERY_SECS = 2.0f;  ///< Real time.
    static constexpr int MAX_ATTEMPS = 5;

    std::vector<std::string> achievementsIds;

    void Describe(Fields& fields) override;

    /// Marks it completed and sends it now or later. `cmdFinish` may be empty.
    void UnlockAchievement(const std::string& achName, MirtelCommandResult cmdFinish);
    /// Merges the backend's state into the configured achievements.
    void LoadAchievements(MirtelCommandResult cmdLoadAchsResult);
    void LoadPendingsFromLocal();
    void LoadPendingsFromLocal(const std::string& playerName);

    bool HasAchievement(const std::string& achName) const;
    /// Null when it is not configured.
    GameAchievement* GetAchievementById(const std::string& id);
    GameAchievement* GetAchievementByIdx(int idx);
    std::string GetAchievementIdByIdx(int idx) const;
    int GetAchievementIdx(const std::string& id) const;
    void ShowDashboard();

    /// "user:{player}:ach:{id}".
    static std::string PendingKey(std::string_view playerName, std::string_view id);

private:
    void Initialize() override;
    void Tick() override;

    void CheckQueue();
    void Arm(float from);
    void OnAchReportedInternal(bool finishOk, const std::string& error);
    void OnAchLoadingFinish(bool finishOk, const std::string& error, const std::vector<GameAchievement>* gameAchs);

    std::vector<GameAchievement> achList;  ///< One entry per configured id, in their order.
    MirtelCommandResult cmdResult;
    MirtelCommandResult cmdLoadAchsResult;
    float accumTime = 0.0f;
    bool checkAchQueue = false;
    std::string sendingAch;  ///< The id on its way, or empty.
    float lastTime = 0.0f;
};

}  // namespace vallundo
