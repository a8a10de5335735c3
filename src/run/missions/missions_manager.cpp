/*
 * Restores missions from the save game, keeps up to three in slots, and writes their state back.
 * Initialize builds one flat list from the three configured groups, links it, loads the saved
 * state and fills the slots; the first frame and each session start then fill the slots that are
 * empty or hold an inactive mission. Selection first gathers missions that can be activated, then
 * draws one and settles its iteration and difficulty. Missions report back through MissionProgress
 * and MissionCompleted, which mark the state dirty, and saving does nothing until that mark is
 * set. When missions are disabled for the scene, these steps return early.
 */
#include "run/missions/missions_manager.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "core/save/player_account.h"
#include "core/startup/loader.h"
#include "engine/base/log.h"
#include "engine/math/random.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_localization.h"
#include "run/game_mode_manager.h"
#include "run/missions/mission_in_game.h"
#include "run/missions/mission_shop.h"

namespace vallundo {

REGISTER_COMPONENT(MissionsManager);

namespace {

// Difficulties run from 0 to this index, which is 3 with the four in use.
constexpr int LAST_DIFFICULTY = MissionsManager::MAX_DIFFICULTY - 1;

}  // namespace

void MissionDifficultyByUserLevel::Describe(Fields& fields) {
    fields.Add("amountEasy", amountEasy);
    fields.Add("amountNormal", amountNormal);
    fields.Add("amountHard", amountHard);
    fields.Add("amountNightmare", amountNightmare);
}

// Walks the weights and takes each share off the draw until the rest falls inside one. With
// weights 50, 30, 20, 0 a draw of 75 leaves 25 after the first share, and 25 < 30 gives 1. With 1,
// 1, 1, 0 each share truncates to 33, so a draw of 99 falls through to 0.
int MissionDifficultyByUserLevel::GetDifficulty(int draw) const {
    const int weights[] = {amountEasy, amountNormal, amountHard, amountNightmare};
    const int total = amountEasy + amountNormal + amountHard + amountNightmare;
    // Also keeps the division below from dividing by zero when no weights are set.
    if (total <= 0) {
        return 0;
    }
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        const int share = weights[difficulty] * 100 / total;
        if (share > 0 && draw < share) {
            return difficulty;
        }
        draw -= share;
    }
    return 0;
}

int MissionDifficultyByUserLevel::GetDifficulty() const {
    return GetDifficulty(Random().Range(0, 100));
}

void MissionsManager::Describe(Fields& fields) {
    fields.Add("missionDifficultyByUserLevel", missionDifficultyByUserLevel);
    fields.Add("missionsTutorial", missionsTutorial);
    fields.Add("missionsInGame", missionsInGame);
    fields.Add("missionsShop", missionsShop);
}

void MissionsManager::Initialize() {
    missions.clear();
    activeMissionsSlots.fill(nullptr);
    dirty = false;
    // Only a run can disable missions; outside the game scenes the mode is not asked.
    disableMissions = SceneUtils::IsCurrentSceneInGame() && !GameModeManager::AllowMissions();
    if (disableMissions) {
        return;
    }
    GUI3DLocalization::Instance().Load("Missions");
    // The list holds plain pointers; the shared pointers in the three groups own the missions and
    // must outlive it. The order tutorial, shop, in-game matters: it decides which mission
    // GetMissionById finds first for a duplicate id, which loaded missions get slots first, and
    // which high-priority mission wins.
    for (const auto& mission : missionsTutorial) {
        missions.push_back(mission.get());
    }
    for (const auto& mission : missionsShop) {
        missions.push_back(mission.get());
    }
    for (const auto& mission : missionsInGame) {
        missions.push_back(mission.get());
    }
    // Links are resolved by id, so this has to wait until all three groups are in the list. A
    // negative requiresMission means no prerequisite, and family ids without a mission are
    // dropped.
    for (Mission* mission : missions) {
        mission->Init();
        mission->required = mission->requiresMission >= 0 ? GetMissionById(mission->requiresMission) : nullptr;
        mission->families.clear();
        for (const int id : mission->familyMissions) {
            if (Mission* family = GetMissionById(id); family != nullptr) {
                mission->families.push_back(family);
            }
        }
    }
    tempAvailableMissions.reserve(missions.size());
    // Loading comes after the Init calls, so that they do not run over the restored values, and
    // before the slots are filled, which relies on missionActive.
    LoadMissionsState();
    PutActiveMissionsInSlots();
}

void MissionsManager::LoadMissionsState() {
    LoadMissionsStateFromGameData();
    ValidateMissionsState();
}

