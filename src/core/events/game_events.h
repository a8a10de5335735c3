/*
 * Payload types for the event channel, each derived from GameEvent and holding its data in public
 * fields. The string constants are the routing keys: a sender builds an event under one of them,
 * and the dispatcher hands it to the listeners added for the same text. Types with several
 * constants take the name as an argument, while those with a single one pass it on themselves. A
 * listener receives a plain GameEvent and gets at the fields through As, which matches the class
 * and not the name. Pointers and text views in the payloads are borrowed, so a listener that keeps
 * the data must copy it.
 */
#pragma once

#include "core/entity_types.h"
#include "core/events/game_event_dispatcher.h"

namespace vallundo {

// Used here only through pointers, so declarations are enough. A listener that reads through such
// a pointer has to include the full type itself.
class IAction;
class Item;
class ItemInfo;

/// Something that missions count.
struct MissionEvent : GameEvent {
    static constexpr std::string_view TRAP_TRIGGERED = "traptriggered";
    static constexpr std::string_view REACHED_ADRENALINE_MULTIPLIER = "reachedadrenalinemultiplier";
    static constexpr std::string_view WARP_USED = "warpused";
    static constexpr std::string_view SHIELD_USED = "shieldused";
    static constexpr std::string_view SAFETY_SPRING_USED = "safetyspringused";
    static constexpr std::string_view RESURRECT_USED = "resurrectused";
    static constexpr std::string_view GOT_LUCKY_BREAK = "gotluckybreak";
    static constexpr std::string_view REAPER_SPAWN = "reaperspawn";
    static constexpr std::string_view ACTION_JUMP = "actionjump";
    static constexpr std::string_view ACTION_DOUBLEJUMP = "actiondoublejump";
    static constexpr std::string_view ACTION_SLALOM = "actionslalom";
    static constexpr std::string_view ACTION_STOMP = "actionstomp";

    // The name is not checked against the constants above. An event raised under other text simply
    // reaches whoever listens for that text.
    MissionEvent(std::string_view name, int amount) : GameEvent(name), amount(amount) {}

    int amount;
};

// Carries both a running total and a step, so a listener can either compare or add up. After an
// event at 100 metres, one at 103 carries total 103 and partial 3; adding up totals would count
// the first 100 twice.
struct MissionDistanceEvent : GameEvent {
    static constexpr std::string_view REACHED_DISTANCE = "reacheddistance";
    static constexpr std::string_view SPRINTING_DISTANCE = "sprintingdistance";
    static constexpr std::string_view NO_ACCIDENTS_DISTANCE = "noaccidentsdistance";
    static constexpr std::string_view VEHICLE_DISTANCE = "vehicledistance";
    static constexpr std::string_view WARP_DISTANCE = "warpdistance";
    static constexpr std::string_view GRIND_DISTANCE = "grinddistance";
    static constexpr std::string_view REAPER_CLOSE_DISTANCE = "reaperclosedistance";

    MissionDistanceEvent(std::string_view name, int total, int partial)
        : GameEvent(name), total(total), partial(partial) {}

    int total;    ///< Whole metres.
    int partial;  ///< Those added since the last event of this name.
};

// Sent under the same text as VEHICLE_DISTANCE, so listeners added with either constant share one
// list. As<MissionDistanceEvent> works on it too, but a plain MissionDistanceEvent raised under
// that name gives null for As<MissionVehicleDistanceEvent>, so check the result before reading the
// vehicle.
struct MissionVehicleDistanceEvent : MissionDistanceEvent {
    static constexpr std::string_view EVENT_ID = VEHICLE_DISTANCE;

    MissionVehicleDistanceEvent(int total, int partial, VehicleType vehicleType)
        : MissionDistanceEvent(EVENT_ID, total, partial), vehicleType(vehicleType) {}

    VehicleType vehicleType;
};

// Has the same fields as MissionDistanceEvent but is no relation of it: As to the other type gives
// null, even though total and partial look alike.
struct MissionTimeEvent : GameEvent {
    // The text differs from the constant's name, so subscribe with the constant and not with a
    // string typed by hand.
    static constexpr std::string_view ALIVE_TIME = "survivetime";
    static constexpr std::string_view ADRENALINE_TIME = "adrenalinetime";
    static constexpr std::string_view AIR_TIME = "airtime";

    MissionTimeEvent(std::string_view name, int total, int partial) : GameEvent(name), total(total), partial(partial) {}

    int total;    ///< Whole seconds.
    int partial;  ///< Those added since the last event of this name.
};

// Holds a running value and no step. Events with 100 and then 150 mean a score of 150, not 250, so
// a listener should replace its figure and not add to it.
struct MissionPointsEvent : GameEvent {
    static constexpr std::string_view SCORE_POINTS = "scorepoints";

    MissionPointsEvent(std::string_view name, int points) : GameEvent(name), points(points) {}

    int points;  ///< The score so far.
};

// One payload serves both names. A listener added for both tells them apart by Name(), since As
// succeeds for either.
struct MissionSkulliesEvent : GameEvent {
    static constexpr std::string_view SKULLIES_COLLECTED = "skulliescollected";
    static constexpr std::string_view SKULLIES_COLLECTED_COMBO = "skulliescollectedcombo";

    MissionSkulliesEvent(std::string_view name, int amount, PickupLocationType location)
        : GameEvent(name), amount(amount), skulliesLocation(location) {}

