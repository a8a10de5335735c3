/*
 * Turns waypoints into the cross-section points from which the chunk meshes are laid, one point
 * for each waypoint and in the same order. The base generator yields an empty list instead, and
 * the factory chooses between the two.
 */
#include "track/meshes/track_point.h"

namespace vallundo {

void TrackPointGenerator::GeneratePoints(std::span<const TrackWaypoint>, std::vector<TrackPoint>& points) const {
    // Clearing matters even though nothing is added, since the caller may pass a vector that still
    // holds another chunk's points.
    points.clear();
}

void TrackPointGeneratorDefault::GeneratePoints(std::span<const TrackWaypoint> waypoints,
                                                std::vector<TrackPoint>& points) const {
    points.clear();
    for (const TrackWaypoint& waypoint : waypoints) {
        // Designated initializers must follow the order in which TrackPoint declares its members,
        // so reordering that struct means reordering this list.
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

std::shared_ptr<const TrackPointGenerator> TrackPointGeneratorFactory::GetGenerator(TrackPointGeneratorType type) {
    if (type == TrackPointGeneratorType::Default) {
        return std::make_shared<TrackPointGeneratorDefault>();
    }
    return std::make_shared<TrackPointGenerator>();
}

}  // namespace vallundo
