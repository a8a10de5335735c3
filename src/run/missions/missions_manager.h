#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/singleton.h"
#include "engine/base/handler.h"
#include "run/missions/mission.h"

namespace vallundo {

class GameData;
class MissionInGame;
class MissionShop;

/// The weights of the four mission difficulties at one player level.
struct MissionDifficultyByUserLevel {
    int amountEasy = 0;
    int amountNormal = 0;
    int amountHard = 0;
    int amountNightmare = 0;

    void Describe(Fields& fields);
    /// A draw of 0 to 99 against the weights' shares; what their truncation leaves over gives 0.
    int GetDifficulty(int draw) const;
    int GetDifficulty() const;
};

/// Keeps the player's three active missions: restores them from the save game, fills empty slots by difficulty and
/// iteration, passes their reports on to the screens and the stars, and writes them back. The menu and the run each
/// hold one with the same missions.
class MissionsManager final : public ComponentSingleton<MissionsManager>, public IMissionProgressReceiver {
public:
    static constexpr int MAX_ACTIVE_MISSIONS = 3;
    static constexpr int MAX_DIFFICULTY = 4;

    std::vector<MissionDifficultyByUserLevel> missionDifficultyByUserLevel;  ///< By player level from 0.
    std::vector<std::shared_ptr<MissionInGame>> missionsTutorial;
    std::vector<std::shared_ptr<MissionInGame>> missionsInGame;
    std::vector<std::shared_ptr<MissionShop>> missionsShop;

    using MissionCompletedDelegate = HandlerList<Mission&, bool>;  ///< With whether it was skipped.
    using MissionProgressDelegate = HandlerList<Mission&>;
    MissionCompletedDelegate OnMissionCompleted;
    MissionProgressDelegate OnMissionProgress;

    void Describe(Fields& fields) override;

    static float GetMultiplierForIteration(int iteration) { return 1.0f + 0.5f * static_cast<float>(iteration); }

    void SessionStarted();
    void LifeLost();
    void SaveMissionsStateToGameData();
    void SelectNewMissions(bool allowIterationIncrease);
    void SelectNewMissionForSlot(int slot, bool allowIterationIncrease);
    void RemoveInactiveMissions();
    void ClearCompletedAndInactiveMissions();

    /// Null for an empty slot or one that there is not.
    Mission* GetActiveMission(int index) const;
    std::vector<Mission*> GetActiveMissions() const;
    std::vector<Mission*> GetActiveMissionsCompleted() const;
    int GetActiveMissionsSlotsCount() const { return MAX_ACTIVE_MISSIONS; }
    bool GetNewMissionsSinceSessionStarted() const { return newMissionsSinceSessionStarted; }
    Mission* GetMissionById(int id) const;
    std::vector<Mission*> GetCompletedAndInactiveMissions() const;
    int GetFreeMissionSlot() const;
    int GetMissionDifficultyByCurrentUserLevel() const;
    std::vector<Mission*>& GetAvailableMissions(int iteration, int difficulty, std::vector<Mission*>& list) const;
    std::vector<Mission*>& GetAvailableMissionsForAnyDifficulty(int iteration, int& difficulty,
                                                                std::vector<Mission*>& list) const;
    Mission* SelectMissionFromAvailableMissions(std::vector<Mission*>& list) const;
    Mission* SelectMissionFromAvailableMissions(std::vector<Mission*>& list, int difficulty, int& outIteration,
                                                int& outDifficulty) const;
    int CurrentIteration() const { return currentIteration; }
    bool Disabled() const { return disableMissions; }
    const std::vector<Mission*>& Missions() const { return missions; }

    void MissionCompleted(Mission& mission, bool isSkip) override;
    void MissionProgress(Mission& mission, bool reportProgress) override;

protected:
    void Initialize() override;
    void Destroy() override;

private:
    void OnFirstFrame() override;
    void LoadMissionsState();
    void LoadMissionsStateFromGameData();
    /// A negative iteration becomes 0; every mission repairs its own state.
    void ValidateMissionsState();
    void PutActiveMissionsInSlots();
    /// The added saves of menu-side progress: only into the save game that the state came from.
    void SaveIfStillLoadedFrom();

    std::vector<Mission*> missions;
    std::array<Mission*, MAX_ACTIVE_MISSIONS> activeMissionsSlots{};
    bool dirty = false;
    int currentIteration = 0;
    bool disableMissions = false;
    bool newMissionsSinceSessionStarted = false;
    mutable std::vector<Mission*> tempAvailableMissions;
    Ref<GameData> loadedFrom;
};

}  // namespace vallundo
