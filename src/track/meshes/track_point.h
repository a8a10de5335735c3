#pragma once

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

/// Replaces the points by one for each waypoint.
void GeneratePoints(std::span<const TrackWaypoint> waypoints, std::vector<TrackPoint>& points);

}  // namespace vallundo
