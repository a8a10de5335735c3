#pragma once

#include <span>
#include <vector>

#include "engine/base/enum_names.h"
#include "track/chunks/track_waypoint.h"

namespace vallundo {

/// How a chunk runs between its authored waypoints.
enum class WaypointInterpolatorType {
    CubicHermitSpline,  ///< Both edges follow Hermite curves.
    Lineal,
    DeCasteljau,  ///< Both edges follow Bezier curves, which hold their headings a little longer.
};
ENUM_NAMES(WaypointInterpolatorType, {CubicHermitSpline, "CubicHermitSpline"}, {Lineal, "Lineal"},
           {DeCasteljau, "DeCasteljau"});

/// Resamples a chunk's few authored waypoints into a dense list, and looks places up on such a list.
class WaypointInterpolator {
public:
    /// Points at most about `resolution` metres apart, the first and the last being the authored ones. Fills in the
    /// distances and `interpolatedStartAt` of the authored waypoints too. Empty for fewer than two.
    static std::vector<TrackWaypoint> Generate(WaypointInterpolatorType type, std::span<TrackWaypoint> waypoints,
                                               float resolution);

    /// The waypoint abreast of a position, seen from above; clamped to the ends of the list.
    static TrackWaypoint Interpolate(std::span<const TrackWaypoint> waypoints, Vec3 position);
    /// Searches from `startAtIndex`. `lastT` is the unclamped place within the stretch that answered: above 1 the
    /// position is past the end, below 0 before the start.
    static TrackWaypoint Interpolate(std::span<const TrackWaypoint> waypoints, Vec3 position, float& lastT,
                                     int startAtIndex);

    /// The waypoint at a fraction of the list's length; clamped to 0..1.
    static TrackWaypoint InterpolateFromTrackDistance(std::span<const TrackWaypoint> waypoints, float trackDistance);
};

}  // namespace vallundo
