#pragma once

#include "core/events/game_events.h"
#include "run/missions/mission.h"

namespace vallundo {

class Item;
class PlayerAvatar;

enum class MissionType {
    None,
    CollectItem,
    EquipVehicle,
    SurviveWeather,
    AirTime,
    NoAccidentsDistance,
    TrapTriggered,
    ReachDistance,
    ActionJump,
    ActionDoubleJump,
    ActionSlalom,
    ActionStomp,
    CollectSkullies,
    CollectSkulliesCombo,
    ReachAdrenalineMultiplier,
    HoldAdrenalineMultiplier,
    HitEskimo,
    SmashEskimo,
    NearMiss,
    SprintDistance,
    DestroyItem,
    TravelDistanceVehicle,
    UseWarp,
    TravelDistanceWarp,
    CollectSkulliesTreasureCave,
    KillNpcs,
    UseShield,
    UseSafetySpring,
    SurviveTime,
    UseResurrect,
    GetLuckyBreak,
    RailGrindDistance,
    ReaperCloseDistance,
    LeaveEskimoBehind,
    ScorePoints,
    CollectSkulliesOnAir,
    FieldKick
};
ENUM_NAMES(MissionType, {None, "None"}, {CollectItem, "CollectItem"}, {EquipVehicle, "EquipVehicle"},
           {SurviveWeather, "SurviveWeather"}, {AirTime, "AirTime"}, {NoAccidentsDistance, "NoAccidentsDistance"},
           {TrapTriggered, "TrapTriggered"}, {ReachDistance, "ReachDistance"}, {ActionJump, "ActionJump"},
           {ActionDoubleJump, "ActionDoubleJump"}, {ActionSlalom, "ActionSlalom"}, {ActionStomp, "ActionStomp"},
           {CollectSkullies, "CollectSkullies"}, {CollectSkulliesCombo, "CollectSkulliesCombo"},
           {ReachAdrenalineMultiplier, "ReachAdrenalineMultiplier"},
           {HoldAdrenalineMultiplier, "HoldAdrenalineMultiplier"}, {HitEskimo, "HitEskimo"},
           {SmashEskimo, "SmashEskimo"}, {NearMiss, "NearMiss"}, {SprintDistance, "SprintDistance"},
           {DestroyItem, "DestroyItem"}, {TravelDistanceVehicle, "TravelDistanceVehicle"}, {UseWarp, "UseWarp"},
           {TravelDistanceWarp, "TravelDistanceWarp"}, {CollectSkulliesTreasureCave, "CollectSkulliesTreasureCave"},
           {KillNpcs, "KillNpcs"}, {UseShield, "UseShield"}, {UseSafetySpring, "UseSafetySpring"},
           {SurviveTime, "SurviveTime"}, {UseResurrect, "UseResurrect"}, {GetLuckyBreak, "GetLuckyBreak"},
           {RailGrindDistance, "RailGrindDistance"}, {ReaperCloseDistance, "ReaperCloseDistance"},
           {LeaveEskimoBehind, "LeaveEskimoBehind"}, {ScorePoints, "ScorePoints"},
           {CollectSkulliesOnAir, "CollectSkulliesOnAir"}, {FieldKick, "FieldKick"});

/// A mission that counts what happens during a run. Its type picks the event; the optional texts narrow when progress
/// counts and when the mission is handed out. It listens only in the run's scene.
class MissionInGame : public Mission {
public:
    MissionType missionType = MissionType::None;
    std::string avatarState;           ///< An ActionCode name the player must be in.
    std::string gameDifficulty;        ///< A DifficultyType name the run must have; offered once unlocked.
    std::string usingVehicleId;        ///< A VehicleType name the player must ride.
    std::string weatherId;             ///< A weather that must run.
    std::string weatherLevel;          ///< Integer text: the least level of the running weather, counted from 0.
    std::string minPlayerLevel;        ///< Integer text.
    std::string location;              ///< A LocationType name; offered once bought.
    std::string itemId;                ///< The item events' item must have this id.
    std::string itemTag;               ///< The item events must carry this tag, exactly.
    std::string itemType;              ///< An ItemType name the item events' item must have.
    std::string previousVehicleId;     ///< For EquipVehicle: the vehicle ridden before.
    std::string npcType;               ///< For KillNpcs: an NpcType name.
    std::string adrenalineMultiplier;  ///< Integer text: the least adrenaline level.
    bool requirementsMetProgressShown = false;

