// Set-ups and readings for the challenges: which one the stand-in offers, and how the challenge run goes.
#include <optional>

#include "challenges/gui/mob_gui.h"
#include "challenges/mob_mission_manager.h"
#include "challenges/pimo_mob_completed_mobs.h"
#include "drive/commands.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_text.h"
#include "online/startup_info_manager.h"
#if VALLUNDO_DRIVE_STAND_IN
#include "support/stand_in_challenges.h"
#endif

namespace vallundo {
namespace {

const MobMissionManager* MobRun() {
    return MobMissionManager::IsAvailable() ? MobMissionManager::Instance() : nullptr;
}

/// A reading of the challenge run; null outside one.
template <class Read>
Json FromRun(Read read) {
    const MobMissionManager* run = MobRun();
    return run != nullptr && run->IsMobActive() ? read(*run) : Json();
}

#if VALLUNDO_DRIVE_STAND_IN
/// Before the start-up: the stand-in's start-up answer carries that challenge as the current one.
Action ParseStandInMob(Arguments& arguments) {
    const int id = arguments.Integer();
    const std::string option = arguments.IsEmpty() ? std::string() : arguments.OneOf({"bare", "prize"});
    const bool bare = option == "bare";
    std::optional<StandInChallenges::Prize> prize;
    if (option == "prize") {
        prize.emplace();
        prize->type = arguments.Integer();
        prize->itemId = arguments.Word();
        prize->count = arguments.Integer();
    }
    return [id, bare, prize](Driver&) {
        StandInChallenges* challenges = StandInChallenges::Latest();
        if (challenges == nullptr) {
            return Status(Fail("start the stand-in first: standin answer"));
        }
        if (challenges->ChallengeJson(id).empty()) {
            return Status(Fail("the stand-in has no challenge {}", id));
        }
        if (bare) {
            challenges->MakeBare(id);
        }
        if (prize) {
            challenges->SetPrize(id, *prize);
        }
        challenges->MakeCurrent(id);
        return Status();
    };
}

Json StandInQualifications() {
    const StandInChallenges* challenges = StandInChallenges::Latest();
    const std::shared_ptr<PimoMobData> mob = StartupInfoManager::CurrentMob();
    return challenges != nullptr && mob != nullptr ? Json(challenges->Qualifications(mob->ChallengeId)) : Json();
}
#endif

Json CurrentQualifications() {
    const std::shared_ptr<PimoMobData> mob = StartupInfoManager::CurrentMob();
    return mob != nullptr ? Json(mob->QualifCurrent) : Json();
}

Json CountdownText() {
    if (!MobTimeGUI::IsAvailable() || !MobTimeGUI::Instance()->Showing()) {
        return Json();
    }
    return Json(MobTimeGUI::FormatTime(MobTimeGUI::SecondsLeft()));
}

#if VALLUNDO_DRIVE_STAND_IN
const bool COMMANDS_ADDED = AddCommands({
    {"standin_mob",
     "ID [bare | prize TYPE ITEM-ID COUNT]: the stand-in's start-up answer offers that challenge (101 to 106); "
     "bare: with its rules and goal alone; prize: with that reward (a reward type's number)",
     ParseStandInMob},
});
#endif

const bool FIELDS_ADDED = AddStateFields({
    // The current challenge of the start-up answer: its id and how often the player qualified; null without one.
    {"mob_current",
     [] {
         const std::shared_ptr<PimoMobData> mob = StartupInfoManager::CurrentMob();
         return mob != nullptr ? Json(mob->ChallengeId) : Json();
     }},
        {"mob_qualified", CurrentQualifications},
        {"mob_completed", [] { return Json(static_cast<int>(PimoMobCompletedMobs::GetCompletedMobs().size())); }},
        // The challenge run: over, won, the mission's progress, the bomb's seconds and the HUD's countdown.
        {"mob_finished",
         [] { return FromRun([](const MobMissionManager& run) { return Json(run.CurrentMobFinished()); }); }},
        {"mob_won", [] { return FromRun([](const MobMissionManager& run) { return Json(run.CurrentMobWon()); }); }},
        {"mob_progress",
         [] {
             return FromRun([](const MobMissionManager& run) {
                 return run.CurrentMission() != nullptr ? Json(run.CurrentMission()->progress) : Json();
             });
         }},
        {"bomb", [] { return FromRun([](const MobMissionManager& run) { return Json(run.BombRemainingTime()); }); }},
        {"mob_clock", CountdownText},
        // The challenge screen's time left, as it reads; null without the screen.
        {"mob_time_left",
         [] {
             const MobGUI* screen = FindComponent<MobGUI>();
             return screen != nullptr && screen->TimeLeft ? Json(screen->TimeLeft->Text) : Json();
         }},
#if VALLUNDO_DRIVE_STAND_IN
        // How many qualifications the stand-in counted for the current challenge.
        {"standin_qualified", StandInQualifications},
#endif
});

}  // namespace
}  // namespace vallundo
