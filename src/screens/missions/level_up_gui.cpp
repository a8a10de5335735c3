/*
 * Plays the count of earned stars after missions, as a state machine driven from Tick. For each
 * completed slot it marks the mission, flies a star to the level bar, lights it and swaps the
 * mission, then looks for the next, levels up or ends. Steps that wait for an animation leave
 * through its end handler, which removes itself and dispatches the next event. lastXP, earnedXP
 * and lastLevel carry the count, and RefreshLevel and RefreshStars draw it. A tap leaves this path
 * for RunSkip, which settles the rest at once before Ending saves.
 */
#include "screens/missions/level_up_gui.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "gui3d/gui3d_transition_manager.h"
#include "run/missions/missions_manager.h"
#include "run/progression/level_up_manager.h"
#include "run/progression/rewards_manager.h"
#include "screens/missions/level_up_animations.h"
#include "screens/missions/level_up_screens.h"
#include "screens/missions/mission_gui.h"

namespace vallundo {

REGISTER_COMPONENT(LevelUpGUI);

namespace {

/// The highest level number that the bar writes.
constexpr int SHOWN_LEVEL_CAP = 50;

void PlaySound(SndIdInGame sound) {
    if (SoundManager::IsAvailable()) {
        SoundManager::PlayGui(sound);
    }
}

void ExecuteTransition(const char* name) {
    if (GUI3DManager::IsAvailable()) {
        GUI3DManager::Instance()->ExecuteTransition(name);
    }
}

// Null stands for both an index outside the list and an empty entry in it, so callers test once:
// index 3 in a list of three stars gives null, as does -1.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return nullptr;
    }
    return list[index].Get();
}

}  // namespace

void LevelUpGUI::LevelBar::Describe(Fields& fields) {
    fields.Add("LevelBarPanel", LevelBarPanel);
    fields.Add("LevelTextPanel", LevelTextPanel);
    fields.Add("Stars", Stars);
    fields.Add("StarsParticles", StarsParticles);
    fields.Add("DisabledStars", DisabledStars);
    fields.Add("LevelUpParticles", LevelUpParticles);
    fields.Add("Level", Level);
    fields.Add("LevelNumTransition", LevelNumTransition);
}

void LevelUpGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("MovingStarTransition", MovingStarTransition);
    fields.Add("MissionIcon", MissionIcon);
    fields.Add("CheckMark", CheckMark);
    fields.Add("MissionTransition", MissionTransition);
    fields.Add("ActiveMissions", ActiveMissions);
    fields.Add("LevelBars", LevelBars);
    fields.Add("Testing", Testing);
    fields.Add("LastXP", LastXP);
    fields.Add("EarnedXP", EarnedXP);
    fields.Add("LastLevel", LastLevel);
    fields.Add("TapToContinueTransition", TapToContinueTransition);
    fields.Add("WaitTimer", WaitTimer);
}

void LevelUpGUI::OnCreated() {
    SetRelations();
}