void MissionsManager::LoadMissionsStateFromGameData() {
    GameData* save = PlayerAccount::GameData();
    // Remembered so that later saves can tell whether the account still uses the save game this
    // state came from.
    loadedFrom = save;
    if (save == nullptr) {
        return;
    }
    for (const int id : save->GetCompletedMissions()) {
        if (Mission* mission = GetMissionById(id); mission != nullptr) {
            mission->completed = true;
        }
    }
    for (const vallundo::MissionProgress& record : save->ActiveMissionProgress) {
        Mission* mission = GetMissionById(record.id);
        // A saved id that no configured mission has is ignored, here as in the completed list
        // above.
        if (mission == nullptr) {
            continue;
        }
        mission->progress = record.progress;
        mission->difficulty = record.difficulty;
        mission->iteration = record.iteration;
        mission->missionActive = true;
    }
    currentIteration = save->MissionsIteration;
}

void MissionsManager::ValidateMissionsState() {
    currentIteration = std::max(currentIteration, 0);
    for (Mission* mission : missions) {
        mission->ValidateState();
    }
}

void MissionsManager::PutActiveMissionsInSlots() {
    for (Mission* mission : missions) {
        if (!mission->missionActive) {
            continue;
        }
        const int slot = GetFreeMissionSlot();
        // More than three missions marked active do not fit; the surplus ones are put back to
        // their initial state instead of staying active without a slot.
        if (slot < 0) {
            mission->Init();
            continue;
        }
        activeMissionsSlots[slot] = mission;
        // The last argument is false for a restored mission and true for one newly picked in
        // SelectNewMissionForSlot.
        mission->Activated(this, mission->iteration, mission->difficulty, false);
    }
}

void MissionsManager::OnFirstFrame() {
    if (disableMissions) {
        return;
    }
    // The flag is lowered for the moment so that it shows whether this very call picked a mission.
    // If it was set before and nothing is picked now, no save happens and the flag is set again
    // below.
    const bool hadNew = newMissionsSinceSessionStarted;
    newMissionsSinceSessionStarted = false;
    SelectNewMissions(true);
    // A mission picked here would otherwise be lost at the next scene load, unless a run ends first.
    if (newMissionsSinceSessionStarted) {
        SaveIfStillLoadedFrom();
    }
    newMissionsSinceSessionStarted = newMissionsSinceSessionStarted || hadNew;
}

void MissionsManager::Destroy() {
    if (!disableMissions) {
        RemoveInactiveMissions();
    }
    for (Mission* mission : missions) {
        mission->Clear();
    }
}

Mission* MissionsManager::GetActiveMission(int index) const {
    if (index < 0 || index >= MAX_ACTIVE_MISSIONS) {
        return nullptr;
    }
    return activeMissionsSlots[index];
}

// Leaves out empty slots, so positions in the result need not match slot numbers.
std::vector<Mission*> MissionsManager::GetActiveMissions() const {
    std::vector<Mission*> active;
    for (Mission* mission : activeMissionsSlots) {
        if (mission != nullptr) {
            active.push_back(mission);
        }
    }
    return active;
}

std::vector<Mission*> MissionsManager::GetActiveMissionsCompleted() const {
    std::vector<Mission*> done;
    for (Mission* mission : activeMissionsSlots) {
        if (mission != nullptr && mission->completed) {
            done.push_back(mission);
        }
    }
    return done;
}

// Returns the first match in list order, or null when there is none.
Mission* MissionsManager::GetMissionById(int id) const {
    for (Mission* mission : missions) {
        if (mission->id == id) {
            return mission;
        }
    }
    return nullptr;
}

std::vector<Mission*> MissionsManager::GetCompletedAndInactiveMissions() const {
    std::vector<Mission*> done;
    for (Mission* mission : missions) {
        if (mission->completed && !mission->missionActive) {
            done.push_back(mission);
        }
    }
    return done;
}

int MissionsManager::GetFreeMissionSlot() const {
    for (int slot = 0; slot < MAX_ACTIVE_MISSIONS; ++slot) {
        if (activeMissionsSlots[slot] == nullptr) {
            return slot;
        }
    }
    return -1;
}

int MissionsManager::GetMissionDifficultyByCurrentUserLevel() const {
    const int level = PlayerAccount::GameData()->Level();
    if (level < 0) {
        return 0;
    }
    // Levels beyond the table get the hardest difficulty: with 10 entries, level 9 still draws
    // from its weights and level 10 gives 3. An empty table gives 3 for level 0 too.
    if (level >= static_cast<int>(missionDifficultyByUserLevel.size())) {
        return LAST_DIFFICULTY;
    }
    return missionDifficultyByUserLevel[level].GetDifficulty();
}

