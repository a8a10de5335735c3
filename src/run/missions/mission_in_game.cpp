/*
 * Turns the events of a run into progress for one mission. AddListeners asks GetCountedEvent which
 * event and handler belong to the mission type and subscribes to that pair inside the run's scene.
 * The handler converts the event to the class it expects, tests the optional condition texts
 * against the game's state at that moment, applies its own filters and passes an amount to
 * IncreaseProgress. Between events, OnGetProgressRealTime works out a current figure from the
 * avatar's flags without storing it. OnCanBeActivated is a separate gate that asks what the player
 * has reached, unlocked or bought.
 */
#include "run/missions/mission_in_game.h"

#include <cmath>

#include "avatar/action_code.h"
#include "avatar/avatar_flags.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_adrenaline.h"
#include "avatar/vehicles/vehicle.h"
#include "character/char_helper.h"
#include "core/events/game_events.h"
#include "core/save/player_account.h"
#include "core/text/string_util.h"
#include "engine/base/text.h"
#include "engine/scene/fields.h"
#include "items/item.h"
#include "items/weather/weather.h"
#include "items/weather/weather_manager.h"
#include "run/difficulty_parameters.h"
#include "run/progression/level_up_manager.h"
#include "shop/shop.h"
#include "track/generators/default_track_generator.h"
#include "track/track_manager.h"

