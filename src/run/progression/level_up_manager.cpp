#include "run/progression/level_up_manager.h"

#include <algorithm>

#include "core/events/game_events.h"
#include "core/save/player_account.h"
#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "run/missions/missions_manager.h"
#include "run/progression/rewards_manager.h"

namespace vallundo {

REGISTER_COMPONENT(LevelUpManager);

void LevelUpManager::Describe(Fields& fields) {
    fields.Add("InGame", InGame);
    fields.Add("achievements", achievements);
    fields.Add("achievementsAndroid", achievementsAndroid);
    fields.Add("achievementsBlackBerry", achievementsBlackBerry);
    fields.Add("achievementLevels", achievementLevels);
}

int LevelUpManager::GetXPCountForLevel(int level) {
    if (level < 0 || level >= Level_Count) {
        return XPCountPerLevel.back();
    }
    return XPCountPerLevel[level];
}

void LevelUpManager::OnActivated() {
    if (MissionsManager::IsAvailable()) {
        MissionsManager::Instance()->OnMissionCompleted.Add({this, &LevelUpManager::OnMissionCompleted});
    }
}

void LevelUpManager::OnDeactivated() {
    if (MissionsManager::IsInitialized()) {
        MissionsManager::Instance()->OnMissionCompleted.Remove({this, &LevelUpManager::OnMissionCompleted});
    }
}

void LevelUpManager::OnMissionCompleted(Mission& /*mission*/, bool /*isSkip*/) {
    AddStar();
}

void LevelUpManager::Reset() {
    totalXPEarned = 0;
    if (const GameData* save = PlayerAccount::GameData(); save != nullptr) {
        lastLevel = save->Level();
        currentLevel = lastLevel;
        lastXP = save->CurrentXP;
        currentXP = lastXP;
    }
    if (InGame && MissionsManager::IsAvailable()) {
        for (std::size_t star = MissionsManager::Instance()->GetActiveMissionsCompleted().size(); star > 0; --star) {
            AddStar();
        }
    }
}

void LevelUpManager::AddStar() {
    ++currentXP;
    ++totalXPEarned;
    if (currentXP >= XP_Count()) {
        ++currentLevel;
        currentXP = 0;
        OnLevelUp();
    }
}

void LevelUpManager::OnLevelUp() {
    const auto level = std::ranges::find(achievementLevels, currentLevel);
    if (level == achievementLevels.end()) {
        return;
    }
    const auto found = static_cast<std::size_t>(level - achievementLevels.begin());
    GameServices& services = GameServices::Current();
    if (found >= achievementsAndroid.size() || !services.IsAuthenticated() || services.UserId().empty()) {
        return;
    }
    services.ReportProgress(achievementsAndroid[found], 100.0f, {this, &LevelUpManager::OnAchievementReported});
    services.LoadAchievements({this, [this, found](const std::vector<GameServices::Achievement>& loaded) {
                                   ReportMissedAchievements(found, loaded);
                               }});
}

void LevelUpManager::ReportMissedAchievements(std::size_t found, const std::vector<GameServices::Achievement>& loaded) {
    if (loaded.empty() || found == 0) {
        return;
    }
    for (std::size_t earlier = 0; earlier < found && earlier < achievementsAndroid.size(); ++earlier) {
        const std::string& id = achievementsAndroid[earlier];
        const bool completed = std::ranges::any_of(
            loaded, [&id](const GameServices::Achievement& each) { return each.Id == id && each.Completed; });
        if (!completed) {
            GameServices::Current().ReportProgress(id, 100.0f, {this, &LevelUpManager::OnAchievementReported});
        }
    }
}

void LevelUpManager::OnAchievementReported(bool state) {
    Log::Info("ACHIEVEMENT REPORTED: {}", state ? "True" : "False");
}

void LevelUpManager::DispatchLevelUpIfChanged() {
    if (PlayerAccount::GameData()->Level() != currentLevel) {
        GameEventDispatcher::Dispatch(this, LevelUpEvent(currentLevel));
    }
}

void LevelUpManager::SaveLevel(int starsToCome) {
    DispatchLevelUpIfChanged();
    GameData* save = PlayerAccount::GameData();
    save->SetLevel(currentLevel);
    // The level's reward is on screen: the level, its emptied bar and the missions whose stars filled it go to disk
    // with the reward, in one write, or a kill would keep the reward with those missions still done, and their stars
    // would earn the level again at the next count. The missions whose stars have yet to land stay done in the save,
    // and after a kill they come back as stars on the new level.
    save->CurrentXP = std::max(0, currentXP - starsToCome);
    SaveMissions();
    save->SaveNow();
}

void LevelUpManager::SaveMissions() {
    if (MissionsManager::IsAvailable()) {
        MissionsManager::Instance()->SaveMissionsStateToGameData();
    }
}

void LevelUpManager::Save() {
    DispatchLevelUpIfChanged();
    GameData* save = PlayerAccount::GameData();
    save->CurrentXP = currentXP;
    save->SetLevel(currentLevel);
    SaveMissions();
    // The screen shows the stars landed: the XP and the missions that took their place go to disk together, now.
    save->SaveNow();
    Reset();
}

DifficultyType LevelUpManager::UnlockedLevel() {
    DifficultyType unlocked = DifficultyType::Easy;
    if (RewardsManager::IsAvailable()) {
        const RewardsManager* rewards = RewardsManager::Instance();
        for (int level = 0; level <= currentLevel; ++level) {
            const auto reward = rewards->GetBonusReward(level);
            if (reward && reward->Type == RewardsManager::RewardType::UnlockDiffLevel &&
                reward->Difficulty > unlocked) {
                unlocked = reward->Difficulty;
            }
        }
    }
    unlockedDiff = unlocked;
    return unlockedDiff;
}

}  // namespace vallundo