void LevelUpGUI::SetRelations() {
    using S = States;
    using E = Events;
    // The arrows for one star run from SelectMission to RenewingMission, which goes back for the
    // next mission, on to LevelUp when the bar is full, or to Ending when no star is left.
    fsm.SetRelationship(S::Start, S::WaitForStart, E::Done);
    fsm.SetRelationship(S::WaitForStart, S::SelectMission, E::Done);
    fsm.SetRelationship(S::SelectMission, S::MarkMissionDone, E::Done);
    fsm.SetRelationship(S::SelectMission, S::Ending, E::End);
    fsm.SetRelationship(S::MarkMissionDone, S::WaitForMarkMission, E::Done);
    fsm.SetRelationship(S::WaitForMarkMission, S::MoveStar, E::Done);
    fsm.SetRelationship(S::MoveStar, S::WaitForStar, E::Done);
    fsm.SetRelationship(S::WaitForStar, S::ShowStar, E::Done);
    fsm.SetRelationship(S::ShowStar, S::RenewMission, E::RenewMission);
    fsm.SetRelationship(S::RenewMission, S::RenewingMission, E::Done);
    fsm.SetRelationship(S::RenewingMission, S::SelectMission, E::SelectMission);
    fsm.SetRelationship(S::RenewingMission, S::LevelUp, E::GoLevelUp);
    fsm.SetRelationship(S::RenewingMission, S::Ending, E::Done);
    fsm.SetRelationship(S::LevelUp, S::WaitLevelUp, E::GoLevelUp);
    fsm.SetRelationship(S::LevelUp, S::WaitLevelUnlock, E::GoLevelUnlock);
    fsm.SetRelationship(S::WaitLevelUp, S::GoLevelUp, E::Done);
    fsm.SetRelationship(S::WaitLevelUnlock, S::GoLevelUnlock, E::Done);
    // SelectMission here means that stars are left to count after the reward's screen: the machine
    // waits for the player's return and then counts on. Done means that none are left.
    fsm.SetRelationship(S::GoLevelUnlock, S::WaitComeBackLevelUnlock, E::SelectMission);
    fsm.SetRelationship(S::WaitComeBackLevelUnlock, S::WaitForStart, E::SelectMission);
    fsm.SetRelationship(S::GoLevelUnlock, S::End, E::Done);
    fsm.SetRelationship(S::GoLevelUp, S::WaitComeBackLevelUp, E::SelectMission);
    fsm.SetRelationship(S::WaitComeBackLevelUp, S::WaitForStart, E::SelectMission);
    fsm.SetRelationship(S::GoLevelUp, S::End, E::Done);
    // LevelUp, the waits after it and the two reward states are left out: a level-up that has
    // begun goes on to its reward's screen.
    for (const S skippable :
         {S::WaitForStart, S::SelectMission, S::MarkMissionDone, S::WaitForMarkMission, S::MoveStar, S::WaitForStar,
          S::ShowStar, S::RenewMission, S::RenewingMission, S::WaitComeBackLevelUnlock, S::WaitComeBackLevelUp}) {
        fsm.SetRelationship(skippable, S::Skip, E::Skip);
    }
    fsm.SetRelationship(S::Skip, S::Skipping, E::Skip);
    fsm.SetRelationship(S::Skipping, S::Ending, E::EndSkip);
    fsm.SetRelationship(S::Ending, S::GoLevelUp, E::GoLevelUpAfterSkip);
    fsm.SetRelationship(S::Ending, S::GoLevelUnlock, E::GoLevelUnlockAfterSkip);
    fsm.SetRelationship(S::Ending, S::GoNext, E::GoNext);
    fsm.SetRelationship(S::GoNext, S::End, E::End);
}

void LevelUpGUI::OnActivated() {
    switch (fsm.CurrentState()) {
        case States::Start:
            return;
        case States::End:
            // A finished count goes back to Start, so the next Tick runs Reset and counts afresh.
            fsm.Reset();
            return;
        default:
            // Back from the reward's screen: the bar in use comes back with the screen, and the counting goes on.
            ShowCurrentBar();
            // From the two WaitComeBack states this leads to WaitForStart. currentIdx is not reset
            // on that way, so the search goes on after the last counted slot.
            fsm.Dispatch(Events::SelectMission);
            return;
    }
}

void LevelUpGUI::ShowCurrentBar() {
    LevelBar* bar = CurrentBar();
    if (bar == nullptr) {
        return;
    }
    if (bar->LevelBarPanel) {
        bar->LevelBarPanel->StartIntroTransition();
    }
    if (bar->LevelTextPanel) {
        bar->LevelTextPanel->StartIntroTransition();
    }
}

void LevelUpGUI::Tick() {
    RunState();
    if (SkipPressed()) {
        Skip();
    }
}

bool LevelUpGUI::SkipPressed() const {
    // A tap while a screen transition runs would start a finish that the next screen cannot see through.
    if (GUI3DManager::IsAvailable()) {
        const GUI3DTransitionManager* transitions = GUI3DManager::Instance()->TransitionManager();
        if (transitions != nullptr && transitions->ExecutingTransition()) {
            return false;
        }
    }
    return Input::WasPressed(MouseButton::Left) || GUI3DPadController::CheckPadFire() || Input::WasPressed(Key::Escape);
}

void LevelUpGUI::Skip() {
    switch (fsm.CurrentState()) {
        case States::Skipping:
        case States::End:
            return;
        case States::Ending:
            // GoNext by default; RunSkip swaps it for a reward event when the skip itself brought
            // a level-up.
            fsm.Dispatch(eventAfterSkip);
            return;
        default:
            fsm.Dispatch(Events::Skip);
            return;
    }
}