    int amount;
    PickupLocationType skulliesLocation;
};

/// What the events about a track item have in common.
struct TrackItemEvent : GameEvent {
    // Neither the item nor the tag is copied: the text behind the tag has to stay alive until the
    // dispatch returns.
    TrackItemEvent(std::string_view name, Item* item, std::string_view itemTag)
        : GameEvent(name), item(item), itemTag(itemTag) {}

    // Not owned. MissionEventFactory takes a reference for collected and destroyed items but a
    // pointer for near misses, which it passes on as it is, null included.
    Item* item;
    std::string_view itemTag;
};

// This and the next two types add only a name. One handler can serve all three through
// As<TrackItemEvent> and branch on Name().
struct ItemCollectedEvent : TrackItemEvent {
    static constexpr std::string_view EVENT_ID = "itemCollected";
    ItemCollectedEvent(Item* item, std::string_view itemTag) : TrackItemEvent(EVENT_ID, item, itemTag) {}
};

struct ItemDestroyedEvent : TrackItemEvent {
    static constexpr std::string_view EVENT_ID = "itemDestroyed";
    ItemDestroyedEvent(Item* item, std::string_view itemTag) : TrackItemEvent(EVENT_ID, item, itemTag) {}
};

struct NearMissEvent : TrackItemEvent {
    static constexpr std::string_view EVENT_ID = "nearMissEvent";
    NearMissEvent(Item* item, std::string_view itemTag) : TrackItemEvent(EVENT_ID, item, itemTag) {}
};

// Both kinds of kill arrive under one name, so a listener that cares about only one of them must
// test killType.
struct NpcKilledEvent : GameEvent {
    static constexpr std::string_view EVENT_ID = "npckilled";
    enum class KillType { Hit, Smash };

    NpcKilledEvent(NpcType npcType, KillType killType) : GameEvent(EVENT_ID), npcType(npcType), killType(killType) {}

    NpcType npcType;
    KillType killType;
};

/// A rival has fallen behind the player for the first time.
struct NpcBehidEvent : GameEvent {
    static constexpr std::string_view EVENT_ID = "npcbehind";

    explicit NpcBehidEvent(NpcType npcType) : GameEvent(EVENT_ID), npcType(npcType) {}

    NpcType npcType;
};

struct VehicleEquippedEvent : GameEvent {
    static constexpr std::string_view EVENT_ID = "VehicleEquippedEvent";

    VehicleEquippedEvent(VehicleType vehicleType, VehicleType previous)
        : GameEvent(EVENT_ID), vehicleType(vehicleType), vehicleTypePrevious(previous) {}

    VehicleType vehicleType;
    // None when the event is raised through MissionEventFactory without a previous vehicle.
    VehicleType vehicleTypePrevious;
};

// The name is the whole message: start and survival differ in nothing else, so a shared handler
// has to read Name().
struct WeatherEvent : GameEvent {
    static constexpr std::string_view STARTED_WEATHER = "startedWeather";
    static constexpr std::string_view SURVIVED_WEATHER = "survivedWeather";

    explicit WeatherEvent(std::string_view name) : GameEvent(name) {}
};

struct ShopItemEvent : GameEvent {
    static constexpr std::string_view ITEM_BOUGHT = "shopitembought";
    static constexpr std::string_view ITEM_CONSUMED = "shopitemconsumed";

    ShopItemEvent(std::string_view name, const ItemInfo* shopItem) : GameEvent(name), shopItem(shopItem) {}

    // Borrowed from the caller. The factory takes a reference and passes its address, so the
    // pointer is good during the dispatch but says nothing about later.
    const ItemInfo* shopItem;
};

struct LevelUpEvent : GameEvent {
    static constexpr std::string_view NAME = "LevelUpEvent";

    explicit LevelUpEvent(int level) : GameEvent(NAME), Level(level) {}

    int Level;  ///< The new one.
};

// Without fields, so whatever a listener needs to know about the player has to come from the
// sender or from elsewhere.
struct PlayerDeadEvent : GameEvent {
    static constexpr std::string_view NAME = "PlayerDead";
    PlayerDeadEvent() : GameEvent(NAME) {}
};

struct PlayerRespawnEvent : GameEvent {
    static constexpr std::string_view NAME = "PlayerRespawn";
    PlayerRespawnEvent() : GameEvent(NAME) {}
};

struct MobFinishedEvent : GameEvent {
    static constexpr std::string_view EVENT_ID = "mobfinished";
    MobFinishedEvent() : GameEvent(EVENT_ID) {}
};

struct VersusFinishedEvent : GameEvent {
    static constexpr std::string_view EVENT_ID = "versusfinished";
    VersusFinishedEvent() : GameEvent(EVENT_ID) {}
};

struct OfferWallEarnCurrencyEvent : GameEvent {
    static constexpr std::string_view NAME = "OfferWallEarnCurrencyEvent";

    explicit OfferWallEarnCurrencyEvent(int currencyValue) : GameEvent(NAME), currencyValue(currencyValue) {}

    int currencyValue;
};

struct AvatarChangeState : GameEvent {
    static constexpr std::string_view NAME = "AvatarChangeState";

    // The state may be left out, and then listeners see null; test the pointer before use.
    explicit AvatarChangeState(IAction* currentState = nullptr) : GameEvent(NAME), CurrentState(currentState) {}

    IAction* CurrentState;
};

}  // namespace vallundo
