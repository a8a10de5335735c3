/*
 * Carries one mission from activation through counted events to completion. Activated sets the
 * receiver, iteration and difficulty and lets the subclass register its listeners if the goal is
 * still ahead. IncreaseProgress then adds up or replaces the progress and reports to the receiver,
 * while SessionStarted and LifeLost restart it where the configuration asks for that. The goal is
 * not stored but worked out from iteration and difficulty on each request. Completion drops the
 * listeners, so a completed mission stops hearing events.
 */
#include "run/missions/mission.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/startup/loader.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_localization.h"
#include "run/missions/missions_manager.h"
#include "track/track_manager.h"

namespace vallundo {

namespace {

constexpr std::string_view TEXT_SHEET = "Missions";

bool TutorialTrackRunning() {
    return TrackManager::IsAvailable() && TrackManager::Instance()->TutorialActive();
}

void ReplaceAll(std::string& text, std::string_view mark, std::string_view value) {
    std::size_t at = text.find(mark);
    while (at != std::string::npos) {
        text.replace(at, mark.size(), value);
        // The search goes on behind the inserted value, so a value that contains the mark itself
        // cannot loop forever.
        at = text.find(mark, at + value.size());
    }
}

}  // namespace

void MissionAmount::Describe(Fields& fields) {
    fields.Add("amount", amount);
    fields.Add("progressAmount", progressAmount);
}

std::string MissionIconFactory::GetSkinId(MissionIconType iconType) {
    // The range check relies on None staying the first value and ENUM_SIZE the last. Adrenaline,
    // for example, gives "Icon_Adrenaline".
    if (iconType <= MissionIconType::None || iconType >= MissionIconType::ENUM_SIZE) {
        return {};
    }
    return "Icon_" + std::string(NameOf(iconType));
}

Mission::~Mission() {
    // The dispatcher must not keep callbacks of a mission that no longer exists.
    RemoveListeners();
}

// Lists configuration only; progress, completion, difficulty and iteration are state and stay out.
void Mission::Describe(Fields& fields) {
    fields.Add("id", id);
    fields.Add("identifier", identifier);
    fields.Add("requiresMission", requiresMission);
    fields.Add("familyMissions", familyMissions);
    fields.Add("iconType", iconType);
    fields.Add("singleSession", singleSession);
    fields.Add("singleLife", singleLife);
    fields.Add("singleEvent", singleEvent);
    fields.Add("dontReapeat", dontReapeat);
    fields.Add("highPriority", highPriority);
    fields.Add("amountPerDifficulty", amountPerDifficulty);
    fields.Add("amountCap", amountCap);
}

int Mission::GetParameterAmount(int atIteration, int atDifficulty) const {
    if (atDifficulty < 0 || atDifficulty >= static_cast<int>(amountPerDifficulty.size())) {
        return 0;
    }
    const float multiplier = MissionsManager::GetMultiplierForIteration(atIteration);
    // In double, so that every goal that an int holds stays exact, and held to what an int holds.
    const double scaled =
        static_cast<double>(multiplier) * static_cast<double>(amountPerDifficulty[atDifficulty].amount);
    // Halves go to the even neighbour: 22.5 gives 22, 7.5 gives 8.
    const int amount =
        static_cast<int>(std::clamp(std::nearbyint(scaled), static_cast<double>(std::numeric_limits<int>::min()),
                                    static_cast<double>(std::numeric_limits<int>::max())));
    // The cap applies after scaling: 15 at a multiplier of 1.5 gives 22, and a cap of 20 brings it
    // to 20. A cap of 0 or less means no limit.
    if (amountCap >= 1 && amount > amountCap) {
        return amountCap;
    }
    return amount;
}

int Mission::ParameterAmountProgress() const {
    if (difficulty < 0 || difficulty >= static_cast<int>(amountPerDifficulty.size())) {
        return 0;
    }
    return amountPerDifficulty[difficulty].progressAmount;
}

void Mission::Init() {
    progress = 0;
    completed = false;
    missionActive = false;
    difficulty = 0;
    iteration = 0;
    insideIngame = SceneUtils::IsCurrentSceneInGame();
    // Old listeners go before OnInit, so that any a subclass registers there survive.
    RemoveListeners();
    OnInit();
}

// Brings difficulty and iteration back into range: with four entries, a difficulty of 5 becomes 3.
// With an empty table no difficulty is valid, so the mission starts from scratch.
void Mission::ValidateState() {
    if (amountPerDifficulty.empty()) {
        Init();
        return;
    }
    if (difficulty < 0) {
        difficulty = 0;
    }
    if (difficulty >= static_cast<int>(amountPerDifficulty.size())) {
        difficulty = static_cast<int>(amountPerDifficulty.size()) - 1;
    }
    if (iteration < 0) {
        iteration = 0;
    }
}

void Mission::Activated(IMissionProgressReceiver* receiver, int atIteration, int atDifficulty, bool resetProgress) {
    progressReceiver = receiver;
    missionActive = true;
    difficulty = atDifficulty;
    iteration = atIteration;
    if (resetProgress) {
        progress = 0;
        completed = false;
    }
    const int goal = ParameterAmount();
    if (progress < goal) {
        if (!completed) {
            AddListeners();
        }
        return;
    }
    // A goal that is already met marks the mission completed without telling the receiver. A goal
    // of 0, as for a difficulty past the table, ends here too.
    progress = goal;
    completed = true;
}

void Mission::Deactivated() {
    missionActive = false;
    RemoveListeners();
}

void Mission::Clear() {
    RemoveListeners();
    progressReceiver = nullptr;
}

void Mission::AddListener(std::string_view evtName, OnGameEvent callback) {
    // The dispatcher is handed the callback before it is moved into the list below. That list
    // keeps only a view of the event name, so the name's text must outlive the registration.
    GameEventDispatcher::AddListener(evtName, callback, false);
    registeredCallbacks.push_back({evtName, std::move(callback)});
}

void Mission::RemoveListeners() {
    for (auto entry = registeredCallbacks.rbegin(); entry != registeredCallbacks.rend(); ++entry) {
        GameEventDispatcher::RemoveListener(entry->eventId, entry->callback);
    }
    registeredCallbacks.clear();
}

void Mission::IncreaseProgress(int amount) {
    // Events during the tutorial do not count for a mission that runs inside the game.
    if (completed || (insideIngame && TutorialTrackRunning())) {
        return;
    }
    const int step = ParameterAmountProgress();
    bool report = false;
    if (singleEvent) {
        progress = amount;
        // Reports when a value higher than the last one passes a multiple of the step: with a step
        // of 10, going from 8 to 23 reports because 2 is above 0. A lower value never reports, but
        // it becomes the new mark to beat.
        report = amount > lastSingleEventProgress && step >= 1 && amount / step > lastSingleEventProgress / step;
        lastSingleEventProgress = progress;
    } else {
        const int before = progress;
        // The sum is taken in 64 bits and then clamped, since adding to a nearly full int would
        // overflow. With a step of 10, going from 18 to 23 reports, as 2 is above 1.
        progress = static_cast<int>(std::clamp<std::int64_t>(
            std::int64_t{progress} + amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        report = step >= 1 && progress / step > before / step;
    }
    const int goal = ParameterAmount();
    if (progress >= goal) {
        progress = goal;
        completed = true;
        // Listeners are dropped before the receiver is told, so that any it causes to be
        // registered during the call are not removed afterwards.
        RemoveListeners();
        if (progressReceiver != nullptr) {
            progressReceiver->MissionCompleted(*this, false);
        }
        return;
    }
    if (progressReceiver != nullptr) {
        progressReceiver->MissionProgress(*this, report);
    }
}

void Mission::TryToShowProgress() {
    if (progressReceiver != nullptr) {
        progressReceiver->MissionProgress(*this, true);
    }
}

void Mission::ResetProgress() {
    progress = 0;
    OnResetProgress();
}

void Mission::LifeLost() {
    if (!completed && singleLife) {
        ResetProgress();
    }
}

void Mission::SessionStarted() {
    if (completed) {
        return;
    }
    if (singleSession || singleEvent || singleLife) {
        ResetProgress();
    }
    // Forgets the last run's value, so that the first event of this run can report its steps
    // again.
    lastSingleEventProgress = 0;
    // Asked after the reset, which would otherwise wipe out the progress that completion sets.
    if (OnAlreadyCompleted()) {
        CompleteAtOnce();
    }
}

void Mission::SkipMission() {
    if (!completed) {
        CompleteAtOnce();
    }
}

// Completion without an event: the receiver gets true for isSkip, while IncreaseProgress passes
// false.
void Mission::CompleteAtOnce() {
    completed = true;
    progress = ParameterAmount();
    RemoveListeners();
    if (progressReceiver != nullptr) {
        progressReceiver->MissionCompleted(*this, true);
    }
}

int Mission::GetProgressRealTime() {
    const int goal = ParameterAmount();
    if (completed) {
        return goal;
    }
    // With nothing counted yet the subclass is not asked, so the live value shows only after the
    // first progress.
    if (progress == 0) {
        return 0;
    }
    // The live value can raise the counted progress but not lower it, and the goal limits both: 40
    // counted and 55 live against a goal of 50 gives 50.
    return std::min(std::max(progress, OnGetProgressRealTime()), goal);
}

// Turns down a mission that is active or completed, has no positive amount at this difficulty, or
// has an active family member. The subclass has the last word, and is asked only when all of that
// has passed.
bool Mission::CanBeActivated(int atIteration, int atDifficulty) {
    if (missionActive || completed) {
        return false;
    }
    if (atDifficulty < 0 || atDifficulty >= static_cast<int>(amountPerDifficulty.size()) ||
        amountPerDifficulty[atDifficulty].amount <= 0) {
        return false;
    }
    for (const Mission* family : families) {
        if (family != nullptr && family->missionActive) {
            return false;
        }
    }
    return OnCanBeActivated(atIteration, atDifficulty);
}

std::string Mission::GetName() const {
    // A goal of one reads in the singular where the sheet has it: "Open a mystery box", not "Open 1 mystery boxes".
    const GUI3DLocalization& texts = GUI3DLocalization::Instance();
    if (ParameterAmount() == 1) {
        if (const auto one = texts.FindText(TEXT_SHEET, identifier + "-name-one")) {
            return std::string(*one);
        }
    }
    return std::string(texts.GetText(TEXT_SHEET, identifier + "-name", "MISSING NAME"));
}

bool Mission::HasTag() const {
    return GUI3DLocalization::Instance().FindText(TEXT_SHEET, identifier + "-tag").has_value();
}

std::string Mission::GetTagDescription() const {
    return std::string(
        GUI3DLocalization::Instance().GetText(TEXT_SHEET, identifier + "-tag", "MISSING TAG DESCRIPTION"));
}

std::string Mission::ReplaceWildcardsInName(std::string name) const {
    ReplaceAll(name, "{amount}", std::to_string(ParameterAmount()));
    return name;
}

}  // namespace vallundo
