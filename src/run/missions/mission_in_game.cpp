#include "run/missions/mission_in_game.h"

#include <cmath>

#include "avatar/action_code.h"
#include "avatar/avatar_flags.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_adrenaline.h"
#include "character/char_helper.h"
#include "core/events/game_events.h"
#include "core/save/player_account.h"
#include "engine/base/text.h"
#include "engine/scene/fields.h"
#include "items/item.h"
#include "items/weather/weather_manager.h"
#include "run/difficulty_parameters.h"
#include "run/progression/level_up_manager.h"
#include "shop/shop.h"
#include "track/generators/default_track_generator.h"
#include "track/track_manager.h"

namespace vallundo {

namespace {

/// A text that is not empty and does not name the value never matches.
template <NamedEnum E>
bool NamesValue(std::string_view text, E value) {
    return EqualIgnoringCase(text, NameOf(value));
}

/// An empty text, or the matching name of the NPC kinds that count once or twice.
int EskimoWeight(NpcType npc) {
    switch (npc) {
        case NpcType::Eskimo:
        case NpcType::EskimoCarrier:
        case NpcType::EskimoBombs:
            return 1;
        case NpcType::EskimoDouble:
            return 2;
        default:
            return 0;
    }
}

int SavedLevel() {
    return PlayerAccount::GameData()->Level();
}

}  // namespace

void MissionInGame::Describe(Fields& fields) {
    Mission::Describe(fields);
    fields.Add("missionType", missionType);
    fields.Add("avatarState", avatarState);
    fields.Add("gameDifficulty", gameDifficulty);
    fields.Add("usingVehicleId", usingVehicleId);
    fields.Add("weatherId", weatherId);
    fields.Add("weatherLevel", weatherLevel);
    fields.Add("minPlayerLevel", minPlayerLevel);
    fields.Add("location", location);
    fields.Add("itemId", itemId);
    fields.Add("itemTag", itemTag);
    fields.Add("itemType", itemType);
    fields.Add("previousVehicleId", previousVehicleId);
    fields.Add("npcType", npcType);
    fields.Add("adrenalineMultiplier", adrenalineMultiplier);
}

PlayerAvatar* MissionInGame::GetPlayer() const {
    return InsideInGame() ? CharHelper::GetAvatar() : nullptr;
}

bool MissionInGame::ValidateCommonRequirements() const {
    PlayerAvatar* player = GetPlayer();
    if (!avatarState.empty() && (player == nullptr || !NamesValue(avatarState, CharHelper::GetAvatarState()))) {
        return false;
    }
    if (!gameDifficulty.empty()) {
        const DifficultyType current = DifficultyParameters::IsAvailable()
                                           ? DifficultyParameters::Instance()->CurrentDifficulty()
                                           : DifficultyType::Easy;
        if (!NamesValue(gameDifficulty, current)) {
            return false;
        }
    }
    if (!usingVehicleId.empty() && (player == nullptr || !NamesValue(usingVehicleId, player->ActiveVehicleType()))) {
        return false;
    }
    const bool weatherRuns = WeatherManager::IsAvailable() && WeatherManager::Instance()->ActiveWeather() != nullptr;
    if (!weatherId.empty() && !weatherRuns) {
        return false;
    }
    if (ParseInt(weatherLevel).has_value() && !weatherRuns) {
        return false;
    }
    if (const std::optional<int> level = ParseInt(minPlayerLevel); level && SavedLevel() < *level) {
        return false;
    }
    if (!location.empty()) {
        DefaultTrackGenerator* generator = DefaultTrackGenerator::Instance();
        if (generator == nullptr || !NamesValue(location, generator->ActiveLocation())) {
            return false;
        }
    }
    if (const std::optional<int> level = ParseInt(adrenalineMultiplier); level) {
        if (player == nullptr || player->Adrenaline() == nullptr || player->Adrenaline()->GetLevel() < *level) {
            return false;
        }
    }
    return true;
}

bool MissionInGame::ValidateItemParameters(const Item* item, std::string_view eventTag) const {
    if (!itemTag.empty() && itemTag != eventTag) {
        return false;
    }
    if (!itemId.empty() && (item == nullptr || item->itemId != itemId)) {
        return false;
    }
    if (!itemType.empty() && (item == nullptr || !NamesValue(itemType, item->itemType))) {
        return false;
    }
    return true;
}

void MissionInGame::AddListeners() {
    if (!InsideInGame()) {
        return;
    }
    if (!weatherId.empty()) {
        AddListener(WeatherEvent::STARTED_WEATHER, {this, &MissionInGame::ShowProgressIfRequirementsMet});
    }
    if (!usingVehicleId.empty()) {
        AddListener(VehicleEquippedEvent::EVENT_ID, {this, &MissionInGame::ShowProgressIfRequirementsMet});
    }
    std::string_view name;
    switch (missionType) {
        case MissionType::None:
            return;
        case MissionType::CollectItem:
            name = ItemCollectedEvent::EVENT_ID;
            break;
        case MissionType::EquipVehicle:
            name = VehicleEquippedEvent::EVENT_ID;
            break;
        case MissionType::SurviveWeather:
            name = WeatherEvent::SURVIVED_WEATHER;
            break;
        case MissionType::AirTime:
            name = MissionTimeEvent::AIR_TIME;
            break;
        case MissionType::NoAccidentsDistance:
            name = MissionDistanceEvent::NO_ACCIDENTS_DISTANCE;
            break;
        case MissionType::TrapTriggered:
            name = MissionEvent::TRAP_TRIGGERED;
            break;
        case MissionType::ReachDistance:
            name = MissionDistanceEvent::REACHED_DISTANCE;
            break;
        case MissionType::ActionJump:
            name = MissionEvent::ACTION_JUMP;
            break;
        case MissionType::ActionDoubleJump:
            name = MissionEvent::ACTION_DOUBLEJUMP;
            break;
        case MissionType::ActionSlalom:
            name = MissionEvent::ACTION_SLALOM;
            break;
        case MissionType::ActionStomp:
            name = MissionEvent::ACTION_STOMP;
            break;
        case MissionType::CollectSkullies:
        case MissionType::CollectSkulliesTreasureCave:
        case MissionType::CollectSkulliesOnAir:
            name = MissionSkulliesEvent::SKULLIES_COLLECTED;
            break;
        case MissionType::CollectSkulliesCombo:
            name = MissionSkulliesEvent::SKULLIES_COLLECTED_COMBO;
            break;
        case MissionType::ReachAdrenalineMultiplier:
            name = MissionEvent::REACHED_ADRENALINE_MULTIPLIER;
            break;
        case MissionType::HoldAdrenalineMultiplier:
            name = MissionTimeEvent::ADRENALINE_TIME;
            break;
        case MissionType::HitEskimo:
        case MissionType::SmashEskimo:
        case MissionType::KillNpcs:
        case MissionType::FieldKick:
            name = NpcKilledEvent::EVENT_ID;
            break;
        case MissionType::NearMiss:
            name = NearMissEvent::EVENT_ID;
            break;
        case MissionType::SprintDistance:
            name = MissionDistanceEvent::SPRINTING_DISTANCE;
            break;
        case MissionType::DestroyItem:
            name = ItemDestroyedEvent::EVENT_ID;
            break;
        case MissionType::TravelDistanceVehicle:
            name = MissionDistanceEvent::VEHICLE_DISTANCE;
            break;
        case MissionType::UseWarp:
            name = MissionEvent::WARP_USED;
            break;
        case MissionType::TravelDistanceWarp:
            name = MissionDistanceEvent::WARP_DISTANCE;
            break;
        case MissionType::UseShield:
            name = MissionEvent::SHIELD_USED;
            break;
        case MissionType::UseSafetySpring:
            name = MissionEvent::SAFETY_SPRING_USED;
            break;
        case MissionType::SurviveTime:
            name = MissionTimeEvent::ALIVE_TIME;
            break;
        case MissionType::UseResurrect:
            name = MissionEvent::RESURRECT_USED;
            break;
        case MissionType::GetLuckyBreak:
            name = MissionEvent::GOT_LUCKY_BREAK;
            break;
        case MissionType::RailGrindDistance:
            name = MissionDistanceEvent::GRIND_DISTANCE;
            break;
        case MissionType::ReaperCloseDistance:
            name = MissionDistanceEvent::REAPER_CLOSE_DISTANCE;
            break;
        case MissionType::LeaveEskimoBehind:
            name = NpcBehidEvent::EVENT_ID;
            break;
        case MissionType::ScorePoints:
            name = MissionPointsEvent::SCORE_POINTS;
            break;
    }
    AddListener(name, {this, &MissionInGame::OnGameEvent});
}

void MissionInGame::ShowProgressIfRequirementsMet(const Referable* /*sender*/, const GameEvent& /*event*/) {
    if (requirementsMetProgressShown || !ValidateCommonRequirements()) {
        return;
    }
    requirementsMetProgressShown = true;
    if (Receiver() != nullptr) {
        Receiver()->MissionProgress(*this, true);
    }
}

void MissionInGame::AddTimeOrDistance(int total, int partial) {
    IncreaseProgress(singleEvent ? total : partial);
}

void MissionInGame::OnGameEvent(const Referable* /*sender*/, const GameEvent& event) {
    if (!ValidateCommonRequirements()) {
        if (missionType == MissionType::HoldAdrenalineMultiplier) {
            ResetProgress();
        }
        return;
    }
    if (const auto* time = event.As<MissionTimeEvent>()) {
        AddTimeOrDistance(time->total, time->partial);
        return;
    }
    if (const auto* vehicle = event.As<MissionVehicleDistanceEvent>()) {
        if (usingVehicleId.empty() || NamesValue(usingVehicleId, vehicle->vehicleType)) {
            AddTimeOrDistance(vehicle->total, vehicle->partial);
        }
        return;
    }
    if (const auto* distance = event.As<MissionDistanceEvent>()) {
        AddTimeOrDistance(distance->total, distance->partial);
        return;
    }
    if (const auto* counted = event.As<MissionEvent>()) {
        IncreaseProgress(counted->amount);
        return;
    }
    if (const auto* skullies = event.As<MissionSkulliesEvent>()) {
        if (GetPlayer() == nullptr) {
            return;
        }
        if (missionType == MissionType::CollectSkulliesTreasureCave &&
            !(TrackManager::IsAvailable() && TrackManager::Instance()->InsidePortal())) {
            return;
        }
        if (missionType == MissionType::CollectSkulliesOnAir && skullies->skulliesLocation != PickupLocationType::Air) {
            return;
        }
        IncreaseProgress(skullies->amount);
        return;
    }
    if (const auto* points = event.As<MissionPointsEvent>()) {
        IncreaseProgress(points->points);
        return;
    }
    if (const auto* item = event.As<TrackItemEvent>()) {
        if (ValidateItemParameters(item->item, item->itemTag)) {
            IncreaseProgress(1);
        }
        return;
    }
    if (const auto* kill = event.As<NpcKilledEvent>()) {
        const int weight = EskimoWeight(kill->npcType);
        switch (missionType) {
            case MissionType::HitEskimo:
            case MissionType::SmashEskimo: {
                const auto wanted = missionType == MissionType::HitEskimo ? NpcKilledEvent::KillType::Hit
                                                                          : NpcKilledEvent::KillType::Smash;
                if (kill->killType == wanted && weight > 0) {
                    IncreaseProgress(weight);
                }
                return;
            }
            case MissionType::KillNpcs:
                if (npcType.empty() || NamesValue(npcType, kill->npcType)) {
                    IncreaseProgress(kill->npcType == NpcType::EskimoDouble ? 2 : 1);
                }
                return;
            case MissionType::FieldKick:
                if (kill->killType == NpcKilledEvent::KillType::Hit) {
                    IncreaseProgress(kill->npcType == NpcType::EskimoDouble ? 2 : 1);
                }
                return;
            default:
                return;
        }
    }
    if (const auto* behind = event.As<NpcBehidEvent>()) {
        if (EskimoWeight(behind->npcType) > 0) {
            IncreaseProgress(1);
        }
        return;
    }
    if (const auto* equipped = event.As<VehicleEquippedEvent>()) {
        if ((usingVehicleId.empty() || NamesValue(usingVehicleId, equipped->vehicleType)) &&
            (previousVehicleId.empty() || NamesValue(previousVehicleId, equipped->vehicleTypePrevious))) {
            IncreaseProgress(1);
        }
        return;
    }
    if (event.As<WeatherEvent>() != nullptr) {
        IncreaseProgress(1);
    }
}

int MissionInGame::DistanceRealTime(float total, float partial) const {
    if (!ValidateCommonRequirements()) {
        return progress;
    }
    if (singleEvent) {
        return static_cast<int>(total);
    }
    return static_cast<int>(static_cast<float>(progress) + partial);
}

int MissionInGame::OnGetProgressRealTime() {
    PlayerAvatar* player = GetPlayer();
    const AvatarFlags* flags = player != nullptr ? CharHelper::GetAvatarFlags() : nullptr;
    if (flags == nullptr) {
        return progress;
    }
    switch (missionType) {
        case MissionType::AirTime:
            return ValidateCommonRequirements() ? static_cast<int>(flags->airTime) : progress;
        case MissionType::NoAccidentsDistance:
            return DistanceRealTime(flags->travelledDistanceSinceLastAccident,
                                    flags->travelledDistanceSinceLastAccidentPartial);
        case MissionType::ReachDistance:
            return DistanceRealTime(flags->travelledDistance, flags->travelledDistancePartial);
        case MissionType::SprintDistance:
            return DistanceRealTime(flags->sprintingDistance, flags->sprintingDistancePartial);
        case MissionType::TravelDistanceVehicle:
            return DistanceRealTime(flags->vehicleDistance, flags->vehicleDistancePartial);
        case MissionType::RailGrindDistance:
            return DistanceRealTime(flags->grindDistance, flags->grindDistancePartial);
        case MissionType::ReaperCloseDistance:
            return DistanceRealTime(flags->reaperCloseDistance, flags->reaperCloseDistancePartial);
        case MissionType::ScorePoints:
            return ValidateCommonRequirements() ? flags->score : progress;
        default:
            return progress;
    }
}

bool MissionInGame::OnCanBeActivated(int atIteration, int atDifficulty) {
    if (missionType == MissionType::ReachAdrenalineMultiplier) {
        const int cap = std::min(PlayerAccount::GameData()->BonusCap, 5);
        if (GetPlayer() == nullptr || cap < GetParameterAmount(atIteration, atDifficulty)) {
            return false;
        }
    }
    if (const std::optional<int> level = ParseInt(minPlayerLevel); level && SavedLevel() < *level) {
        return false;
    }
    if (!gameDifficulty.empty()) {
        const DifficultyType unlocked =
            LevelUpManager::IsAvailable() ? LevelUpManager::Instance()->UnlockedLevel() : DifficultyType::Easy;
        for (const DifficultyType needed : {DifficultyType::Normal, DifficultyType::Hard, DifficultyType::Nightmare}) {
            if (NamesValue(gameDifficulty, needed) && unlocked < needed) {
                return false;
            }
        }
    }
    if (!location.empty()) {
        std::optional<LocationType> bought;
        for (const EnumName<LocationType>& entry : EnumNameTable(LocationType{})) {
            if (EqualIgnoringCase(entry.Name, location)) {
                bought = entry.Value;
            }
        }
        const int shopId = bought ? static_cast<int>(*bought) : -1;
        if (!ShopBase::Instance()->HasPurchasedItem(shopId)) {
            return false;
        }
    }
    return true;
}

std::string MissionInGame::ReplaceWildcardsInName(std::string name) const {
    name = Mission::ReplaceWildcardsInName(std::move(name));
    if (const std::optional<int> level = ParseInt(weatherLevel); level) {
        name = ReplaceAll(name, "{weatherLevel}", std::to_string(*level + 1));
    }
    return name;
}

}  // namespace vallundo