// A state's handler runs again each frame until the state changes, so a handler must dispatch a
// way out or, like Ending, guard itself against repeating its work.
void LevelUpGUI::RunState() {
    switch (fsm.CurrentState()) {
        case States::Start:
            Reset();
            currentIdx = -1;
            fsm.Dispatch(Events::Done);
            return;
        case States::WaitForStart:
        case States::WaitLevelUp:
        case States::WaitLevelUnlock:
            Wait();
            return;
        case States::SelectMission:
            SelectNextMission();
            return;
        case States::MarkMissionDone:
            MarkMissionDone();
            return;
        case States::MoveStar:
            MoveStar();
            return;
        case States::ShowStar:
            ShowStar();
            return;
        case States::RenewMission:
            RenewMission();
            return;
        case States::LevelUp:
            LevelUpReached();
            return;
        case States::GoLevelUp:
            GoToRewardScreen("GoLevelUp");
            return;
        case States::GoLevelUnlock:
            GoToRewardScreen("GoLevelUnlock");
            return;
        case States::Skip:
            RunSkip();
            return;
        case States::GoNext:
            ExecuteTransition("GoNext");
            fsm.Dispatch(Events::End);
            return;
        case States::Ending:
            Ending();
            return;
        default:
            // The rest wait for an animation's end, the player's return or a tap.
            return;
    }
}

void LevelUpGUI::Wait() {
    timer += GUI3DDeltaTime();
    if (timer < WaitTimer) {
        return;
    }
    timer = 0.0f;
    fsm.Dispatch(Events::Done);
}

void LevelUpGUI::Reset() {
    fsm.Reset();
    timer = 0.0f;
    endingShown = false;
    rewardDue.reset();
    LevelUpManager* levels = LevelUpManager::IsAvailable() ? LevelUpManager::Instance() : nullptr;
    if (Testing) {
        lastXP = LastXP;
        earnedXP = EarnedXP;
        lastLevel = LastLevel;
        if (levels != nullptr) {
            // The manager gets the test numbers too, because RunSkip computes its totals from the
            // manager and not from this screen's counters.
            levels->SetLastXP(LastXP);
            levels->SetTotalXPEarned(EarnedXP);
            levels->SetLastLevel(LastLevel);
        }
    } else if (levels != nullptr) {
        earnedXP = levels->TotalXPEarned();
        lastXP = levels->LastXP();
        lastLevel = levels->LastLevel();
    }
    if (MovingStarTransition) {
        // Removed before the stop, so that an end event raised by it cannot dispatch Done into the
        // fresh machine.
        MovingStarTransition->TransitionEndEvent.Remove({this, &LevelUpGUI::OnMovingStarTransitionEnd});
        MovingStarTransition->StopTransition();
        MovingStarTransition->Reset();
    }
    if (TapToContinueTransition) {
        TapToContinueTransition->Reset();
    }
    // The level comes first, as it settles which bar the next call draws on. Since the level does
    // not change here, RefreshLevel leaves the star count alone.
    RefreshLevel(lastLevel, false);
    RefreshStars(lastXP, lastLevel);
    eventAfterSkip = Events::GoNext;
}

// Zero without a missions manager, which ends the search at once and keeps SlotCompleted from
// being called without one.
int LevelUpGUI::SlotCount() const {
    return MissionsManager::IsAvailable() ? MissionsManager::Instance()->GetActiveMissionsSlotsCount() : 0;
}

int LevelUpGUI::StarCountOf(int level) const {
    return LevelUpManager::GetXPCountForLevel(level);
}

LevelUpGUI::LevelBar* LevelUpGUI::CurrentBar() {
    if (currentLevelBar < 0 || currentLevelBar >= static_cast<int>(LevelBars.size())) {
        return nullptr;
    }
    return &LevelBars[currentLevelBar];
}

GUI3DTransition* LevelUpGUI::SlotTransition(const std::vector<Ref<GUI3DTransition>>& list, int slot) const {
    return At(list, slot);
}

bool LevelUpGUI::SlotCompleted(int slot) {
    if (Testing) {
        // Each call uses up one test star: with EarnedXP 2 the first two calls answer true and the
        // third false. Ask once for each slot.
        return testXP++ < EarnedXP;
    }
    const Mission* mission = MissionsManager::Instance()->GetActiveMission(slot);
    return mission != nullptr && mission->completed;
}

