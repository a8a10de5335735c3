/*
 * Settles the finished missions once the mission and level managers exist, then leaves through
 * "GoNext" when the screen has stood long enough. Tick drives both steps. Two flags, cleared on
 * each activation, let each step happen once per visit.
 */
#include "screens/missions/mission_complete_gui.h"

#include "engine/scene/fields.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_transition_manager.h"
#include "run/missions/missions_manager.h"
#include "run/progression/level_up_manager.h"
#include "run/progression/rewards_manager.h"

namespace vallundo {

REGISTER_COMPONENT(MissionCompleteGUI);

void MissionCompleteGUI::Describe(Fields& fields) {
    fields.Add("ShowTime", ShowTime);
}

void MissionCompleteGUI::OnActivated() {
    shownFor = 0.0f;
    collected = false;
    leaving = false;
}

void MissionCompleteGUI::CollectCompletedMissions() {
    // While a manager is absent the flag stays false, so Tick tries again on the next frame.
    if (collected || !MissionsManager::IsAvailable() || !LevelUpManager::IsAvailable()) {
        return;
    }
    collected = true;
    MissionsManager* missions = MissionsManager::Instance();
    LevelUpManager* levels = LevelUpManager::Instance();
    for (int slot = 0; slot < missions->GetActiveMissionsSlotsCount(); ++slot) {
        Mission* mission = missions->GetActiveMission(slot);
        if (mission != nullptr && mission->completed) {
            // The finished mission is switched off while its slot still holds it; the next call
            // gives the slot its successor.
            mission->Deactivated();
            missions->SelectNewMissionForSlot(slot, true);
        }
    }
    // Compared after the loop, once the finished missions are settled. With a last level of 4 and
    // a current one of 5, the reward of level 5 is looked up; a level without a reward adds
    // nothing.
    if (levels->CurrentLevel() > levels->LastLevel() && RewardsManager::IsAvailable()) {
        if (const auto reward = RewardsManager::Instance()->GetBonusReward(levels->CurrentLevel())) {
            RewardsManager::AddRewardToInventory(*reward);
        }
    }
    levels->Save();
}

void MissionCompleteGUI::Tick() {
    CollectCompletedMissions();
    if (leaving || !GUI3DManager::IsAvailable()) {
        return;
    }
    shownFor += GUI3DManager::Instance()->DeltaTime();
    GUI3DTransitionManager* transitions = GUI3DManager::Instance()->TransitionManager();
    // A transition still running would swallow the next one.
    if (shownFor < ShowTime || transitions == nullptr || transitions->ExecutingTransition()) {
        return;
    }
    leaving = true;
    GUI3DManager::Instance()->ExecuteTransition("GoNext");
}

}  // namespace vallundo
