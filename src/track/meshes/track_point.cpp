#include "track/meshes/track_point.h"

namespace vallundo {

void GeneratePoints(std::span<const TrackWaypoint> waypoints, std::vector<TrackPoint>& points) {
    points.clear();
    for (const TrackWaypoint& waypoint : waypoints) {
        points.push_back({
            .left = waypoint.PositionLeft(),
            .right = waypoint.PositionRight(),
            .normal = waypoint.Normal(),
            .tangent = waypoint.Tangent(),
            .leftSegment = waypoint.PositionSegmentLeft(),
            .rightSegment = waypoint.PositionSegmentRight(),
            .height = waypoint.height,
            .trackColor = waypoint.trackColor,
            .sidewallColor = waypoint.sidewallColor,
        });
    }
}

}  // namespace vallundo