std::vector<Mission*>& MissionsManager::GetAvailableMissions(int iteration, int difficulty,
                                                             std::vector<Mission*>& list) const {
    // The caller's list is emptied first and returned by reference, so a second call with the same
    // list replaces the earlier result.
    list.clear();
    for (Mission* mission : missions) {
        if (mission->CanBeActivated(iteration, difficulty)) {
            list.push_back(mission);
        }
    }
    return list;
}

std::vector<Mission*>& MissionsManager::GetAvailableMissionsForAnyDifficulty(int iteration, int& difficulty,
                                                                             std::vector<Mission*>& list) const {
    GetAvailableMissions(currentIteration, difficulty, list);
    // The search through other difficulties is for iteration 0 only; later iterations take what
    // the requested difficulty offers, even if that is nothing.
    if (iteration != 0 || !list.empty()) {
        return list;
    }
    // Nearest easier difficulties come first, then harder ones: from 2 the order is 1, 0, 3. The
    // difficulty that yields missions is written back to the caller; if none does, it keeps its
    // value.
    for (int lower = difficulty - 1; lower >= 0; --lower) {
        if (!GetAvailableMissions(currentIteration, lower, list).empty()) {
            difficulty = lower;
            return list;
        }
    }
    for (int higher = difficulty + 1; higher <= LAST_DIFFICULTY; ++higher) {
        if (!GetAvailableMissions(currentIteration, higher, list).empty()) {
            difficulty = higher;
            return list;
        }
    }
    return list;
}

Mission* MissionsManager::SelectMissionFromAvailableMissions(std::vector<Mission*>& list) const {
    if (list.empty()) {
        return nullptr;
    }
    // The first high-priority mission in list order wins outright; the random draw applies only
    // when there is none.
    for (Mission* mission : list) {
        if (mission->highPriority) {
            return mission;
        }
    }
    return list[Random().Range(0, static_cast<int>(list.size()))];
}

Mission* MissionsManager::SelectMissionFromAvailableMissions(std::vector<Mission*>& list, int difficulty,
                                                             int& outIteration, int& outDifficulty) const {
    // Each round erases the drawn mission, so the loop ends even if no candidate can be activated.
    while (!list.empty()) {
        Mission* mission = SelectMissionFromAvailableMissions(list);
        std::erase(list, mission);
        // In the first iteration an unmet prerequisite takes the place of the drawn mission. If C
        // requires B and B requires A, with none completed, drawing C ends at A, and all three
        // leave the list.
        if (currentIteration == 0) {
            // A chain that loops back on itself ends after as many hops as there are missions.
            for (std::size_t hops = 0;
                 mission->required != nullptr && !mission->required->completed && hops < missions.size(); ++hops) {
                mission = mission->required;
                std::erase(list, mission);
            }
        }
        // A mission marked dontReapeat is tested and activated as iteration 0, whatever the
        // current one is.
        const int iteration = mission->dontReapeat ? 0 : currentIteration;
        int chosen = -1;
        // Tries the wanted difficulty, then easier ones, then harder ones, and stops at the first
        // that fits. The out parameters are written only on success.
        for (int candidate = difficulty; candidate >= 0 && chosen < 0; --candidate) {
            if (mission->CanBeActivated(iteration, candidate)) {
                chosen = candidate;
            }
        }
        for (int candidate = difficulty + 1; candidate <= LAST_DIFFICULTY && chosen < 0; ++candidate) {
            if (mission->CanBeActivated(iteration, candidate)) {
                chosen = candidate;
            }
        }
        if (chosen >= 0) {
            outIteration = iteration;
            outDifficulty = chosen;
            return mission;
        }
    }
    return nullptr;
}

void MissionsManager::SelectNewMissionForSlot(int slot, bool allowIterationIncrease) {
    if (disableMissions || slot < 0 || slot >= MAX_ACTIVE_MISSIONS) {
        return;
    }
    // A slot whose mission is still active is left alone; one with an inactive mission is freed
    // and refilled.
    if (activeMissionsSlots[slot] != nullptr && activeMissionsSlots[slot]->missionActive) {
        return;
    }
    activeMissionsSlots[slot] = nullptr;
    // From the second iteration on the player's level no longer matters and the hardest difficulty
    // is asked for.
    int difficulty = currentIteration > 0 ? LAST_DIFFICULTY : GetMissionDifficultyByCurrentUserLevel();
    int iteration = 0;
    int chosenDifficulty = 0;
    GetAvailableMissionsForAnyDifficulty(currentIteration, difficulty, tempAvailableMissions);
    Mission* chosen =
        SelectMissionFromAvailableMissions(tempAvailableMissions, difficulty, iteration, chosenDifficulty);
    if (chosen == nullptr && allowIterationIncrease) {
        // Completed flags are cleared before the second search so that finished missions no longer
        // count as completed in it. The iteration steps up only once a mission has been found.
        ClearCompletedAndInactiveMissions();
        GetAvailableMissions(currentIteration + 1, LAST_DIFFICULTY, tempAvailableMissions);
        chosen =
            SelectMissionFromAvailableMissions(tempAvailableMissions, LAST_DIFFICULTY, iteration, chosenDifficulty);
        if (chosen != nullptr) {
            ++currentIteration;
        }
    }
    if (chosen == nullptr) {
        return;
    }
    activeMissionsSlots[slot] = chosen;
    chosen->Activated(this, iteration, chosenDifficulty, true);
    dirty = true;
    newMissionsSinceSessionStarted = true;
}