    void Describe(Fields& fields) override;
    std::string ReplaceWildcardsInName(std::string name) const override;

    bool ValidateCommonRequirements() const;
    bool ValidateItemParameters(const Item* item, std::string_view eventTag) const;
    /// The player, inside the run's scene; null elsewhere.
    PlayerAvatar* GetPlayer() const;

    /// Live progress of a distance mission from the avatar's running total and its not yet reported part.
    int CalculateDistanceMissionProgressRealtime(float total, float partial) const;
    int CalculateVehicleDistanceMissionProgressRealtime(float total, float partial) const;

protected:
    void AddListeners() override;
    void OnResetProgress() override { requirementsMetProgressShown = false; }
    int OnGetProgressRealTime() override;
    bool OnCanBeActivated(int atIteration, int atDifficulty) override;
    bool OnValidateRequirements() override { return ValidateCommonRequirements(); }

private:
    // Each passes when its condition text is empty.
    bool ValidateAvatarState(const PlayerAvatar* player) const;
    bool ValidateSelectedDifficulty() const;
    bool ValidateEquippedVehicle(const PlayerAvatar* player) const;
    bool ValidateActiveWeather() const;
    bool ValidateActiveWeatherLevel() const;
    bool ValidatePlayerLevel() const;
    bool ValidateSelectedLocation() const;
    bool ValidateAdrenalineMultiplier(const PlayerAvatar* player) const;
    /// Whether the save game's adrenaline cap reaches the amount this mission asks at that iteration and difficulty.
    bool ValidateMaxAdrenaline(int atIteration, int atDifficulty) const;
    bool ValidateUnlockedDifficulty() const;
    bool ValidateUnlockedLocation() const;

    void ShowProgressIfRequirementsMet(const Referable* sender, const GameEvent& event);
    void IncreaseTimeOrDistance(int total, int partial);

    void OnItemCollectedEvent(const Referable* sender, const GameEvent& event);
    void OnVehicleEquippedEvent(const Referable* sender, const GameEvent& event);
    void OnSurvivedWeatherEvent(const Referable* sender, const GameEvent& event);
    void OnMissionTimeEvent(const Referable* sender, const GameEvent& event);
    void OnMissionDistanceEvent(const Referable* sender, const GameEvent& event);
    void OnMissionEvent(const Referable* sender, const GameEvent& event);
    void OnSkulliesCollectedEvent(const Referable* sender, const GameEvent& event);
    void OnSkulliesCollectedOnAirEvent(const Referable* sender, const GameEvent& event);
    void OnSkulliesCollectedTreasureCaveEvent(const Referable* sender, const GameEvent& event);
    void OnAdrenalineTimeEvent(const Referable* sender, const GameEvent& event);
    void OnEskimoKilledHitEvent(const Referable* sender, const GameEvent& event);
    void OnEskimoKilledSmashEvent(const Referable* sender, const GameEvent& event);
    void OnNearMissEvent(const Referable* sender, const GameEvent& event);
    void OnItemDestroyedEvent(const Referable* sender, const GameEvent& event);
    void OnTravelDistanceVehicleEvent(const Referable* sender, const GameEvent& event);
    void OnNpcKilledEvent(const Referable* sender, const GameEvent& event);
    void OnNpcBehindEskimoEvent(const Referable* sender, const GameEvent& event);
    void OnMissionPointsEvent(const Referable* sender, const GameEvent& event);
    void OnFieldKickEvent(const Referable* sender, const GameEvent& event);

    using EventHandler = void (MissionInGame::*)(const Referable*, const GameEvent&);
    struct CountedEvent {
        std::string_view name;
        EventHandler handler = nullptr;
    };
    /// The one event the mission type counts, and its handler; none for None.
    CountedEvent GetCountedEvent() const;
    void CountTrackItem(const GameEvent& event);
    void CountSkullies(const GameEvent& event);
    void CountEskimoKill(const GameEvent& event, NpcKilledEvent::KillType wanted);
};

}  // namespace vallundo