void LevelUpGUI::SelectNextMission() {
    // Starts past the current slot, so a mission that has just come in as a replacement is not
    // counted in the same pass.
    for (int slot = currentIdx + 1; slot < SlotCount(); ++slot) {
        if (SlotCompleted(slot)) {
            currentIdx = slot;
            fsm.Dispatch(Events::Done);
            return;
        }
    }
    fsm.Dispatch(Events::End);
}

void LevelUpGUI::MarkMissionDone() {
    // Into the waiting state first: a mark that cannot play ends at once.
    fsm.Dispatch(Events::Done);
    PlaySound(SndIdInGame::SND_MISSION_COMPLETE);
    GUI3DTransition* mark = SlotTransition(CheckMark, currentIdx);
    if (mark == nullptr) {
        fsm.Dispatch(Events::Done);
        return;
    }
    mark->TransitionEndEvent.Add({this, &LevelUpGUI::OnCheckMarkTransitionEnd});
    mark->StartIntroTransition(true);
}

void LevelUpGUI::MoveStar() {
    fsm.Dispatch(Events::Done);
    PlaySound(SndIdInGame::SND_MISSION_ASSIGNED);
    // The star is spent as it leaves; OnNewMissionTransitionEnd and GoToRewardScreen read what
    // remains to decide whether the count goes on.
    --earnedXP;
    const LevelBar* bar = CurrentBar();
    const Transform* from = At(MissionIcon, currentIdx);
    // lastXP is the number of lit stars and so also the index of the next one: with 2 lit, the
    // star flies to index 2, the third.
    const GUI3DObject* to = bar != nullptr ? At(bar->Stars, lastXP) : nullptr;
    if (!MovingStarTransition || from == nullptr || to == nullptr) {
        fsm.Dispatch(Events::Done);
        return;
    }
    MovingStarTransition->SetValues(*from, to->GetTransform());
    MovingStarTransition->TransitionEndEvent.Add({this, &LevelUpGUI::OnMovingStarTransitionEnd});
    MovingStarTransition->Reset();
    MovingStarTransition->StartIntroTransition();
}

void LevelUpGUI::ShowStar() {
    PlaySound(SndIdInGame::SND_STAR_ASSIGNED);
    if (const LevelBar* bar = CurrentBar()) {
        // Uses the old lastXP as the star's index, so it must come before RefreshStars raises it.
        if (ParticleSystem* particles = At(bar->StarsParticles, lastXP)) {
            particles->Play();
        }
    }
    RefreshStars(lastXP + 1);
    fsm.Dispatch(Events::RenewMission);
}

void LevelUpGUI::RenewMission() {
    // Comes first because a missing row calls OnNewMissionTransitionEnd directly, and the events
    // which that sends lead on from RenewingMission.
    fsm.Dispatch(Events::Done);
    PlaySound(SndIdInGame::SND_MISSION_ASSIGNED);
    if (GUI3DTransition* mark = SlotTransition(CheckMark, currentIdx)) {
        mark->StartOutroTransition();
    }
    GUI3DTransition* row = SlotTransition(MissionTransition, currentIdx);
    if (row == nullptr) {
        ReplaceMission(currentIdx);
        OnNewMissionTransitionEnd(GUI3DOnTransitionEndEvent());
        return;
    }
    row->TransitionEndEvent.Add({this, &LevelUpGUI::OnMissionOutTransitionEnd});
    row->StartOutroTransition();
}

void LevelUpGUI::ReplaceMission(int slot) {
    if (!MissionsManager::IsAvailable()) {
        return;
    }
    MissionsManager* missions = MissionsManager::Instance();
    if (Mission* mission = missions->GetActiveMission(slot)) {
        mission->Deactivated();
    }
    missions->SelectNewMissionForSlot(slot, true);
}

void LevelUpGUI::LevelUpReached() {
    // Raises lastLevel, which CheckLevelUpType reads next: going from level 4 to 5 grants the
    // reward of level 5. Swapped, the two calls would look up the reward of level 4.
    RefreshLevel(lastLevel + 1, true);
    CheckLevelUpType();
    if (LevelUpManager::IsAvailable()) {
        LevelUpManager::Instance()->SaveLevel(earnedXP);
    }
}