namespace vallundo {

namespace {

/// Whether the mission's text names the value, in any case.
template <NamedEnum E>
bool ValidateStringParameter(std::string_view text, E value) {
    // Empty text gets no special treatment here, so a caller with an optional condition has to
    // test for it before calling.
    return StringUtil::EnumEquals(value, text, true);
}

/// What killing or passing an NPC counts for eskimo missions: penguins and nothing count nothing.
int EskimoWeight(NpcType npc) {
    switch (npc) {
        case NpcType::Eskimo:
        case NpcType::EskimoCarrier:
        case NpcType::EskimoBombs:
            return 1;
        case NpcType::EskimoDouble:
            return 2;
        // An NPC type added later weighs nothing for eskimo missions until it is listed above,
        // while KillWeight counts it as one straight away.
        default:
            return 0;
    }
}

/// What a kill counts for missions that take any NPC: a double eskimo is two.
int KillWeight(NpcType npc) {
    return npc == NpcType::EskimoDouble ? 2 : 1;
}

// Null means either that there is no weather manager or that the manager has no active weather;
// the checks below treat both as a failed condition.
const Weather* ActiveWeather() {
    return WeatherManager::IsAvailable() ? WeatherManager::Instance()->ActiveWeather() : nullptr;
}

// The game data is dereferenced without a test, so the player's account must be loaded before a
// level condition is checked.
int SavedLevel() {
    return PlayerAccount::GameData()->Level();
}

}  // namespace

// The condition texts are described after the base mission's own fields.
// requirementsMetProgressShown is left out because it is state of the current attempt, cleared by
// OnResetProgress.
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

// The state itself comes from CharHelper; the player argument serves to fail the condition when
// there is no avatar to have a state.
bool MissionInGame::ValidateAvatarState(const PlayerAvatar* player) const {
    return avatarState.empty() ||
           (player != nullptr && ValidateStringParameter(avatarState, CharHelper::GetAvatarState()));
}

bool MissionInGame::ValidateSelectedDifficulty() const {
    if (gameDifficulty.empty()) {
        return true;
    }
    // Without difficulty parameters the run counts as Easy, so a mission asking for "easy" still
    // passes and one asking for "hard" fails.
    const DifficultyType current = DifficultyParameters::IsAvailable()
                                       ? DifficultyParameters::Instance()->CurrentDifficulty()
                                       : DifficultyType::Easy;
    return ValidateStringParameter(gameDifficulty, current);
}

bool MissionInGame::ValidateEquippedVehicle(const PlayerAvatar* player) const {
    if (usingVehicleId.empty()) {
        return true;
    }
    if (player == nullptr) {
        return false;
    }
    // The vehicle in use is tried first, then the inactive one, so a mission's vehicle still
    // satisfies the condition while the player has it but is on another. Handlers that need the
    // vehicle in use compare the event's vehicle type as well.
    if (ValidateStringParameter(usingVehicleId, player->ActiveVehicleType())) {
        return true;
    }
    const Vehicle* inactive = player->InactiveVehicle();
    return inactive != nullptr && ValidateStringParameter(usingVehicleId, inactive->vehicleType);
}

bool MissionInGame::ValidateActiveWeather() const {
    if (weatherId.empty()) {
        return true;
    }
    // The names are compared only once a weather is known to be active; a mission that names a
    // weather fails when none is.
    return ActiveWeather() != nullptr && ValidateStringParameter(weatherId, ActiveWeather()->weatherType);
}

bool MissionInGame::ValidateActiveWeatherLevel() const {
    // Text that does not parse as an integer lifts the condition, just as empty text does. With
    // "2", an active weather of level 2 or 3 passes, level 1 fails, and so does having no weather.
    // This is independent of weatherId, so a level can be asked of whatever weather is active.
    const std::optional<int> level = ParseInt(weatherLevel);
    if (!level) {
        return true;
    }
    return ActiveWeather() != nullptr && ActiveWeather()->Level() >= *level;
}

// Reads the saved level and needs no avatar, which lets OnCanBeActivated use the same check
// outside a run.
bool MissionInGame::ValidatePlayerLevel() const {
    const std::optional<int> level = ParseInt(minPlayerLevel);
    return !level || SavedLevel() >= *level;
}

bool MissionInGame::ValidateSelectedLocation() const {
    if (location.empty()) {
        return true;
    }
    // The location compared is the one the track generator has active now. Whether the player owns
    // that location is a separate question, answered by ValidateUnlockedLocation.
    DefaultTrackGenerator* generator = DefaultTrackGenerator::Instance();
    return generator != nullptr && ValidateStringParameter(location, generator->ActiveLocation());
}

bool MissionInGame::ValidateAdrenalineMultiplier(const PlayerAvatar* player) const {
    const std::optional<int> level = ParseInt(adrenalineMultiplier);
    if (!level) {
        return true;
    }
    // Both the player and its adrenaline part can be null, and either one fails a mission that
    // asks for a level.
    return player != nullptr && player->Adrenaline() != nullptr && player->Adrenaline()->GetLevel() >= *level;
}

// The player is fetched once and shared by the checks that need it. A null player fails only the
// conditions that depend on one: a mission with no condition texts passes even without an avatar,
// so code that needs the player must test for it itself, as CountSkullies does.
bool MissionInGame::ValidateCommonRequirements() const {
    const PlayerAvatar* player = GetPlayer();
    return ValidateAvatarState(player) && ValidateSelectedDifficulty() && ValidateEquippedVehicle(player) &&
           ValidateActiveWeather() && ValidateActiveWeatherLevel() && ValidatePlayerLevel() &&
           ValidateSelectedLocation() && ValidateAdrenalineMultiplier(player);
}

// The tag is compared with the one carried by the event, not with the item, and case matters:
// "Coin" does not match "coin". A null item is acceptable as long as the mission sets neither an
// id nor a type.
bool MissionInGame::ValidateItemParameters(const Item* item, std::string_view eventTag) const {
    if (!itemTag.empty() && itemTag != eventTag) {
        return false;
    }
    if (!itemId.empty() && (item == nullptr || item->itemId != itemId)) {
        return false;
    }
    if (!itemType.empty() && (item == nullptr || !ValidateStringParameter(itemType, item->itemType))) {
        return false;
    }
    return true;
}

void MissionInGame::AddListeners() {
    if (!InsideInGame()) {
        return;
    }
    // Weather and vehicle can change in the middle of a run and make the requirements come true,
    // so their events trigger a look at whether to show the mission. This subscription is separate
    // from the counting one, and an EquipVehicle mission with a vehicle set has both on the same
    // event.
    if (!weatherId.empty()) {
        AddListener(WeatherEvent::STARTED_WEATHER, {this, &MissionInGame::ShowProgressIfRequirementsMet});
    }
    if (!usingVehicleId.empty()) {
        AddListener(VehicleEquippedEvent::EVENT_ID, {this, &MissionInGame::ShowProgressIfRequirementsMet});
    }
    const CountedEvent counted = GetCountedEvent();
    // A null handler marks a type with nothing to count, such as None.
    if (counted.handler != nullptr) {
        AddListener(counted.name, {this, counted.handler});
    }
}

// Name and handler must agree: a handler converts the event to one class and counts nothing if
// that conversion gives null. Several types share an event and differ in the handler alone, as
// with the skullies and NPC kill events, so the filtering by type happens there. A new mission
// type needs a case here to make any progress.
MissionInGame::CountedEvent MissionInGame::GetCountedEvent() const {
    switch (missionType) {
        case MissionType::None:
            return {};
        case MissionType::CollectItem:
            return {ItemCollectedEvent::EVENT_ID, &MissionInGame::OnItemCollectedEvent};
        case MissionType::EquipVehicle:
            return {VehicleEquippedEvent::EVENT_ID, &MissionInGame::OnVehicleEquippedEvent};
        case MissionType::SurviveWeather:
            return {WeatherEvent::SURVIVED_WEATHER, &MissionInGame::OnSurvivedWeatherEvent};
        case MissionType::AirTime:
            return {MissionTimeEvent::AIR_TIME, &MissionInGame::OnMissionTimeEvent};
        case MissionType::NoAccidentsDistance:
            return {MissionDistanceEvent::NO_ACCIDENTS_DISTANCE, &MissionInGame::OnMissionDistanceEvent};
        case MissionType::TrapTriggered:
            return {MissionEvent::TRAP_TRIGGERED, &MissionInGame::OnMissionEvent};
        case MissionType::ReachDistance:
            return {MissionDistanceEvent::REACHED_DISTANCE, &MissionInGame::OnMissionDistanceEvent};
        case MissionType::ActionJump:
            return {MissionEvent::ACTION_JUMP, &MissionInGame::OnMissionEvent};
        case MissionType::ActionDoubleJump:
            return {MissionEvent::ACTION_DOUBLEJUMP, &MissionInGame::OnMissionEvent};
        case MissionType::ActionSlalom:
            return {MissionEvent::ACTION_SLALOM, &MissionInGame::OnMissionEvent};
        case MissionType::ActionStomp:
            return {MissionEvent::ACTION_STOMP, &MissionInGame::OnMissionEvent};
        case MissionType::CollectSkullies:
            return {MissionSkulliesEvent::SKULLIES_COLLECTED, &MissionInGame::OnSkulliesCollectedEvent};
        case MissionType::CollectSkulliesCombo:
            return {MissionSkulliesEvent::SKULLIES_COLLECTED_COMBO, &MissionInGame::OnSkulliesCollectedEvent};
        case MissionType::ReachAdrenalineMultiplier:
            return {MissionEvent::REACHED_ADRENALINE_MULTIPLIER, &MissionInGame::OnMissionEvent};
        case MissionType::HoldAdrenalineMultiplier:
            return {MissionTimeEvent::ADRENALINE_TIME, &MissionInGame::OnAdrenalineTimeEvent};
        case MissionType::HitEskimo:
            return {NpcKilledEvent::EVENT_ID, &MissionInGame::OnEskimoKilledHitEvent};
        case MissionType::SmashEskimo:
            return {NpcKilledEvent::EVENT_ID, &MissionInGame::OnEskimoKilledSmashEvent};
        case MissionType::NearMiss:
            return {NearMissEvent::EVENT_ID, &MissionInGame::OnNearMissEvent};
        case MissionType::SprintDistance:
            return {MissionDistanceEvent::SPRINTING_DISTANCE, &MissionInGame::OnMissionDistanceEvent};
        case MissionType::DestroyItem:
            return {ItemDestroyedEvent::EVENT_ID, &MissionInGame::OnItemDestroyedEvent};
        case MissionType::TravelDistanceVehicle:
            // Listed among the distance events, but its handler expects a
            // MissionVehicleDistanceEvent, which also tells which vehicle covered the distance.
            return {MissionDistanceEvent::VEHICLE_DISTANCE, &MissionInGame::OnTravelDistanceVehicleEvent};
        case MissionType::UseWarp:
            return {MissionEvent::WARP_USED, &MissionInGame::OnMissionEvent};
        case MissionType::TravelDistanceWarp:
            return {MissionDistanceEvent::WARP_DISTANCE, &MissionInGame::OnMissionDistanceEvent};
        case MissionType::CollectSkulliesTreasureCave:
            return {MissionSkulliesEvent::SKULLIES_COLLECTED, &MissionInGame::OnSkulliesCollectedTreasureCaveEvent};
        case MissionType::KillNpcs:
            return {NpcKilledEvent::EVENT_ID, &MissionInGame::OnNpcKilledEvent};
        case MissionType::UseShield:
            return {MissionEvent::SHIELD_USED, &MissionInGame::OnMissionEvent};
        case MissionType::UseSafetySpring:
            return {MissionEvent::SAFETY_SPRING_USED, &MissionInGame::OnMissionEvent};
        case MissionType::SurviveTime:
            return {MissionTimeEvent::ALIVE_TIME, &MissionInGame::OnMissionTimeEvent};
        case MissionType::UseResurrect:
            return {MissionEvent::RESURRECT_USED, &MissionInGame::OnMissionEvent};
        case MissionType::GetLuckyBreak:
            return {MissionEvent::GOT_LUCKY_BREAK, &MissionInGame::OnMissionEvent};
        case MissionType::RailGrindDistance:
            return {MissionDistanceEvent::GRIND_DISTANCE, &MissionInGame::OnMissionDistanceEvent};
        case MissionType::ReaperCloseDistance:
            return {MissionDistanceEvent::REAPER_CLOSE_DISTANCE, &MissionInGame::OnMissionDistanceEvent};
        case MissionType::LeaveEskimoBehind:
            return {NpcBehidEvent::EVENT_ID, &MissionInGame::OnNpcBehindEskimoEvent};
        case MissionType::ScorePoints:
            return {MissionPointsEvent::SCORE_POINTS, &MissionInGame::OnMissionPointsEvent};
        case MissionType::CollectSkulliesOnAir:
            return {MissionSkulliesEvent::SKULLIES_COLLECTED, &MissionInGame::OnSkulliesCollectedOnAirEvent};
        case MissionType::FieldKick:
            return {NpcKilledEvent::EVENT_ID, &MissionInGame::OnFieldKickEvent};
    }
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point out a new type. This return covers a value outside the enumeration.
    return {};
}

void MissionInGame::ShowProgressIfRequirementsMet(const Referable* /*sender*/, const GameEvent& /*event*/) {
    if (requirementsMetProgressShown || !ValidateCommonRequirements()) {
        return;
    }
    // Set before the receiver is called, so a call that leads back here returns at once. The
    // mission is then announced once until OnResetProgress clears the flag.
    requirementsMetProgressShown = true;
    if (Receiver() != nullptr) {
        Receiver()->MissionProgress(*this, true);
    }
}

// Time and distance events carry both a running total and the part since the last report. With a
// total of 300 and a part of 50, a single-event mission passes on 300, while one that adds up over
// reports passes on 50; passing the total there would count earlier stretches again.
void MissionInGame::IncreaseTimeOrDistance(int total, int partial) {
    IncreaseProgress(singleEvent ? total : partial);
}

// Collected, near-missed and destroyed items share this path, so their events must convert to
// TrackItemEvent. Each matching event counts one, whatever the item.
void MissionInGame::CountTrackItem(const GameEvent& event) {
    const auto* item = event.As<TrackItemEvent>();
    if (item != nullptr && ValidateCommonRequirements() && ValidateItemParameters(item->item, item->itemTag)) {
        IncreaseProgress(1);
    }
}

void MissionInGame::OnItemCollectedEvent(const Referable* /*sender*/, const GameEvent& event) {
    CountTrackItem(event);
}

void MissionInGame::OnNearMissEvent(const Referable* /*sender*/, const GameEvent& event) {
    CountTrackItem(event);
}

void MissionInGame::OnItemDestroyedEvent(const Referable* /*sender*/, const GameEvent& event) {
    CountTrackItem(event);
}

void MissionInGame::OnVehicleEquippedEvent(const Referable* /*sender*/, const GameEvent& event) {
    const auto* equipped = event.As<VehicleEquippedEvent>();
    if (equipped == nullptr || !ValidateCommonRequirements()) {
        return;
    }
    // The common requirements also accept the wanted vehicle as the inactive one, so the event's
    // new vehicle is compared again here: switching away from it must not count. A previous
    // vehicle, if set, must match too, which allows missions about changing from one given vehicle
    // to another.
    if ((usingVehicleId.empty() || ValidateStringParameter(usingVehicleId, equipped->vehicleType)) &&
        (previousVehicleId.empty() || ValidateStringParameter(previousVehicleId, equipped->vehicleTypePrevious))) {
        IncreaseProgress(1);
    }
}

void MissionInGame::OnSurvivedWeatherEvent(const Referable* /*sender*/, const GameEvent& /*event*/) {
    // The event's contents are not read. A mission with a weather or level condition therefore
    // counts only if the manager still reports that weather as active when the event arrives.
    if (ValidateCommonRequirements()) {
        IncreaseProgress(1);
    }
}

void MissionInGame::OnMissionTimeEvent(const Referable* /*sender*/, const GameEvent& event) {
    const auto* time = event.As<MissionTimeEvent>();
    if (time != nullptr && ValidateCommonRequirements()) {
        IncreaseTimeOrDistance(time->total, time->partial);
    }
}

void MissionInGame::OnAdrenalineTimeEvent(const Referable* sender, const GameEvent& event) {
    // Holding must be unbroken: a report that arrives while any requirement fails wipes the
    // progress instead of just being skipped, as other time missions do.
    if (!ValidateCommonRequirements()) {
        ResetProgress();
        return;
    }
    OnMissionTimeEvent(sender, event);
}

void MissionInGame::OnMissionDistanceEvent(const Referable* /*sender*/, const GameEvent& event) {
    const auto* distance = event.As<MissionDistanceEvent>();
    if (distance != nullptr && ValidateCommonRequirements()) {
        IncreaseTimeOrDistance(distance->total, distance->partial);
    }
}

void MissionInGame::OnTravelDistanceVehicleEvent(const Referable* /*sender*/, const GameEvent& event) {
    const auto* vehicle = event.As<MissionVehicleDistanceEvent>();
    if (vehicle == nullptr || !ValidateCommonRequirements()) {
        return;
    }
    // Ties the distance to the vehicle that covered it, since the common requirements alone would
    // also pass while the wanted vehicle is inactive.
    if (usingVehicleId.empty() || ValidateStringParameter(usingVehicleId, vehicle->vehicleType)) {
        IncreaseTimeOrDistance(vehicle->total, vehicle->partial);
    }
}

void MissionInGame::OnMissionEvent(const Referable* /*sender*/, const GameEvent& event) {
    const auto* counted = event.As<MissionEvent>();
    if (counted != nullptr && ValidateCommonRequirements()) {
        // The sender decides the amount, so one event may advance the mission by more than one.
        IncreaseProgress(counted->amount);
    }
}

void MissionInGame::OnMissionPointsEvent(const Referable* /*sender*/, const GameEvent& event) {
    const auto* points = event.As<MissionPointsEvent>();
    if (points != nullptr && ValidateCommonRequirements()) {
        IncreaseProgress(points->points);
    }
}

void MissionInGame::CountSkullies(const GameEvent& event) {
    const auto* skullies = event.As<MissionSkulliesEvent>();
    // The common requirements can pass without a player, so its presence is tested here on behalf
    // of all three skullies handlers.
    if (skullies != nullptr && GetPlayer() != nullptr) {
        IncreaseProgress(skullies->amount);
    }
}

void MissionInGame::OnSkulliesCollectedEvent(const Referable* /*sender*/, const GameEvent& event) {
    if (ValidateCommonRequirements()) {
        CountSkullies(event);
    }
}

void MissionInGame::OnSkulliesCollectedOnAirEvent(const Referable* /*sender*/, const GameEvent& event) {
    const auto* skullies = event.As<MissionSkulliesEvent>();
    // Where the skullies were picked up comes from the event, not from the avatar's state, so a
    // player who has landed since is still credited. The cheap tests run before the common
    // requirements.
    if (skullies != nullptr && skullies->skulliesLocation == PickupLocationType::Air && ValidateCommonRequirements()) {
        CountSkullies(event);
    }
}

void MissionInGame::OnSkulliesCollectedTreasureCaveEvent(const Referable* /*sender*/, const GameEvent& event) {
    // Being in the cave is judged by the track manager when the event arrives, as the handler does
    // not read a location from the event.
    const bool insideCave = TrackManager::IsAvailable() && TrackManager::Instance()->InsidePortal();
    if (insideCave && ValidateCommonRequirements()) {
        CountSkullies(event);
    }
}

// Hit and smash missions listen to the same kill event, and the wanted kill type keeps them apart.
// Smashing a double eskimo adds 2 to a smash mission and nothing to a hit mission; an NPC of
// weight 0 leaves the progress untouched.
void MissionInGame::CountEskimoKill(const GameEvent& event, NpcKilledEvent::KillType wanted) {
    const auto* kill = event.As<NpcKilledEvent>();
    if (kill == nullptr || kill->killType != wanted || !ValidateCommonRequirements()) {
        return;
    }
    if (const int weight = EskimoWeight(kill->npcType); weight > 0) {
        IncreaseProgress(weight);
    }
}

void MissionInGame::OnEskimoKilledHitEvent(const Referable* /*sender*/, const GameEvent& event) {
    CountEskimoKill(event, NpcKilledEvent::KillType::Hit);
}

void MissionInGame::OnEskimoKilledSmashEvent(const Referable* /*sender*/, const GameEvent& event) {
    CountEskimoKill(event, NpcKilledEvent::KillType::Smash);
}

void MissionInGame::OnNpcKilledEvent(const Referable* /*sender*/, const GameEvent& event) {
    const auto* kill = event.As<NpcKilledEvent>();
    if (kill == nullptr || !ValidateCommonRequirements()) {
        return;
    }
    // The kill type does not matter here. With no NPC type set every kill counts, and a double
    // eskimo adds 2 either way.
    if (npcType.empty() || ValidateStringParameter(npcType, kill->npcType)) {
        IncreaseProgress(KillWeight(kill->npcType));
    }
}

void MissionInGame::OnFieldKickEvent(const Referable* /*sender*/, const GameEvent& event) {
    const auto* kill = event.As<NpcKilledEvent>();
    // Takes hits on any NPC, not just eskimos, and does not look at the mission's npcType.
    if (kill != nullptr && kill->killType == NpcKilledEvent::KillType::Hit && ValidateCommonRequirements()) {
        IncreaseProgress(KillWeight(kill->npcType));
    }
}

void MissionInGame::OnNpcBehindEskimoEvent(const Referable* /*sender*/, const GameEvent& event) {
    const auto* behind = event.As<NpcBehidEvent>();
    // The weight serves only to tell eskimos from other NPCs: leaving a double eskimo behind
    // counts one, though killing it counts two.
    if (behind != nullptr && EskimoWeight(behind->npcType) > 0 && ValidateCommonRequirements()) {
        IncreaseProgress(1);
    }
}

// Mirrors IncreaseTimeOrDistance for display and leaves the stored progress alone. While the
// requirements fail, the figure stays at what has been counted.
int MissionInGame::CalculateDistanceMissionProgressRealtime(float total, float partial) const {
    if (!ValidateCommonRequirements()) {
        return progress;
    }
    if (singleEvent) {
        return static_cast<int>(total);
    }
    // The fraction is cut off after the sum: progress 40 with an unreported part of 12.7 shows 52.
    // The part must be what has not been reported yet, or it would show twice.
    return static_cast<int>(static_cast<float>(progress) + partial);
}

int MissionInGame::CalculateVehicleDistanceMissionProgressRealtime(float total, float partial) const {
    // The ridden vehicle is one of the common requirements, so it reads like any other distance.
    return CalculateDistanceMissionProgressRealtime(total, partial);
}

int MissionInGame::OnGetProgressRealTime() {
    PlayerAvatar* player = GetPlayer();
    const AvatarFlags* flags = player != nullptr ? CharHelper::GetAvatarFlags() : nullptr;
    // Without an avatar there are no running figures to read, so the counted progress stands. The
    // same holds for types that have no case below, which move only when their event arrives.
    if (flags == nullptr) {
        return progress;
    }
    switch (missionType) {
        case MissionType::AirTime:
            return ValidateCommonRequirements() ? static_cast<int>(flags->airTime) : progress;
        case MissionType::NoAccidentsDistance:
            return CalculateDistanceMissionProgressRealtime(flags->travelledDistanceSinceLastAccident,
                                                            flags->travelledDistanceSinceLastAccidentPartial);
        case MissionType::ReachDistance:
            return CalculateDistanceMissionProgressRealtime(flags->travelledDistance, flags->travelledDistancePartial);
        case MissionType::SprintDistance:
            return CalculateDistanceMissionProgressRealtime(flags->sprintingDistance, flags->sprintingDistancePartial);
        case MissionType::TravelDistanceVehicle:
            return CalculateVehicleDistanceMissionProgressRealtime(flags->vehicleDistance,
                                                                   flags->vehicleDistancePartial);
        case MissionType::RailGrindDistance:
            return CalculateDistanceMissionProgressRealtime(flags->grindDistance, flags->grindDistancePartial);
        case MissionType::ReaperCloseDistance:
            return CalculateDistanceMissionProgressRealtime(flags->reaperCloseDistance,
                                                            flags->reaperCloseDistancePartial);
        case MissionType::ScorePoints:
            return ValidateCommonRequirements() ? flags->score : progress;
        default:
            return progress;
    }
}

bool MissionInGame::ValidateMaxAdrenaline(int atIteration, int atDifficulty) const {
    // The saved cap is itself limited to 5. A BonusCap of 7 gives 5, so a mission asking for 6 is
    // refused; a BonusCap of 3 refuses one asking for 4.
    const int cap = std::min(PlayerAccount::GameData()->BonusCap, 5);
    return cap >= GetParameterAmount(atIteration, atDifficulty);
}

bool MissionInGame::ValidateUnlockedDifficulty() const {
    if (gameDifficulty.empty()) {
        return true;
    }
    const DifficultyType unlocked =
        LevelUpManager::IsAvailable() ? LevelUpManager::Instance()->UnlockedLevel() : DifficultyType::Easy;
    // Relies on DifficultyType being declared in ascending order. With "Hard" and Normal unlocked,
    // the Normal step does not match the text, the Hard step does, and Normal being lower than
    // Hard refuses the mission. Text that names none of the three, such as "Easy", passes.
    for (const DifficultyType needed : {DifficultyType::Normal, DifficultyType::Hard, DifficultyType::Nightmare}) {
        if (ValidateStringParameter(gameDifficulty, needed) && unlocked < needed) {
            return false;
        }
    }
    return true;
}

bool MissionInGame::ValidateUnlockedLocation() const {
    if (location.empty()) {
        return true;
    }
    // The name is checked first because the conversion takes a fallback value, which could
    // otherwise pass for a real location. An unknown name becomes -1 and the shop decides on that.
    const bool named = StringUtil::EnumContainsString<LocationType>(location, true);
    const int shopId =
        named ? static_cast<int>(StringUtil::GetEnumValueFromString(location, LocationType{}, true)) : -1;
    return ShopBase::Instance()->HasPurchasedItem(shopId);
}

bool MissionInGame::OnCanBeActivated(int atIteration, int atDifficulty) {
    // This type is also refused outside the run's scene, where GetPlayer gives null, and when the
    // amount asked lies beyond the player's cap.
    if (missionType == MissionType::ReachAdrenalineMultiplier &&
        (GetPlayer() == nullptr || !ValidateMaxAdrenaline(atIteration, atDifficulty))) {
        return false;
    }
    // These ask what the player has reached, not what the current run looks like: a mission for an
    // unlocked difficulty can be handed out during a run on another one, and counts once a run
    // matches.
    return ValidatePlayerLevel() && ValidateUnlockedDifficulty() && ValidateUnlockedLocation();
}

std::string MissionInGame::ReplaceWildcardsInName(std::string name) const {
    name = Mission::ReplaceWildcardsInName(std::move(name));
    if (const std::optional<int> level = ParseInt(weatherLevel); level) {
        // Levels are stored counting from 0 but shown counting from 1, so "2" appears as 3 in the
        // name. If the text is not an integer, the placeholder is left as it is.
        name = ReplaceAll(name, "{weatherLevel}", std::to_string(*level + 1));
    }
    return name;
}

}  // namespace vallundo
