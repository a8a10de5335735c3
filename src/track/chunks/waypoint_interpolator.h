#pragma once

#include <span>
#include <vector>

#include "engine/base/enum_names.h"
#include "track/chunks/track_waypoint.h"

namespace vallundo {

/// How a chunk runs between its authored waypoints. Stored with the chunk by name.
enum class WaypointInterpolatorType {
    CubicHermitSpline,  ///< Both edges follow Hermite curves.
    Lineal,
    DeCasteljau,  ///< Both edges follow Bezier curves, which hold their headings a little longer.
};
ENUM_NAMES(WaypointInterpolatorType, {CubicHermitSpline, "CubicHermitSpline"}, {Lineal, "Lineal"},
           {DeCasteljau, "DeCasteljau"});

/// Resamples a chunk's few authored waypoints into a dense list, and looks places up on such a list. Interpolators
/// keep no state, so one of each kind serves every chunk: take them from WaypointInterpolatorFactory.
class WaypointInterpolator {
public:
    virtual ~WaypointInterpolator() = default;

    WaypointInterpolatorType Type() const { return type; }

    /// Points at most about `resolution` metres apart, the first and the last being whole copies of the authored ones.
    /// Fills in the distances and `interpolatedStartAt` of the authored waypoints too. Empty for fewer than two, and
    /// always empty from this base, which lays no points.
    virtual std::vector<TrackWaypoint> Generate(std::span<TrackWaypoint> waypoints, float resolution) const;

    /// Divides the absolute distances of both lists by the whole length, and pins their ends at 0 and 1. Nothing for
    /// a length of 0 or lists of fewer than two.
    static void NormalizeTrackDistance(float distanceAbsolute, std::span<TrackWaypoint> waypoints,
                                       std::span<TrackWaypoint> interpolatedWaypoints);

    /// The waypoint abreast of a position, seen from above; clamped to the ends of the list.
    static TrackWaypoint Interpolate(std::span<const TrackWaypoint> waypoints, Vec3 position);
    /// Searches from `startAtIndex`. `lastT` is the unclamped place within the stretch that answered: above 1 the
    /// position is past the end, below 0 before the start.
    static TrackWaypoint Interpolate(std::span<const TrackWaypoint> waypoints, Vec3 position, float& lastT,
                                     int startAtIndex);

    /// The waypoint at a fraction of the list's length; clamped to 0..1.
    static TrackWaypoint InterpolateFromTrackDistance(std::span<const TrackWaypoint> waypoints, float trackDistance);

protected:
    /// The track between two authored waypoints.
    struct Stretch {
        const TrackWaypoint& from;
        const TrackWaypoint& to;
        float chord;  ///< Metres in a straight line.
        int steps;    ///< Points that it lays, not counting the end of the last stretch.
        Vec3 ahead;   ///< Where the next point goes, for resamplers that work it out a step early.

        /// Steps of at most about `resolution` metres, starting on `from`.
        static Stretch Between(const TrackWaypoint& from, const TrackWaypoint& to, float resolution);

        /// 0 at `from`, 1 at `to`; 0 for a stretch of no length.
        float Fraction(int step) const;
    };

    explicit WaypointInterpolator(WaypointInterpolatorType kind) : type(kind) {}

    /// Lays the points of every stretch in turn, each posed by PlacePoint, and ends them on the authored waypoints.
    std::vector<TrackWaypoint> Resample(std::span<TrackWaypoint> waypoints, float resolution) const;

    /// The points that Resample lays, so that the list is allocated once.
    static std::size_t CountPoints(std::span<const TrackWaypoint> waypoints, float resolution);

private:
    /// The position and rotation of the point `step` of a stretch; the rest of its profile is already blended.
    virtual void PlacePoint(Stretch& stretch, int step, TrackWaypoint& point) const = 0;

    WaypointInterpolatorType type;
};

/// Straight lines between the waypoints; the rotations turn evenly.
class WaypointInterpolatorLineal final : public WaypointInterpolator {
public:
    WaypointInterpolatorLineal() : WaypointInterpolator(WaypointInterpolatorType::Lineal) {}

    std::vector<TrackWaypoint> Generate(std::span<TrackWaypoint> waypoints, float resolution) const override;

private:
    void PlacePoint(Stretch& stretch, int step, TrackWaypoint& point) const override;
};

/// Bends both edges of the track from each waypoint's heading to the next one's, and runs the centre line between
/// them. Each point looks at the next one.
class WaypointInterpolatorEdgeCurves : public WaypointInterpolator {
public:
    std::vector<TrackWaypoint> Generate(std::span<TrackWaypoint> waypoints, float resolution) const override;

protected:
    using WaypointInterpolator::WaypointInterpolator;

    /// An edge at `t` of a curve from `start` to `end`, leaving and arriving along the given headings.
    virtual Vec3 EdgeAt(Vec3 start, Vec3 startHeading, Vec3 end, Vec3 endHeading, float t) const = 0;

private:
    struct Section {
        Vec3 Center;
        Vec3 Across;
    };

    void PlacePoint(Stretch& stretch, int step, TrackWaypoint& point) const override;
    Section SectionAt(const Stretch& stretch, float t) const;
};

class WaypointInterpolatorCubicHermitSpline final : public WaypointInterpolatorEdgeCurves {
public:
    WaypointInterpolatorCubicHermitSpline()
        : WaypointInterpolatorEdgeCurves(WaypointInterpolatorType::CubicHermitSpline) {}

private:
    Vec3 EdgeAt(Vec3 start, Vec3 startHeading, Vec3 end, Vec3 endHeading, float t) const override;
};

/// Bezier edges whose inner control points lie half a stretch along the headings.
class WaypointInterpolatorDeCasteljau final : public WaypointInterpolatorEdgeCurves {
public:
    WaypointInterpolatorDeCasteljau() : WaypointInterpolatorEdgeCurves(WaypointInterpolatorType::DeCasteljau) {}

private:
    Vec3 EdgeAt(Vec3 start, Vec3 startHeading, Vec3 end, Vec3 endHeading, float t) const override;
};

class WaypointInterpolatorFactory {
public:
    /// The shared interpolator of that kind; Lineal for a value outside the enumeration.
    static const WaypointInterpolator& GetInterpolator(WaypointInterpolatorType type);
};

}  // namespace vallundo
