// The state of the player's missions and stars.

#include <fmt/ranges.h>

#include "core/save/player_account.h"
#include "drive/commands.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_text.h"
#include "run/missions/missions_manager.h"
#include "run/progression/level_up_manager.h"
#include "screens/missions/level_up_screens.h"

namespace vallundo {
namespace {

/// One text a slot: "name progress/goal", with " done" when completed; null without a manager.
Json MissionsField() {
    if (!MissionsManager::IsAvailable()) {
        return Json();
    }
    MissionsManager* missions = MissionsManager::Instance();
    Json::Array slots;
    for (int slot = 0; slot < missions->GetActiveMissionsSlotsCount(); ++slot) {
        Mission* mission = missions->GetActiveMission(slot);
        if (mission == nullptr) {
            slots.emplace_back();
            continue;
        }
        std::string line = mission->DisplayName() + " " + std::to_string(mission->GetProgressRealTime()) + "/" +
                           std::to_string(mission->ParameterAmount());
        slots.emplace_back(mission->completed ? line + " done" : line);
    }
    return Json(std::move(slots));
}

Json MissionsDoneField() {
    if (!MissionsManager::IsAvailable()) {
        return Json();
    }
    return Json(static_cast<std::int64_t>(MissionsManager::Instance()->GetActiveMissionsCompleted().size()));
}

/// The missions as the save game holds them: each slot's "id:progress", then the ids of those done, then the
/// iteration.
Json SavedMissionsField() {
    const GameData& save = *PlayerAccount::GameData();
    std::string text;
    for (const MissionProgress& slot : save.ActiveMissionProgress) {
        text += fmt::format("{}:{} ", slot.id, slot.progress);
    }
    return Json(fmt::format("{}| {} | {}", text, fmt::join(save.CompletedMissions, ","), save.MissionsIteration));
}

/// What the title of the card of missions done says; null without that card.
Json MissionsTitleField() {
    const MissionsDoneTitle* title = FindComponent<MissionsDoneTitle>();
    return title != nullptr && title->text ? Json(title->text->Text) : Json();
}

const bool FIELDS_ADDED = AddStateFields({
    {"missions", MissionsField},
    {"missions_done", MissionsDoneField},
    {"missions_title", MissionsTitleField},
    {"saved_missions", SavedMissionsField},
    {"stars", [] { return Json(static_cast<std::int64_t>(PlayerAccount::GameData()->CurrentXP)); }},
    {"bonus_cap", [] { return Json(static_cast<std::int64_t>(PlayerAccount::GameData()->BonusCap)); }},
});

}  // namespace
}  // namespace vallundo