// True for an unlock reward alone. No manager, no reward and any other kind answer false, which
// CheckLevelUpType turns into the plain level-up screen.
bool LevelUpGUI::GrantRewardOfLevel(int level) {
    if (!RewardsManager::IsAvailable()) {
        return false;
    }
    const auto reward = RewardsManager::Instance()->GetBonusReward(level);
    return reward && GrantReward(*reward);
}

bool LevelUpGUI::GrantReward(const RewardsManager::Reward& reward) {
    const bool unlock = reward.Type == RewardsManager::RewardType::UnlockDiffLevel;
    // The reward's own screen grants it and shows it; a scene without that screen grants it here.
    if (unlock && LevelUnlockGUI::IsAvailable()) {
        LevelUnlockGUI::Instance()->SetReward(&reward);
    } else if (!unlock && LevelUpBonus::IsAvailable()) {
        LevelUpBonus::Instance()->SetReward(reward);
    } else {
        RewardsManager::AddRewardToInventory(reward);
    }
    return unlock;
}

void LevelUpGUI::CheckLevelUpType() {
    fsm.Dispatch(GrantRewardOfLevel(lastLevel) ? Events::GoLevelUnlock : Events::GoLevelUp);
}

void LevelUpGUI::GoToRewardScreen(const char* transition) {
    ExecuteTransition(transition);
    // With stars left the machine waits in a WaitComeBack state and OnActivated resumes it; with
    // none it goes to End, where the next activation starts over.
    fsm.Dispatch(earnedXP > 0 ? Events::SelectMission : Events::Done);
}

void LevelUpGUI::Ending() {
    // Ending runs every frame until a tap, but the reward, the save and the hint may come once
    // only.
    if (endingShown) {
        return;
    }
    endingShown = true;
    if (rewardDue) {
        GrantReward(*rewardDue);
        rewardDue.reset();
    }
    if (LevelUpManager::IsAvailable()) {
        LevelUpManager::Instance()->Save();
    }
    if (TapToContinueTransition) {
        TapToContinueTransition->StartIntroTransition();
    }
}

void LevelUpGUI::RunSkip() {
    if (MovingStarTransition) {
        // Without this, a stop that raises the end event would dispatch Done in the middle of the
        // skip.
        MovingStarTransition->TransitionEndEvent.Remove({this, &LevelUpGUI::OnMovingStarTransitionEnd});
        MovingStarTransition->StopTransition();
        MovingStarTransition->Reset();
    }
    missionCounter = 0;
    // SlotCompleted counts test stars from zero again, so the loop below treats the first EarnedXP
    // slots as done.
    testXP = 0;
    // Into the waiting state first: rows that are already out are replaced at once.
    fsm.Dispatch(Events::Skip);
    for (int slot = 0; slot < SlotCount(); ++slot) {
        GUI3DTransition* mark = SlotTransition(CheckMark, slot);
        GUI3DTransition* row = SlotTransition(MissionTransition, slot);
        if (mark != nullptr) {
            // The tap may come in the middle of a slot's animation. A handler of the normal path
            // left on it would add its own events and could replace the mission a second time.
            mark->TransitionEndEvent.Remove({this, &LevelUpGUI::OnCheckMarkTransitionEnd});
        }
        if (row != nullptr) {
            row->TransitionEndEvent.Remove({this, &LevelUpGUI::OnMissionOutTransitionEnd});
            row->TransitionEndEvent.Remove({this, &LevelUpGUI::OnNewMissionTransitionEnd});
        }
        if (!SlotCompleted(slot)) {
            continue;
        }
        if (row == nullptr) {
            ReplaceMission(slot);
            continue;
        }
        // Counts the rows in flight; OnNewMissionAfterSkip takes one off as each new row has come
        // in, and the last one ends the skip. A slot without a row is replaced above and not
        // counted.
        ++missionCounter;
        row->TransitionEndEvent.Add({this, &LevelUpGUI::OnSkipMissionOut});
        row->StartOutroTransition();
        if (mark != nullptr) {
            mark->StartOutroTransition();
        }
    }
    LevelUpManager* levels = LevelUpManager::IsAvailable() ? LevelUpManager::Instance() : nullptr;
    if (levels == nullptr) {
        fsm.Dispatch(Events::EndSkip);
        return;
    }
    if (Testing) {
        levels->SetTotalXPEarned(EarnedXP);
        levels->SetLastXP(LastXP);
        levels->SetLastLevel(LastLevel);
    }
    // The manager's totals, because MoveStar and ShowStar have already moved earnedXP and lastXP
    // for the stars played so far. With 2 stars before the run and 3 earned, the total is 5.
    const int total = levels->LastXP() + levels->TotalXPEarned();
    const int needed = StarCountOf(lastLevel);
    int shown = total;
    if (total < needed || levels->LastLevel() < lastLevel) {
        // No level-up is due, or the one of this run was already shown.
        if (total > levels->XP_Count()) {
            shown = total % levels->XP_Count();
        }
        eventAfterSkip = Events::GoNext;
    } else {
        // The bar shows the new level at once, but the done missions go out over the next frames: the reward waits
        // for the count's end, which saves it with the level and the stars spent in one write. Granted now, it could
        // reach the disk without them, and their stars would earn it again after a kill.
        rewardDue = RewardsManager::IsAvailable() ? RewardsManager::Instance()->GetBonusReward(levels->CurrentLevel())
                                                  : nullptr;
        const bool unlock = rewardDue && rewardDue->Type == RewardsManager::RewardType::UnlockDiffLevel;
        eventAfterSkip = unlock ? Events::GoLevelUnlockAfterSkip : Events::GoLevelUpAfterSkip;
        if (total >= needed) {
            // The remainder goes to the new level: a total of 5 with 3 needed shows 2 stars.
            shown = total % needed;
        }
        RefreshLevel(lastLevel + 1, true);
    }
    // The skip has counted everything, so GoToRewardScreen finds nothing left and goes to End.
    earnedXP = 0;
    // Comes after RefreshLevel, which empties the stars for a new level and raises lastLevel; in
    // the other order the remainder would be wiped.
    RefreshStars(shown, lastLevel);
    if (missionCounter <= 0) {
        // With no row in flight, no handler would come to end the skip.
        fsm.Dispatch(Events::EndSkip);
    }
}

