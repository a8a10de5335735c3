#include "run/progression/level_up_manager.h"

#include "core/events/game_events.h"
#include "core/save/player_account.h"
#include "engine/scene/fields.h"
#include "run/missions/missions_manager.h"
#include "run/progression/rewards_manager.h"

namespace vallundo {

REGISTER_COMPONENT(LevelUpManager);

void LevelUpManager::Describe(Fields& fields) {
    fields.Add("InGame", InGame);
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
        // Achievements go to the platform's game services, which report no signed-in player here.
    }
}

void LevelUpManager::DispatchLevelUpIfChanged() {
    if (PlayerAccount::GameData()->Level() != currentLevel) {
        GameEventDispatcher::Dispatch(this, LevelUpEvent(currentLevel));
    }
}

void LevelUpManager::SaveLevel() {
    DispatchLevelUpIfChanged();
    PlayerAccount::GameData()->SetLevel(currentLevel);
}

void LevelUpManager::Save() {
    DispatchLevelUpIfChanged();
    GameData* save = PlayerAccount::GameData();
    save->CurrentXP = currentXP;
    save->SetLevel(currentLevel);
    if (MissionsManager::IsAvailable()) {
        MissionsManager::Instance()->SaveMissionsStateToGameData();
    }
    save->Save();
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
