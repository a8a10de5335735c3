#include "track/chunks/waypoint_interpolator.h"

#include "core/math/math_utils.h"

namespace vallundo {
namespace {

/// All but the pose and the distances.
TrackWaypoint BlendProfile(const TrackWaypoint& from, const TrackWaypoint& to, float t) {
    TrackWaypoint blend;
    blend.halfWidth = Lerp(from.halfWidth, to.halfWidth, t);
    blend.height = Lerp(from.height, to.height, t);
    blend.leftSegment = Lerp(from.leftSegment, to.leftSegment, t);
    blend.rightSegment = Lerp(from.rightSegment, to.rightSegment, t);
    blend.trackColor = MathUtils::Lerp(from.trackColor, to.trackColor, Clamp01(t));
    blend.sidewallColor = MathUtils::Lerp(from.sidewallColor, to.sidewallColor, Clamp01(t));
    blend.dontTrackCamera = from.dontTrackCamera || to.dontTrackCamera;
    return blend;
}

TrackWaypoint Blend(const TrackWaypoint& from, const TrackWaypoint& to, float t) {
    TrackWaypoint blend = BlendProfile(from, to, t);
    blend.position = Lerp(from.position, to.position, t);
    blend.rotation = Lerp(from.rotation, to.rotation, t);
    blend.trackDistanceNormalized = Lerp(from.trackDistanceNormalized, to.trackDistanceNormalized, t);
    blend.trackDistanceAbsolute = Lerp(from.trackDistanceAbsolute, to.trackDistanceAbsolute, t);
    return blend;
}

/// The track between two authored waypoints.
class Stretch {
public:
    Stretch(WaypointInterpolatorType shape, const TrackWaypoint& start, const TrackWaypoint& end, float resolution)
        : type(shape),
          from(start),
          to(end),
          chord(Distance(start.position, end.position)),
          steps(CeilToInt(chord / resolution)) {}

    int Steps() const { return steps; }

    TrackWaypoint PointAt(int step) const {
        const float t = Fraction(step);
        TrackWaypoint point = BlendProfile(from, to, t);
        if (type == WaypointInterpolatorType::Lineal) {
            point.position = Lerp(from.position, to.position, t);
            point.rotation = Slerp(from.rotation, to.rotation, t);
            return point;
        }
        // Each point looks at the next one.
        const Section next = SectionAt(Fraction(step + 1));
        point.position = step == 0 ? from.position : SectionAt(t).Center;
        const Vec3 forward = Normalized(next.Center - point.position);
        point.rotation = LookRotation(forward, Cross(forward, next.Across));
        return point;
    }

private:
    struct Section {
        Vec3 Center;
        Vec3 Across;
    };

    float Fraction(int step) const { return steps > 0 ? static_cast<float>(step) / static_cast<float>(steps) : 0.0f; }

    Vec3 EdgeAt(Vec3 start, Vec3 end, float t) const {
        const Vec3 startHeading = from.Forward() * chord;
        const Vec3 endHeading = to.Forward() * chord;
        if (type == WaypointInterpolatorType::DeCasteljau) {
            return MathUtils::BezierDeCasteljau(start, start + startHeading * 0.5f, end - endHeading * 0.5f, end, t);
        }
        return MathUtils::CubicHermitSpline(start, startHeading, end, endHeading, t);
    }

    Section SectionAt(float t) const {
        const Vec3 left = EdgeAt(from.PositionLeft(), to.PositionLeft(), t);
        const Vec3 right = EdgeAt(from.PositionRight(), to.PositionRight(), t);
        return {left + (right - left) * 0.5f, Normalized(right - left)};
    }

    WaypointInterpolatorType type;
    const TrackWaypoint& from;
    const TrackWaypoint& to;
    float chord;
    int steps;
};

void NormalizeTrackDistance(float total, std::span<TrackWaypoint> waypoints) {
    const float perMetre = 1.0f / total;
    for (TrackWaypoint& waypoint : waypoints) {
        waypoint.trackDistanceNormalized = waypoint.trackDistanceAbsolute * perMetre;
    }
    waypoints.back().trackDistanceNormalized = 1.0f;
    waypoints.back().trackDistanceAbsolute = total;
}

}  // namespace

std::vector<TrackWaypoint> WaypointInterpolator::Generate(WaypointInterpolatorType type,
                                                          std::span<TrackWaypoint> waypoints, float resolution) {
    std::vector<TrackWaypoint> points;
    if (waypoints.size() < 2) {
        return points;
    }
    float distance = 0.0f;
    const auto append = [&](TrackWaypoint point) {
        distance += points.empty() ? 0.0f : Distance(points.back().position, point.position);
        point.trackDistanceAbsolute = distance;
        points.push_back(point);
    };
    for (std::size_t i = 0; i + 1 < waypoints.size(); ++i) {
        const Stretch stretch(type, waypoints[i], waypoints[i + 1], resolution);
        waypoints[i].interpolatedStartAt = Count(points);
        for (int step = 0; step < stretch.Steps(); ++step) {
            append(stretch.PointAt(step));
        }
    }
    append(waypoints.back());

    for (TrackWaypoint& authored : waypoints.first(waypoints.size() - 1)) {
        authored.trackDistanceAbsolute = points[authored.interpolatedStartAt].trackDistanceAbsolute;
    }
    if (distance > 0.0f) {
        NormalizeTrackDistance(distance, waypoints);
        NormalizeTrackDistance(distance, points);
    }
    points.front() = waypoints.front();
    points.back() = waypoints.back();
    return points;
}

TrackWaypoint WaypointInterpolator::Interpolate(std::span<const TrackWaypoint> waypoints, Vec3 position) {
    float lastT = 0.0f;
    return Interpolate(waypoints, position, lastT, 0);
}

TrackWaypoint WaypointInterpolator::Interpolate(std::span<const TrackWaypoint> waypoints, Vec3 position, float& lastT,
                                                int startAtIndex) {
    lastT = 0.0f;
    const int lastStretch = Count(waypoints) - 2;
    for (int i = startAtIndex; i <= lastStretch; ++i) {
        const TrackWaypoint& from = waypoints[i];
        const TrackWaypoint& to = waypoints[i + 1];
        const float t = MathUtils::ProjectPointToLineSegmentIgnoringYAndReturnT(from.position, to.position, position);
        if (t <= 1.0f || i == lastStretch) {
            lastT = t;
            return Blend(from, to, t);
        }
    }
    return {};
}

TrackWaypoint WaypointInterpolator::InterpolateFromTrackDistance(std::span<const TrackWaypoint> waypoints,
                                                                 float trackDistance) {
    const float place = Clamp01(trackDistance);
    for (std::size_t i = 0; i + 1 < waypoints.size(); ++i) {
        const float from = waypoints[i].trackDistanceNormalized;
        const float to = waypoints[i + 1].trackDistanceNormalized;
        if (from <= place && place <= to) {
            return Blend(waypoints[i], waypoints[i + 1], InverseLerp(from, to, place));
        }
    }
    return {};
}

}  // namespace vallundo