void LevelUpGUI::RefreshStars(int xp, int level) {
    lastXP = xp;
    const LevelBar* bar = CurrentBar();
    if (bar == nullptr) {
        return;
    }
    // A bar shorter than the level's count lights what it has.
    const int count = std::min(StarCountOf(level), bar->StarCount());
    for (int star = 0; star < count; ++star) {
        if (GUI3DObject* lit = At(bar->Stars, star)) {
            // Each place shows one of its two objects: with xp 2 of 4, stars 0 and 1 are lit, and
            // 2 and 3 show their disabled twins.
            lit->SetVisible(star < xp);
        }
        if (GUI3DObject* unlit = At(bar->DisabledStars, star)) {
            unlit->SetVisible(star >= xp);
        }
    }
}

void LevelUpGUI::RefreshLevel(int level, bool showParticles) {
    const int needed = StarCountOf(level);
    LevelBar* bar = CurrentBar();
    // The bar stays when the new level needs as many stars as the old one, or when its count is 0.
    // lastLevel is still the old level here.
    bool keepBar = bar != nullptr && (needed == 0 || needed == StarCountOf(lastLevel));
    if (bar != nullptr && !keepBar) {
        if (bar->LevelBarPanel) {
            bar->LevelBarPanel->StartOutroTransition();
        }
        if (bar->LevelTextPanel) {
            bar->LevelTextPanel->StartOutroTransition();
        }
    }
    if (!keepBar) {
        // Takes the first bar with the right number of stars. When there is none, currentLevelBar
        // stays, and the bar that was just sent out comes back in.
        const auto found = std::find_if(LevelBars.begin(), LevelBars.end(), [needed](const LevelBar& candidate) {
            return candidate.StarCount() == needed;
        });
        if (found != LevelBars.end()) {
            currentLevelBar = static_cast<int>(found - LevelBars.begin());
        }
        // A level of another star count comes in without the burst, even where no bar of its count stands.
        showParticles = false;
        bar = CurrentBar();
    }
    if (bar != nullptr) {
        if (bar->LevelBarPanel) {
            bar->LevelBarPanel->StartIntroTransition();
        }
        if (bar->LevelTextPanel) {
            bar->LevelTextPanel->Reset();
            bar->LevelTextPanel->StartIntroTransition(true);
        }
        if (showParticles && bar->LevelUpParticles) {
            bar->LevelUpParticles->Play();
        }
        if (bar->Level) {
            bar->Level->SetText(std::to_string(std::min(level, SHOWN_LEVEL_CAP)));
        }
    }
    if (level != lastLevel) {
        // A new level starts empty. It is passed by hand because lastLevel still holds the old
        // one.
        RefreshStars(0, level);
    }
    lastLevel = level;
}

