#include "screens/missions/level_up_gui.h"

#include "audio/sound_manager.h"
#include "engine/input/input.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition_manager.h"
#include "run/missions/missions_manager.h"
#include "run/progression/level_up_manager.h"
#include "run/progression/rewards_manager.h"
#include "screens/missions/level_up_screens.h"

namespace vallundo {

REGISTER_COMPONENT(LevelUpGUI);

void LevelUpGUI::Describe(Fields& fields) {
    fields.Add("LevelText", LevelText);
    fields.Add("FlyingStar", FlyingStar);
    fields.Add("MissionIcon", MissionIcon);
    fields.Add("StarTime", StarTime);
    fields.Add("PauseTime", PauseTime);
    fields.Add("ShowTime", ShowTime);
}

void LevelUpGUI::OnActivated() {
    pendingSlots.clear();
    flyingSlot = -1;
    timer = 0.0f;
    collected = false;
    leaving = false;
    bonusName.clear();
    nextTransition = "GoNext";
    if (FlyingStar) {
        FlyingStar->Object().SetActive(false);
    }
    if (!MissionsManager::IsAvailable() || !LevelUpManager::IsAvailable()) {
        return;
    }
    const MissionsManager* missions = MissionsManager::Instance();
    for (int slot = 0; slot < missions->GetActiveMissionsSlotsCount(); ++slot) {
        const Mission* mission = missions->GetActiveMission(slot);
        if (mission != nullptr && mission->completed) {
            pendingSlots.push_back(slot);
        }
    }
    const LevelUpManager* levels = LevelUpManager::Instance();
    shownLevel = levels->LastLevel();
    shownStars = levels->LastXP();
    RefreshLevelText();
}

bool LevelUpGUI::TransitionRunning() const {
    if (!GUI3DManager::IsAvailable()) {
        return false;
    }
    const GUI3DTransitionManager* transitions = GUI3DManager::Instance()->TransitionManager();
    return transitions != nullptr && transitions->ExecutingTransition();
}

void LevelUpGUI::RefreshLevelText() {
    if (!LevelText) {
        return;
    }
    const int needed = LevelUpManager::GetXPCountForLevel(shownLevel);
    std::string text = "Level " + std::to_string(shownLevel) + "   " + std::to_string(shownStars) + "/" +
                       std::to_string(needed) + " stars";
    if (!bonusName.empty()) {
        text = "Level " + std::to_string(shownLevel) + "!  You get " + bonusName;
    }
    LevelText->SetText(text);
}

void LevelUpGUI::StartNextStar() {
    flyingSlot = pendingSlots.front();
    pendingSlots.erase(pendingSlots.begin());
    timer = 0.0f;
    if (SoundManager::IsAvailable()) {
        SoundManager::PlayGui(SndIdInGame::SND_MISSION_COMPLETE);
    }
    if (FlyingStar) {
        FlyingStar->Object().SetActive(true);
    }
}

void LevelUpGUI::LandStar() {
    flyingSlot = -1;
    timer = 0.0f;
    if (FlyingStar) {
        FlyingStar->Object().SetActive(false);
    }
    // Each star counts with the table of the level the visit began at, as the level manager counts them.
    ++shownStars;
    if (shownStars >= LevelUpManager::GetXPCountForLevel(LevelUpManager::Instance()->LastLevel())) {
        ++shownLevel;
        shownStars = 0;
    }
    RefreshLevelText();
}

void LevelUpGUI::CollectCompletedMissions() {
    if (collected || !MissionsManager::IsAvailable() || !LevelUpManager::IsAvailable()) {
        return;
    }
    collected = true;
    MissionsManager* missions = MissionsManager::Instance();
    LevelUpManager* levels = LevelUpManager::Instance();
    for (int slot = 0; slot < missions->GetActiveMissionsSlotsCount(); ++slot) {
        Mission* mission = missions->GetActiveMission(slot);
        if (mission != nullptr && mission->completed) {
            mission->Deactivated();
            missions->SelectNewMissionForSlot(slot, true);
        }
    }
    shownLevel = levels->CurrentLevel();
    shownStars = levels->CurrentXP();
    if (levels->CurrentLevel() > levels->LastLevel() && RewardsManager::IsAvailable()) {
        if (const auto reward = RewardsManager::Instance()->GetBonusReward(levels->CurrentLevel())) {
            // The reward's own screen grants it and shows it; a scene without that screen grants it here.
            const bool unlock = reward->Type == RewardsManager::RewardType::UnlockDiffLevel;
            if (unlock && LevelUnlockGUI::IsAvailable()) {
                LevelUnlockGUI::Instance()->SetReward(reward.get());
                nextTransition = "GoLevelUnlock";
            } else if (!unlock && LevelUpBonus::IsAvailable()) {
                LevelUpBonus::Instance()->SetReward(*reward);
                nextTransition = "GoLevelUp";
            } else {
                RewardsManager::AddRewardToInventory(*reward);
            }
            bonusName = reward->Name();
        }
    }
    levels->Save();
    RefreshLevelText();
}

void LevelUpGUI::Tick() {
    if (leaving || !GUI3DManager::IsAvailable()) {
        return;
    }
    const float delta = GUI3DManager::Instance()->DeltaTime();
    // A tap while a screen transition runs would start a finish that the next screen cannot see through.
    const bool tapped =
        !TransitionRunning() && (Input::WasPressed(MouseButton::Left) || GUI3DPadController::CheckPadFire());
    if (tapped && !collected) {
        pendingSlots.clear();
        flyingSlot = -1;
        if (FlyingStar) {
            FlyingStar->Object().SetActive(false);
        }
        CollectCompletedMissions();
        timer = 0.0f;
        return;
    }
    timer += delta;
    if (!collected) {
        if (flyingSlot >= 0) {
            const float t = std::min(timer / std::max(StarTime, 0.01f), 1.0f);
            const bool hasStart = flyingSlot < static_cast<int>(MissionIcon.size()) && MissionIcon[flyingSlot];
            if (FlyingStar && LevelText && hasStart) {
                const Vec3 start = MissionIcon[flyingSlot]->Position();
                const Vec3 end = LevelText->GetTransform().Position();
                FlyingStar->SetPosition(start + (end - start) * t);
            }
            if (t >= 1.0f) {
                LandStar();
            }
            return;
        }
        if (timer < PauseTime) {
            return;
        }
        if (!pendingSlots.empty()) {
            StartNextStar();
            return;
        }
        CollectCompletedMissions();
        timer = 0.0f;
        return;
    }
    if ((timer < ShowTime && !tapped) || TransitionRunning()) {
        return;
    }
    leaving = true;
    GUI3DManager::Instance()->ExecuteTransition(nextTransition);
}

}  // namespace vallundo
