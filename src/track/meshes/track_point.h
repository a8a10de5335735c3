#pragma once

#include <memory>
#include <span>
#include <vector>

#include "track/chunks/track_waypoint.h"

namespace vallundo {

/// A waypoint's cross-section as corner points, local to the chunk: one row of the meshes.
struct TrackPoint {
    Vec3 left;
    Vec3 right;
    Vec3 normal;
    Vec3 tangent;  ///< Toward the right edge.
    Vec3 leftSegment;
    Vec3 rightSegment;
    float height = 0.0f;
    Color32 trackColor;
    Color32 sidewallColor;

    Vec3 Position() const { return (left + right) * 0.5f; }
    /// Points back up the track.
    Vec3 Forward() const { return Cross(normal, tangent); }
    float Width() const { return Distance(left, right); }
};

enum class TrackPointGeneratorType { None = 0, Default = 1 };

/// Turns a chunk's resampled waypoints into the rows of its meshes.
class TrackPointGenerator {
public:
    explicit TrackPointGenerator(TrackPointGeneratorType kind = TrackPointGeneratorType::None) : type(kind) {}
    virtual ~TrackPointGenerator() = default;

    TrackPointGeneratorType Type() const { return type; }

    /// Replaces the points. This base lays none, and a chunk without points gets no mesh.
    virtual void GeneratePoints(std::span<const TrackWaypoint> waypoints, std::vector<TrackPoint>& points) const;

private:
    TrackPointGeneratorType type;
};

/// One point for each waypoint, its cross-section as the waypoint describes it.
class TrackPointGeneratorDefault final : public TrackPointGenerator {
public:
    TrackPointGeneratorDefault() : TrackPointGenerator(TrackPointGeneratorType::Default) {}

    void GeneratePoints(std::span<const TrackWaypoint> waypoints, std::vector<TrackPoint>& points) const override;
};

class TrackPointGeneratorFactory {
public:
    /// A new generator; the base for any type but Default.
    static std::shared_ptr<const TrackPointGenerator> GetGenerator(TrackPointGeneratorType type);
};

}  // namespace vallundo