void MissionsManager::SelectNewMissions(bool allowIterationIncrease) {
    if (disableMissions) {
        return;
    }
    for (int slot = 0; slot < MAX_ACTIVE_MISSIONS; ++slot) {
        SelectNewMissionForSlot(slot, allowIterationIncrease);
    }
}

void MissionsManager::RemoveInactiveMissions() {
    if (disableMissions) {
        return;
    }
    // The reference to the pointer is needed: it empties the slot itself, not a copy.
    for (Mission*& mission : activeMissionsSlots) {
        if (mission != nullptr && !mission->missionActive) {
            mission = nullptr;
            dirty = true;
        }
    }
}

void MissionsManager::ClearCompletedAndInactiveMissions() {
    for (Mission* mission : missions) {
        // Missions marked dontReapeat keep their completed flag through every iteration.
        if (mission->completed && !mission->missionActive && !mission->dontReapeat) {
            mission->completed = false;
        }
    }
    dirty = true;
}

void MissionsManager::SessionStarted() {
    if (disableMissions) {
        return;
    }
    // Finished missions have to leave their slots before new ones are picked, and the save follows
    // so that it holds the new picks. The new-missions flag is lowered last, because picking
    // raises it.
    RemoveInactiveMissions();
    SelectNewMissions(true);
    SaveMissionsStateToGameData();
    for (Mission* mission : activeMissionsSlots) {
        if (mission != nullptr) {
            mission->SessionStarted();
        }
    }
    newMissionsSinceSessionStarted = false;
}

void MissionsManager::LifeLost() {
    if (disableMissions) {
        return;
    }
    for (Mission* mission : activeMissionsSlots) {
        if (mission != nullptr) {
            mission->LifeLost();
        }
    }
}

void MissionsManager::MissionProgress(Mission& mission, bool reportProgress) {
    if (disableMissions) {
        return;
    }
    // Set even when progress is not reported, and before the save below, which would otherwise
    // return without writing.
    dirty = true;
    if (reportProgress) {
        OnMissionProgress.Raise(mission);
    }
    // A purchase counts at once, in the menu too, where no run's end would save it before the game is closed.
    if (dynamic_cast<MissionShop*>(&mission) != nullptr) {
        SaveIfStillLoadedFrom();
    }
}

void MissionsManager::MissionCompleted(Mission& mission, bool isSkip) {
    if (disableMissions) {
        return;
    }
    dirty = true;
    // The sound is one of the run's: in the menu the same number names one of the menu's sounds instead.
    if (SoundManager::IsAvailable() && SoundManager::IsSoundListActive("SoundListInGame")) {
        SoundManager::PlayFx(SndIdInGame::SND_MISSION_COMPLETE);
    }
    OnMissionCompleted.Raise(mission, isSkip);
    if (dynamic_cast<MissionShop*>(&mission) != nullptr) {
        SaveIfStillLoadedFrom();
    }
}

void MissionsManager::SaveIfStillLoadedFrom() {
    GameData* save = loadedFrom.Get();
    // If the account has moved to another save game since loading, writing would put one player
    // state's missions into the other, so nothing is saved.
    if (save != nullptr && save == PlayerAccount::GameData()) {
        SaveMissionsStateToGameData();
    }
}

void MissionsManager::SaveMissionsStateToGameData() {
    GameData* save = PlayerAccount::GameData();
    if (disableMissions || !dirty || save == nullptr) {
        return;
    }
    // A completed mission that is still active is not in this list; it is written among the active
    // records below.
    save->SetCompletedMissions(GetCompletedAndInactiveMissions());
    const std::vector<Mission*> active = GetActiveMissions();
    save->SetActiveMissionsCount(static_cast<int>(active.size()));
    // Records are packed without gaps: missions in slots 0 and 2 are stored as records 0 and 1.
    for (std::size_t slot = 0; slot < active.size(); ++slot) {
        save->SetActiveMissionProgress(static_cast<int>(slot), *active[slot]);
    }
    save->MissionsIteration = currentIteration;
    save->Save();
}

}  // namespace vallundo
