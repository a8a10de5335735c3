#include "screens/menu/level_select.h"

#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_checkbox.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "gui3d/gui3d_transition_manager.h"
#include "run/level_start_preferences.h"
#include "run/progression/level_up_manager.h"
#include "run/progression/rewards_manager.h"
#include "screens/menu/play_buttons.h"

namespace vallundo {

REGISTER_COMPONENT(NextButton);
REGISTER_COMPONENT(PlayHillsButton);
REGISTER_COMPONENT(PlayCavesButton);
REGISTER_COMPONENT(SelectDifficultyPopup);
REGISTER_COMPONENT(LevelButton);

// NextButton

void NextButton::OnRelease(const GUI3DOnReleaseEvent&) {
    if (GUI3DManager::SceneState() == "SelectLevel") {
        StartRun(false);
    }
}

// PlayHillsButton, PlayCavesButton

bool PlayHillsButton::CheckIfEnabled() {
    LevelStartPreferences::SelectLocation(LocationType::FrozenLane, DifficultyType::Easy);
    return true;
}

bool PlayCavesButton::CheckIfEnabled() {
    LevelStartPreferences::SelectLocation(LocationType::IcyCaves, DifficultyType::Easy);
    return true;
}

// SelectDifficultyPopup

void SelectDifficultyPopup::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("LevelUnlockText", LevelUnlockText);
    fields.Add("LevelNum", LevelNum);
    fields.Add("LevelStar", LevelStar);
    fields.Add("unlockTransition", unlockTransition);
}

void SelectDifficultyPopup::OnCreated() {
    GUI3DLocalization::Instance().Load("Popups");
}

void SelectDifficultyPopup::OnActivated() {
    if (LevelUnlockText) {
        LevelUnlockText->SetText("");
    }
    if (LevelNum) {
        LevelNum->SetText("");
    }
    if (LevelStar) {
        LevelStar->SetVisible(false);
    }
    ShowUnlock(std::nullopt);
}

void SelectDifficultyPopup::ShowLocked(DifficultyType difficulty) {
    if (ShowUnlock(difficulty) && unlockTransition) {
        unlockTransition->StartIntroTransition(true);
    }
}

bool SelectDifficultyPopup::ShowUnlock(std::optional<DifficultyType> difficulty) {
    if (!LevelUpManager::IsAvailable() || !RewardsManager::IsAvailable()) {
        return false;
    }
    const RewardsManager& rewards = *RewardsManager::Instance();
    for (int level = LevelUpManager::Instance()->CurrentLevel() + 1; level < 50; ++level) {
        const std::shared_ptr<RewardsManager::Reward> reward = rewards.GetBonusReward(level);
        if (!reward || reward->Type != RewardsManager::RewardType::UnlockDiffLevel) {
            continue;
        }
        if (difficulty && reward->Difficulty != *difficulty) {
            continue;
        }
        std::string_view id;
        switch (reward->Difficulty) {
            case DifficultyType::Nightmare:
                id = "NightmareLevelUnlock";
                break;
            case DifficultyType::Hard:
                id = "HardLevelUnlock";
                break;
            case DifficultyType::Normal:
                id = "NormalLevelUnlock";
                break;
            default:
                break;
        }
        if (!id.empty() && LevelUnlockText) {
            LevelUnlockText->SetText(GUI3DLocalization::Instance().GetText("Popups", id, "!BAD_TEXT!"));
        }
        if (LevelStar) {
            LevelStar->SetVisible(true);
        }
        if (LevelNum) {
            LevelNum->Number = level;
            LevelNum->SetText(std::to_string(level));
        }
        return true;
    }
    return false;
}

// LevelButton

void LevelButton::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Checkbox", Checkbox);
}

void LevelButton::OnActivated() {
    if (!Checkbox.empty()) {
        return;
    }
    for (GUI3DCheckbox* box : GetComponentsInChildren<GUI3DCheckbox>(Search::IncludeInactive)) {
        Checkbox.emplace_back(box);
    }
}

}  // namespace vallundo
