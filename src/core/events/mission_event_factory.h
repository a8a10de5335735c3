#pragma once

#include "core/events/game_events.h"

namespace vallundo {

/// Raises the frequent events of a run, with no sender. Each is made on the stack, so raising allocates nothing and
/// a listener may raise another of the same kind.
class MissionEventFactory {
public:
    static void DispatchMissionEvent(std::string_view name, int amount) { Raise(MissionEvent(name, amount)); }

    static void DispatchMissionDistanceEvent(std::string_view name, int total, int partial) {
        Raise(MissionDistanceEvent(name, total, partial));
    }

    static void DispatchMissionVehicleDistanceEvent(int total, int partial, VehicleType vehicle) {
        Raise(MissionVehicleDistanceEvent(total, partial, vehicle));
    }

    static void DispatchMissionTimeEvent(std::string_view name, int total, int partial) {
        Raise(MissionTimeEvent(name, total, partial));
    }

    static void DispatchMissionPointsEvent(std::string_view name, int points) {
        Raise(MissionPointsEvent(name, points));
    }

    static void DispatchMissionSkulliesEvent(std::string_view name, int amount, PickupLocationType location) {
        Raise(MissionSkulliesEvent(name, amount, location));
    }

    static void DispatchWeatherEvent(std::string_view name) { Raise(WeatherEvent(name)); }

    static void DispatchShopItemEvent(std::string_view name, const ItemInfo& shopItem) {
        Raise(ShopItemEvent(name, &shopItem));
    }

    /// In these three, `tag` is that of the item's object.
    static void DispatchItemCollectedEvent(Item& item, std::string_view tag) { Raise(ItemCollectedEvent(&item, tag)); }
    static void DispatchItemDestroyedEvent(Item& item, std::string_view tag) { Raise(ItemDestroyedEvent(&item, tag)); }
    static void DispatchNearMissEvent(Item* item, std::string_view tag) { Raise(NearMissEvent(item, tag)); }

    static void DispatchNpcKilledEvent(NpcType npc, NpcKilledEvent::KillType kill) { Raise(NpcKilledEvent(npc, kill)); }
    static void DispatchNpcBehindEvent(NpcType npc) { Raise(NpcBehidEvent(npc)); }

    static void DispatchVehicleEquippedEvent(VehicleType vehicle, VehicleType previous = VehicleType::None) {
        Raise(VehicleEquippedEvent(vehicle, previous));
    }

private:
    static void Raise(const GameEvent& event) { GameEventDispatcher::Dispatch(nullptr, event); }
};

}  // namespace vallundo
