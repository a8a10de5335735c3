#pragma once

#include <memory>
#include <vector>

#include "core/simple_fsm.h"
#include "engine/scene/component.h"
#include "gui3d/gui3d_events.h"
#include "run/progression/rewards_manager.h"

namespace vallundo {

class GUI3DObject;
class GUI3DText;
class GUI3DTransition;
class MissionActiveGUI;
class MovingStar;
class ParticleSystem;
class Transform;

/// The screen after the results when missions were completed. One by one, each completed mission is ticked off, a
/// star flies from its icon to the level bar and lights there, and the mission slides out for a new one. A full bar
/// is a new level: its reward is granted and shown on its own screen, and the counting goes on when the player comes
/// back. At the end the level and stars are saved and a tap goes on. A tap while counting finishes at once.
class LevelUpGUI final : public Component {
public:
    enum class States {
        Start = 0,
        WaitForStart = 1,
        SelectMission = 2,
        MarkMissionDone = 3,
        WaitForMarkMission = 4,
        MoveStar = 5,
        WaitForStar = 6,
        ShowStar = 7,
        RenewMission = 8,
        RenewingMission = 9,
        LevelUp = 10,
        WaitLevelUp = 11,
        WaitLevelUnlock = 12,
        GoLevelUp = 13,
        GoLevelUnlock = 14,
        WaitComeBackLevelUp = 15,
        WaitComeBackLevelUnlock = 16,
        Skip = 17,
        Skipping = 18,
        GoNext = 19,
        Ending = 20,
        End = 21,
    };

    enum class Events {
        Done = 0,
        SelectMission = 1,
        RenewMission = 2,
        GoLevelUp = 3,
        GoLevelUnlock = 4,
        Skip = 5,
        EndSkip = 6,
        GoLevelUpAfterSkip = 7,
        GoLevelUnlockAfterSkip = 8,
        GoNext = 9,
        End = 10,
    };

    /// One bar of stars; the game has one for each number of stars that a level can need.
    struct LevelBar {
        Ref<GUI3DTransition> LevelBarPanel;
        Ref<GUI3DTransition> LevelTextPanel;
        std::vector<Ref<GUI3DObject>> Stars;  ///< Lit; as many as the bar counts.
        std::vector<Ref<ParticleSystem>> StarsParticles;
        std::vector<Ref<GUI3DObject>> DisabledStars;  ///< Unlit, one under each lit one.
        Ref<ParticleSystem> LevelUpParticles;
        Ref<GUI3DText> Level;
        Ref<GUI3DTransition> LevelNumTransition;

        void Describe(Fields& fields);
        int StarCount() const { return static_cast<int>(Stars.size()); }
    };

    Ref<vallundo::MovingStar> MovingStarTransition;
    std::vector<Ref<Transform>> MissionIcon;  ///< Where each slot's star starts.
    std::vector<Ref<GUI3DTransition>> CheckMark;
    std::vector<Ref<GUI3DTransition>> MissionTransition;  ///< Slides a slot's row out and a new mission in.
    std::vector<Ref<MissionActiveGUI>> ActiveMissions;
    std::vector<LevelBar> LevelBars;
    bool Testing = false;  ///< Counts LastXP, EarnedXP and LastLevel in place of the run's.
    int LastXP = 0;
    int EarnedXP = 3;
    int LastLevel = 0;
    Ref<GUI3DTransition> TapToContinueTransition;
    float WaitTimer = 1.0f;  ///< Seconds of each pause.

    void Describe(Fields& fields) override;

    /// Finishes the counting at once; in the end, goes on.
    void Skip();
    States State() const { return fsm.CurrentState(); }
    int ShownLevel() const { return lastLevel; }
    int ShownStars() const { return lastXP; }

    void RefreshStars(int xp) { RefreshStars(xp, lastLevel); }
    void RefreshStars(int xp, int level);
    void RefreshLevel(int level, bool showParticles);

private:
    void OnCreated() override;
    void OnActivated() override;
    void Tick() override;

    void SetRelations();
    void ShowCurrentBar();
    void RunState();
    void Wait();
    void Reset();
    void SelectNextMission();
    void MarkMissionDone();
    void MoveStar();
    void ShowStar();
    void RenewMission();
    void LevelUpReached();
    void GoToRewardScreen(const char* transition);
    void RunSkip();
    void Ending();
    bool SlotCompleted(int slot);
    bool SkipPressed() const;
    void CheckLevelUpType();
    /// Grants the level's reward, set up on its screen; true when that is the difficulty unlock.
    bool GrantRewardOfLevel(int level);
    bool GrantReward(const RewardsManager::Reward& reward);
    LevelBar* CurrentBar();
    void OnCheckMarkTransitionEnd(const GUI3DOnTransitionEndEvent& event);
    void OnMovingStarTransitionEnd(const GUI3DOnTransitionEndEvent& event);
    void OnMissionOutTransitionEnd(const GUI3DOnTransitionEndEvent& event);
    void OnNewMissionTransitionEnd(const GUI3DOnTransitionEndEvent& event);
    void OnSkipMissionOut(const GUI3DOnTransitionEndEvent& event);
    void OnNewMissionAfterSkip(const GUI3DOnTransitionEndEvent& event);
    void ReplaceMission(int slot);
    int SlotCount() const;
    int StarCountOf(int level) const;
    GUI3DTransition* SlotTransition(const std::vector<Ref<GUI3DTransition>>& list, int slot) const;

    SimpleFSM<States, Events> fsm{States::Start};
    int lastXP = 0;
    int earnedXP = 3;
    int lastLevel = 0;
    int testXP = 0;
    float timer = 0.0f;
    int currentIdx = -1;
    int missionCounter = 0;
    Events eventAfterSkip = Events::GoNext;
    int currentLevelBar = -1;  ///< Into LevelBars; -1 before the first.
    bool endingShown = false;
    /// The reward of the level that a skip reached, granted when the count ends.
    std::shared_ptr<RewardsManager::Reward> rewardDue;
};

}  // namespace vallundo
