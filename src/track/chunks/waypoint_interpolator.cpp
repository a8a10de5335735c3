/*
 * Turns a few authored cross-sections into a dense list, and finds the blended cross-section at a
 * place on such a list. Resample walks the stretches in order: the shared blend fills in the
 * profile, the subclass's PlacePoint sets the pose, and the running length is recorded and finally
 * scaled to fractions. Lookup by track distance reads those fractions, so it needs a list that has
 * them; lookup by position goes by the positions alone. The two curved kinds differ only in how
 * they bend an edge.
 */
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
    // Interpolate can pass a `t` outside 0..1, so the colours take it clamped.
    blend.trackColor = MathUtils::Lerp(from.trackColor, to.trackColor, Clamp01(t));
    blend.sidewallColor = MathUtils::Lerp(from.sidewallColor, to.sidewallColor, Clamp01(t));
    // One flagged end is enough, so a flagged waypoint affects the whole stretch on either side of
    // it.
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

}  // namespace

std::vector<TrackWaypoint> WaypointInterpolator::Generate(std::span<TrackWaypoint>, float) const {
    return {};
}

WaypointInterpolator::Stretch WaypointInterpolator::Stretch::Between(const TrackWaypoint& from, const TrackWaypoint& to,
                                                                     float resolution) {
    const float chord = Distance(from.position, to.position);
    // Rounding up keeps the steps within the resolution: a chord of 10 m at 3 m gives 4 steps of
    // 2.5 m. The stretch refers to both waypoints, so they must outlive it.
    return {from, to, chord, CeilToInt(chord / resolution), from.position};
}

float WaypointInterpolator::Stretch::Fraction(int step) const {
    return steps > 0 ? static_cast<float>(step) / static_cast<float>(steps) : 0.0f;
}

std::vector<TrackWaypoint> WaypointInterpolator::Resample(std::span<TrackWaypoint> waypoints, float resolution) const {
    std::vector<TrackWaypoint> points;
    if (waypoints.size() < 2) {
        return points;
    }
    // Space for each step of each stretch plus the final end point.
    points.reserve(CountPoints(waypoints, resolution));
    float distance = 0.0f;
    const auto append = [&](TrackWaypoint point) {
        // Sums the straight gaps between laid points, so a curve's length is that of its resampled
        // line and not of the authored chords. The first point has no predecessor to measure from.
        distance += points.empty() ? 0.0f : Distance(points.back().position, point.position);
        point.trackDistanceAbsolute = distance;
        points.push_back(point);
    };
    for (std::size_t i = 0; i + 1 < waypoints.size(); ++i) {
        const TrackWaypoint& from = waypoints[i];
        const TrackWaypoint& to = waypoints[i + 1];
        // Not const, because PlacePoint may carry a position over to the next step in it.
        Stretch stretch = Stretch::Between(from, to, resolution);
        // Taken before the stretch adds its points. A stretch of no length adds none, and its
        // index then names the next point laid.
        waypoints[i].interpolatedStartAt = Count(points);
        for (int step = 0; step < stretch.steps; ++step) {
            TrackWaypoint point = BlendProfile(from, to, stretch.Fraction(step));
            PlacePoint(stretch, step, point);
            append(point);
        }
    }
    // Stretches leave out their end, which is the next one's start, so the last end is added here.
    // It also makes every recorded index valid when the final stretch is empty.
    append(waypoints.back());

    // Each authored waypoint takes the distance where its stretch begins, rather than keeping the one it was loaded
    // with: the pickup spawner looks its slots up along the authored waypoints by these distances.
    for (TrackWaypoint& authored : waypoints.first(waypoints.size() - 1)) {
        authored.trackDistanceAbsolute = points[authored.interpolatedStartAt].trackDistanceAbsolute;
    }
    // Must come before the ends are copied: it writes the final distances into the authored
    // waypoints, and the copies take those along with the authored rotations.
    NormalizeTrackDistance(distance, waypoints, points);
    points.front() = waypoints.front();
    points.back() = waypoints.back();
    return points;
}

std::size_t WaypointInterpolator::CountPoints(std::span<const TrackWaypoint> waypoints, float resolution) {
    std::size_t count = 1;  // the end of the last stretch
    for (std::size_t i = 0; i + 1 < waypoints.size(); ++i) {
        count += Stretch::Between(waypoints[i], waypoints[i + 1], resolution).steps;
    }
    return count;
}

void WaypointInterpolator::NormalizeTrackDistance(float distanceAbsolute, std::span<TrackWaypoint> waypoints,
                                                  std::span<TrackWaypoint> interpolatedWaypoints) {
    if (distanceAbsolute <= 0.0f || waypoints.size() < 2 || interpolatedWaypoints.size() < 2) {
        return;
    }
    const float perMetre = 1.0f / distanceAbsolute;
    // The spans refer to the caller's waypoints, so both lists change in place. In a length of 50
    // m, a waypoint at 20 m gets 0.4.
    for (const std::span<TrackWaypoint> list : {waypoints, interpolatedWaypoints}) {
        for (TrackWaypoint& waypoint : list) {
            waypoint.trackDistanceNormalized = waypoint.trackDistanceAbsolute * perMetre;
        }
        list.front().trackDistanceNormalized = 0.0f;
        list.front().trackDistanceAbsolute = 0.0f;
        // Set outright, since rounding could leave the end just short of 1, and a lookup at 1
        // would then find no stretch.
        list.back().trackDistanceNormalized = 1.0f;
        list.back().trackDistanceAbsolute = distanceAbsolute;
    }
}

