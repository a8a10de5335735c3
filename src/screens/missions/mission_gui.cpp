/*
 * Draws missions as rows of text, icon, bar and marks, and keeps those rows in step with the
 * mission they are bound to. UpdateMission is the way in: it compares the mission with the values
 * remembered from the last drawing and redraws everything, only the progress, or nothing. One
 * subclass asks for its slot's mission on every frame, while the other queues missions from the
 * manager's events and shows them one after another as a banner. Both let the base Tick follow the
 * progress of the bound mission.
 */
#include "screens/missions/mission_gui.h"

#include <algorithm>

#include "challenges/mob_mission_manager.h"
#include "core/text/string_util.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_progress_bar.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "run/game_mode_manager.h"
#include "run/missions/missions_manager.h"

namespace vallundo {

REGISTER_COMPONENT(MissionGUI);
REGISTER_COMPONENT(MissionActiveGUI);
REGISTER_COMPONENT(MissionInGameGUI);

namespace {

constexpr std::string_view ICON_GROUP = "Mission_Icons";

// Takes an unset reference without complaint, so a row can leave out widgets.
template <class Widget>
void Show(const Ref<Widget>& widget, bool show) {
    if (widget) {
        widget->SetVisible(show);
    }
}

}  // namespace

void MissionGUI::ShowInSkinSize(GUI3DObject& element, std::string_view skin) {
    element.SetVisible(true);
    // The authored size is cleared before the material or the UVs are refreshed, so the picture's
    // own size can take its place.
    element.ObjectSize = Vec2(0.0f);
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    if (!skin.empty() && registry.GetSkin(ICON_GROUP, skin) != nullptr) {
        element.RefreshMaterial(registry.GetSkinType(ICON_GROUP, skin), true);
        return;
    }
    // With no such skin the element keeps the material it has, and only its UVs are worked out
    // again.
    element.RefreshUV();
}

void MissionGUI::Describe(Fields& fields) {
    fields.Add("Icon", Icon);
    fields.Add("IconBackground", IconBackground);
    fields.Add("missionDescriptionText", missionDescriptionText);
    fields.Add("progressText", progressText);
    fields.Add("progressBar", progressBar);
    fields.Add("missionCompleteIcon", missionCompleteIcon);
    fields.Add("missionCompleteIconTransition", missionCompleteIconTransition);
    fields.Add("taggedMissionIcon", taggedMissionIcon);
}

// The remembered values start at -1 and the row starts hidden, so nothing authored into the
// widgets shows before a mission is bound.
void MissionGUI::OnCreated() {
    lastIteration = -1;
    lastProgress = -1;
    lastDifficulty = -1;
    HideMission();
}

void MissionGUI::HideMission() {
    Show(missionDescriptionText, false);
    Show(progressText, false);
    Show(progressBar, false);
    Show(Icon, false);
    ShowCompletedMark(false);
}

// The transition, when set, has charge of the mark, and missionCompleteIcon is then left alone.
// The reset comes first in both cases: it takes back a mark left by an earlier mission, and lets
// the intro run from its start for a completed one.
void MissionGUI::ShowCompletedMark(bool completed) {
    if (missionCompleteIconTransition) {
        missionCompleteIconTransition->Reset();
        if (completed) {
            missionCompleteIconTransition->StartIntroTransition();
        }
        return;
    }
    Show(missionCompleteIcon, completed);
}

// The pointer alone doesn't tell whether the row is up to date, since the same mission object can
// come back with another difficulty or iteration. All three are compared, and a difference in one
// of them redraws the whole row. If they match, only changed progress is drawn, which makes the
// call cheap enough for every frame.
void MissionGUI::UpdateMission(Mission* mission) {
    if (mission == nullptr) {
        // The widgets are hidden only on the step from bound to unbound; further null calls do
        // nothing.
        if (currentMission != nullptr) {
            currentMission = nullptr;
            lastProgress = -1;
            lastDifficulty = -1;
            lastIteration = -1;
            HideMission();
            Show(taggedMissionIcon, false);
        }
        return;
    }
    if (mission == currentMission && mission->difficulty == lastDifficulty && mission->iteration == lastIteration) {
        if (mission->GetProgressRealTime() != lastProgress) {
            UpdateProgress();
        }
        return;
    }
    currentMission = mission;
    lastDifficulty = mission->difficulty;
    lastIteration = mission->iteration;
    UpdateName();
    UpdateIcon();
    UpdateTaggedMissionIcon();
    UpdateProgress();
}

// Follows the progress between calls of UpdateMission. The banner depends on this, as it binds a
// mission once and then leaves it on show. A mission that is no longer active keeps its last drawn
// progress.
void MissionGUI::Tick() {
    if (currentMission != nullptr && currentMission->missionActive &&
        currentMission->GetProgressRealTime() != lastProgress) {
        UpdateProgress();
    }
}

void MissionGUI::UpdateName() {
    if (currentMission == nullptr || !missionDescriptionText) {
        return;
    }
    missionDescriptionText->SetVisible(true);
    missionDescriptionText->SetText(currentMission->DisplayName());
}

void MissionGUI::UpdateIcon() {
    if (currentMission == nullptr) {
        return;
    }
    if (Icon) {
        ShowInSkinSize(*Icon, MissionIconFactory::GetSkinId(currentMission->iconType));
    }
    if (IconBackground) {
        static constexpr std::string_view BACKGROUNDS[] = {ICON_BACKGROUND_EASY_SKIN, ICON_BACKGROUND_NORMAL_SKIN,
                                                           ICON_BACKGROUND_HARD_SKIN, ICON_BACKGROUND_HARD_NIGHTMARE};
        // Easy, normal and hard by their number; any other difficulty is a nightmare.
        const int difficulty = currentMission->difficulty;
        // Difficulty 1 takes entry 1, while 3, 7 or -1 all take entry 3, so the index stays inside
        // the table.
        const int index = difficulty >= 0 && difficulty <= 2 ? difficulty : 3;
        ShowInSkinSize(*IconBackground, BACKGROUNDS[index]);
    }
}

// Unbound, untagged and completed missions all hide the mark.
void MissionGUI::UpdateTaggedMissionIcon() {
    Show(taggedMissionIcon, currentMission != nullptr && currentMission->HasTag() && !currentMission->completed);
}

void MissionGUI::UpdateProgress() {
    if (currentMission == nullptr) {
        return;
    }
    const int progress = currentMission->GetProgressRealTime();
    const int amount = currentMission->ParameterAmount();
    // Remembered before drawing, so that UpdateMission and Tick skip the row until the progress
    // moves again.
    lastProgress = progress;
    if (progressBar) {
        progressBar->SetVisible(true);
        // Wide enough for scores of any size; no amount draws an empty bar.
        const std::int64_t percent = amount > 0 ? static_cast<std::int64_t>(progress) * 100 / amount : 0;
        // The division drops the fraction: 7 of 9 gives 77. With 30,000,000 of 40,000,000 the
        // product is 3,000,000,000, too large for 32 bits, and the result 75.
        progressBar->SetProgress(static_cast<int>(percent));
    }
    if (progressText) {
        progressText->SetVisible(true);
        // Thousands stand apart, so that the large amounts of score missions stay readable in the row.
        progressText->SetText(StringUtil::FormatNumbers(progress) + "/" + StringUtil::FormatNumbers(amount));
    }
    const bool completed = progress == amount;
    ShowCompletedMark(completed);
    // A change of progress alone comes here without the full redraw, so the tag mark has to be
    // taken away from here when the mission is done.
    if (completed) {
        UpdateTaggedMissionIcon();
    }
}

void MissionActiveGUI::Describe(Fields& fields) {
    MissionGUI::Describe(fields);
    fields.Add("activeMissionIndex", activeMissionIndex);
}

// The slot is asked again on every frame, so a new mission in it, or an emptied slot, shows
// without any event. In a challenge run the rows of the other slots get null and hide.
void MissionActiveGUI::Tick() {
    Mission* mission = nullptr;
    // The menu's missions screen stands in no run, and so has no game mode to ask.
    const bool challengeRun = GameModeManager::IsAvailable() && GameModeManager::GetMode() == GameMode::Mob;
    if (challengeRun) {
        // A challenge run has the one mission of its challenge, in the first slot.
        if (activeMissionIndex == 0 && MobMissionManager::IsAvailable()) {
            mission = MobMissionManager::Instance()->CurrentMission();
        }
    } else if (MissionsManager::IsAvailable()) {
        mission = MissionsManager::Instance()->GetActiveMission(activeMissionIndex);
    }
    UpdateMission(mission);
    MissionGUI::Tick();
}

void MissionInGameGUI::Describe(Fields& fields) {
    MissionGUI::Describe(fields);
    fields.Add("transition", transition);
}

void MissionInGameGUI::OnCreated() {
    MissionGUI::OnCreated();
    Subscribe();
}

// Again on the first frame, for a banner made before the scene's missions: never twice.
void MissionInGameGUI::OnFirstFrame() {
    Subscribe();
}

// Each handler is removed before it is added, which leaves one registration however often this
// runs. With two, each step of progress would queue its mission twice.
void MissionInGameGUI::Subscribe() {
    if (MissionsManager::IsAvailable()) {
        MissionsManager* missions = MissionsManager::Instance();
        missions->OnMissionProgress.Remove({this, &MissionInGameGUI::OnMissionProgress});
        missions->OnMissionProgress.Add({this, &MissionInGameGUI::OnMissionProgress});
        missions->OnMissionCompleted.Remove({this, &MissionInGameGUI::OnMissionCompleted});
        missions->OnMissionCompleted.Add({this, &MissionInGameGUI::OnMissionCompleted});
    }
}

// The handlers hold a pointer to this banner, so they have to leave the manager's events before
// the banner goes.
void MissionInGameGUI::OnDestroyed() {
    if (MissionsManager::IsInitialized()) {
        MissionsManager* missions = MissionsManager::Instance();
        missions->OnMissionProgress.Remove({this, &MissionInGameGUI::OnMissionProgress});
        missions->OnMissionCompleted.Remove({this, &MissionInGameGUI::OnMissionCompleted});
    }
}

void MissionInGameGUI::OnMissionProgress(Mission& mission) {
    EnqueueMission(mission);
}

void MissionInGameGUI::OnMissionCompleted(Mission& mission, bool isSkip) {
    // A skipped mission is not announced.
    if (!isSkip) {
        EnqueueMission(mission);
    }
}

// A mission stands in the queue at most once, at the place of its latest news: with A and B
// waiting, progress on A gives B, A. The queue holds plain pointers and owns nothing, so a mission
// must live until its turn has passed.
void MissionInGameGUI::EnqueueMission(Mission& mission) {
    std::erase(missionsQueue, &mission);
    missionsQueue.push_back(&mission);
}

void MissionInGameGUI::ShowNextMissionInQueue() {
    if (missionsQueue.empty()) {
        return;
    }
    Mission* next = missionsQueue.front();
    missionsQueue.erase(missionsQueue.begin());
    // Drawn afresh, so that the completed mark plays again for each announcement.
    currentMission = nullptr;
    UpdateMission(next);
    Show();
}

void MissionInGameGUI::Show() {
    if (transition) {
        transition->StartIntroTransition(true);
    }
}

// A banner without a transition never counts as showing, so its queue moves on by one mission per
// frame.
bool MissionInGameGUI::IsShowing() const {
    return transition && transition->CurrentState != GUI3DTransition::States::Hide;
}

// The next mission waits until the transition is back in Hide; until then only the progress of the
// one on show is refreshed.
void MissionInGameGUI::Tick() {
    if (!IsShowing()) {
        ShowNextMissionInQueue();
        return;
    }
    MissionGUI::Tick();
}

}  // namespace vallundo