void LevelUpGUI::OnCheckMarkTransitionEnd(const GUI3DOnTransitionEndEvent&) {
    if (GUI3DTransition* mark = SlotTransition(CheckMark, currentIdx)) {
        // RenewMission plays the outro on this same mark, and its end must not dispatch Done
        // again.
        mark->TransitionEndEvent.Remove({this, &LevelUpGUI::OnCheckMarkTransitionEnd});
    }
    fsm.Dispatch(Events::Done);
}

void LevelUpGUI::OnMovingStarTransitionEnd(const GUI3DOnTransitionEndEvent&) {
    MovingStarTransition->TransitionEndEvent.Remove({this, &LevelUpGUI::OnMovingStarTransitionEnd});
    fsm.Dispatch(Events::Done);
}

void LevelUpGUI::OnMissionOutTransitionEnd(const GUI3DOnTransitionEndEvent&) {
    GUI3DTransition* row = SlotTransition(MissionTransition, currentIdx);
    // The row is there, since RenewMission subscribed on it and currentIdx stays put in this
    // state. The handler goes before the intro starts, or the intro's end would replace the
    // mission again.
    row->TransitionEndEvent.Remove({this, &LevelUpGUI::OnMissionOutTransitionEnd});
    ReplaceMission(currentIdx);
    row->TransitionEndEvent.Add({this, &LevelUpGUI::OnNewMissionTransitionEnd});
    row->StartIntroTransition();
    PlaySound(SndIdInGame::SND_MISSION_ASSIGNED);
}

void LevelUpGUI::OnNewMissionTransitionEnd(const GUI3DOnTransitionEndEvent&) {
    if (GUI3DTransition* row = SlotTransition(MissionTransition, currentIdx)) {
        row->TransitionEndEvent.Remove({this, &LevelUpGUI::OnNewMissionTransitionEnd});
    }
    // A full bar goes to the level-up even with no star left to fly. Otherwise, with 3 needed and
    // 2 lit, one unspent star looks for the next mission and none goes to Ending.
    if (lastXP < StarCountOf(lastLevel)) {
        fsm.Dispatch(earnedXP > 0 ? Events::SelectMission : Events::Done);
        return;
    }
    fsm.Dispatch(Events::GoLevelUp);
}

void LevelUpGUI::OnSkipMissionOut(const GUI3DOnTransitionEndEvent& event) {
    // Several rows may go out at once during a skip, so the row comes from the event; currentIdx
    // would name only one.
    auto* row = static_cast<GUI3DTransition*>(event.Target.Get());
    if (row == nullptr) {
        return;
    }
    row->TransitionEndEvent.Remove({this, &LevelUpGUI::OnSkipMissionOut});
    row->StopTransition();
    row->Reset();
    const auto slot = std::find_if(MissionTransition.begin(), MissionTransition.end(),
                                   [row](const Ref<GUI3DTransition>& candidate) { return candidate.Get() == row; });
    if (slot != MissionTransition.end()) {
        ReplaceMission(static_cast<int>(slot - MissionTransition.begin()));
    }
    row->TransitionEndEvent.Add({this, &LevelUpGUI::OnNewMissionAfterSkip});
    row->StartIntroTransition(true);
}

void LevelUpGUI::OnNewMissionAfterSkip(const GUI3DOnTransitionEndEvent& event) {
    if (auto* row = static_cast<GUI3DTransition*>(event.Target.Get())) {
        row->TransitionEndEvent.Remove({this, &LevelUpGUI::OnNewMissionAfterSkip});
    }
    --missionCounter;
    // Rows may end in any order; only the one that brings the counter to 0 draws the stars and
    // leaves Skipping.
    if (missionCounter > 0) {
        return;
    }
    RefreshStars(lastXP, lastLevel);
    fsm.Dispatch(Events::EndSkip);
}

}  // namespace vallundo
