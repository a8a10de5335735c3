#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/platform/phone_services.h"
#include "run/run_types.h"

namespace vallundo {

class Mission;

/// Counts the stars of this visit on top of the stored level and stars, raises the level, writes both back when
/// the level-up screen has shown them, and answers which difficulty the player has unlocked.
class LevelUpManager final : public ComponentSingleton<LevelUpManager> {
public:
    static constexpr int Level_Count = 30;
    /// Stars needed to leave each level.
    static constexpr std::array<int, Level_Count> XPCountPerLevel = {3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                                                                     4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6};

    bool InGame = false;  ///< The run's manager: completed missions still in their slots count at reset.
    std::vector<std::string> achievements;            ///< Ids of another platform; not read.
    std::vector<std::string> achievementsAndroid;     ///< The id reported for each entry of achievementLevels.
    std::vector<std::string> achievementsBlackBerry;  ///< Ids of another platform; not read.
    std::vector<int> achievementLevels;               ///< The levels that have an achievement.

    void Describe(Fields& fields) override;

    static int GetXPCountForLevel(int level);
    /// The stars of the level at the last reset: a second level-up in one visit takes as many as the first.
    int XP_Count() const { return GetXPCountForLevel(lastLevel); }

    void Reset();
    void AddStar();
    /// Reports the new level's achievement to the platform's game services, and those of lower levels that the
    /// player lacks.
    void OnLevelUp();
    /// Stores the level reached, with its reward granted; `starsToCome` are the stars that have yet to land.
    void SaveLevel(int starsToCome);
    void Save();
    DifficultyType UnlockedLevel();

    int CurrentLevel() const { return currentLevel; }
    int CurrentXP() const { return currentXP; }
    int LastLevel() const { return lastLevel; }
    void SetLastLevel(int level) { lastLevel = level; }
    int LastXP() const { return lastXP; }
    void SetLastXP(int xp) { lastXP = xp; }
    int TotalXPEarned() const { return totalXPEarned; }
    void SetTotalXPEarned(int xp) { totalXPEarned = xp; }

protected:
    void Initialize() override { Reset(); }

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnMissionCompleted(Mission& mission, bool isSkip);
    void DispatchLevelUpIfChanged();
    void SaveMissions();
    void OnAchievementReported(bool state);
    /// The lower levels' achievements before `found` that the loaded list has not completed.
    void ReportMissedAchievements(std::size_t found, const std::vector<GameServices::Achievement>& loaded);

    int currentLevel = 0;
    int currentXP = 0;
    int lastLevel = 0;
    int lastXP = 0;
    int totalXPEarned = 0;
    DifficultyType unlockedDiff = DifficultyType::Easy;
};

}  // namespace vallundo
