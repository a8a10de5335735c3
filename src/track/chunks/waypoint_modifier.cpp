/*
 * Recolours waypoints into lit spots with unlit track between them, and creates modifiers by type
 * number. The spacing reads `trackDistanceAbsolute`, so the distances must be filled in and
 * ascending beforehand.
 */
#include "track/chunks/waypoint_modifier.h"

#include "track/serialization/data_serializer.h"

namespace vallundo {

void WaypointModifierCaveLighting::Serialize(DataSerializer& serializer) {
    serializer.Serialize("lightsDistance", lightsDistance);
    serializer.Serialize("lightColor", lightColor);
    serializer.Serialize("noLightColor", noLightColor);
}

void WaypointModifierCaveLighting::Modify(std::span<TrackWaypoint> waypoints) const {
    if (waypoints.size() < 2) {
        return;
    }
    float lastLight = waypoints.front().trackDistanceAbsolute;
    for (TrackWaypoint& waypoint : waypoints) {
        // The first waypoint is lit by identity, the others by distance from the last lit one.
        // With lights 10 m apart and points every 4 m, those at 0, 12 and 24 m are lit.
        const bool lit = &waypoint == &waypoints.front() || waypoint.trackDistanceAbsolute > lastLight + lightsDistance;
        if (lit) {
            lastLight = waypoint.trackDistanceAbsolute;
        }
        waypoint.trackColor = lit ? lightColor : noLightColor;
        waypoint.sidewallColor = waypoint.trackColor;
    }
}

std::shared_ptr<WaypointModifier> WaypointModifierFactory::GetInstance(int type) {
    if (static_cast<WaypointModifierType>(type) == WaypointModifierType::CaveLighting) {
        return std::make_shared<WaypointModifierCaveLighting>();
    }
    // Any other number gets the base modifier, so the result is never null.
    return std::make_shared<WaypointModifier>();
}

std::map<int, std::string> WaypointModifierFactory::GetTypes() {
    return {{0, "None"}, {1, "CaveLightning"}};
}

}  // namespace vallundo
