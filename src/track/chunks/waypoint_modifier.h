#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>

#include "track/chunks/track_waypoint.h"
#include "track/serialization/data_serializable.h"

namespace vallundo {

enum class WaypointModifierType { None = 0, CaveLighting = 1 };

/// A pass over a chunk's resampled waypoints, just before its mesh is built.
class WaypointModifier : public IDataSerializable {
public:
    virtual WaypointModifierType Type() const { return WaypointModifierType::None; }
    void Serialize(DataSerializer&) override {}
    virtual void Modify(std::span<TrackWaypoint>) const {}
};

/// Darkens a cave between its lights.
class WaypointModifierCaveLighting final : public WaypointModifier {
public:
    float lightsDistance = 20.0f;  ///< Metres that must be exceeded before the next waypoint is lit.
    Color32 lightColor{255, 255, 255, 255};
    Color32 noLightColor{128, 128, 128, 255};

    WaypointModifierType Type() const override { return WaypointModifierType::CaveLighting; }
    void Serialize(DataSerializer& serializer) override;
    void Modify(std::span<TrackWaypoint> waypoints) const override;
};

struct WaypointModifierFactory {
    static int GetSerializableType(const WaypointModifier& modifier) { return static_cast<int>(modifier.Type()); }
    static std::shared_ptr<WaypointModifier> GetInstance(int type);
    /// The display name of each type id.
    static std::map<int, std::string> GetTypes();
};

}  // namespace vallundo