TrackWaypoint WaypointInterpolator::Interpolate(std::span<const TrackWaypoint> waypoints, Vec3 position) {
    float lastT = 0.0f;
    return Interpolate(waypoints, position, lastT, 0);
}

TrackWaypoint WaypointInterpolator::Interpolate(std::span<const TrackWaypoint> waypoints, Vec3 position, float& lastT,
                                                int startAtIndex) {
    lastT = 0.0f;
    // Negative for fewer than two waypoints, so the loop is skipped and a default waypoint comes
    // back with `lastT` at 0.
    const int lastStretch = Count(waypoints) - 2;
    for (int i = startAtIndex; i <= lastStretch; ++i) {
        const TrackWaypoint& from = waypoints[i];
        const TrackWaypoint& to = waypoints[i + 1];
        const float t = MathUtils::ProjectPointToLineSegmentIgnoringYAndReturnT(from.position, to.position, position);
        // A `t` above 1 passes the position on to the next stretch, except on the last, which
        // keeps it. There is no lower bound: a position before the start, or in the gap outside a
        // bend, is answered with a negative `t`.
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
        // Both ends are included, so a place on a shared waypoint goes to the earlier stretch.
        // With fractions 0, 0.4 and 1, a distance of 0.7 falls in the second stretch at t = 0.5.
        if (from <= place && place <= to) {
            return Blend(waypoints[i], waypoints[i + 1], InverseLerp(from, to, place));
        }
    }
    return {};
}

std::vector<TrackWaypoint> WaypointInterpolatorLineal::Generate(std::span<TrackWaypoint> waypoints,
                                                                float resolution) const {
    return Resample(waypoints, resolution);
}

void WaypointInterpolatorLineal::PlacePoint(Stretch& stretch, int step, TrackWaypoint& point) const {
    const float t = stretch.Fraction(step);
    point.position = Lerp(stretch.from.position, stretch.to.position, t);
    point.rotation = Slerp(stretch.from.rotation, stretch.to.rotation, t);
}

std::vector<TrackWaypoint> WaypointInterpolatorEdgeCurves::Generate(std::span<TrackWaypoint> waypoints,
                                                                    float resolution) const {
    return Resample(waypoints, resolution);
}

// Steps must come in order from 0, since each takes its position from what the step before left in
// `ahead`. The last one evaluates the curve at 1, the end of the stretch.
void WaypointInterpolatorEdgeCurves::PlacePoint(Stretch& stretch, int step, TrackWaypoint& point) const {
    const Section next = SectionAt(stretch, stretch.Fraction(step + 1));
    point.position = stretch.ahead;
    const Vec3 forward = Normalized(next.Center - point.position);
    // Forward crossed with the rightward direction gives up, so the point banks with the edges of
    // the section ahead.
    point.rotation = LookRotation(forward, Cross(forward, next.Across));
    stretch.ahead = next.Center;
}

WaypointInterpolatorEdgeCurves::Section WaypointInterpolatorEdgeCurves::SectionAt(const Stretch& stretch,
                                                                                  float t) const {
    // Scaling the headings by the chord makes the bend grow with the stretch, keeping its shape at
    // any size.
    const Vec3 startHeading = stretch.from.Forward() * stretch.chord;
    const Vec3 endHeading = stretch.to.Forward() * stretch.chord;
    const Vec3 left = EdgeAt(stretch.from.PositionLeft(), startHeading, stretch.to.PositionLeft(), endHeading, t);
    const Vec3 right = EdgeAt(stretch.from.PositionRight(), startHeading, stretch.to.PositionRight(), endHeading, t);
    return {left + (right - left) * 0.5f, Normalized(right - left)};
}

Vec3 WaypointInterpolatorCubicHermitSpline::EdgeAt(Vec3 start, Vec3 startHeading, Vec3 end, Vec3 endHeading,
                                                   float t) const {
    return MathUtils::CubicHermitSpline(start, startHeading, end, endHeading, t);
}

Vec3 WaypointInterpolatorDeCasteljau::EdgeAt(Vec3 start, Vec3 startHeading, Vec3 end, Vec3 endHeading, float t) const {
    // On a 20 m chord the inner points lie 10 m from the ends. A cubic Hermite curve with the same
    // headings equals a Bezier with them at a third, about 6.7 m.
    return MathUtils::BezierDeCasteljau(start, start + startHeading * 0.5f, end - endHeading * 0.5f, end, t);
}

const WaypointInterpolator& WaypointInterpolatorFactory::GetInterpolator(WaypointInterpolatorType type) {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const WaypointInterpolatorCubicHermitSpline cspline;
    static const WaypointInterpolatorLineal lineal;
    static const WaypointInterpolatorDeCasteljau decasteljau;
    switch (type) {
        case WaypointInterpolatorType::CubicHermitSpline:
            return cspline;
        case WaypointInterpolatorType::DeCasteljau:
            return decasteljau;
        default:
            return lineal;
    }
}

}  // namespace vallundo
