/*
 * Measures and tests simple solids against each other, in a resting pose or along a straight
 * motion. A round is handled as its core segment: the nearest pair of points between core and
 * obstacle gives the distance, and the radius comes off afterwards. Separate picks the routine for
 * the obstacle's kind, and Sweep calls it again at each position it tries. Pairs of boxes and
 * triangles have no such core, so FacetedTouch compares their shadows on a set of axes instead.
 * Nothing is kept between calls.
 */
#include "engine/physics/geometry/convex.h"

namespace vallundo {
namespace {

using glm::cross;
using glm::dot;

constexpr double HUGE_DISTANCE = std::numeric_limits<double>::infinity();
/// Squared. What is shorter has no direction.
constexpr double TINY_SQUARED = 1e-18;
constexpr double SWEEP_PRECISION = 1e-7;
constexpr int MAX_SWEEP_ROUNDS = 48;

/// The nearest of the pairs of points that it is offered.
struct NearestPair {
    DVec3 OnCore;
    DVec3 OnObstacle;
    double DistanceSquared = HUGE_DISTANCE;

    // The first offer beats the infinite start value; on a tie the earlier pair stays.
    void Offer(DVec3 corePoint, DVec3 obstaclePoint) {
        const double squared = dot(corePoint - obstaclePoint, corePoint - obstaclePoint);
        if (squared < DistanceSquared) {
            *this = {corePoint, obstaclePoint, squared};
        }
    }

    void OfferSegments(DVec3 coreFrom, DVec3 coreTo, DVec3 edgeFrom, DVec3 edgeTo);

    bool IsApart() const { return DistanceSquared > TINY_SQUARED; }

    // Divides by the distance, so IsApart has to hold first.
    Separation AsSeparation(double radius) const {
        const double distance = std::sqrt(DistanceSquared);
        return {distance - radius, (OnCore - OnObstacle) / distance, OnObstacle};
    }
};

/// The share of the way along a segment at which it is nearest to a point, given relative to the segment's start.
double NearestShare(DVec3 along, DVec3 point) {
    const double lengthSquared = dot(along, along);
    // A segment without length answers 0, its start. For `along` (4, 0, 0) and `point` (1, 3, 0)
    // the share is 4 / 16 = 0.25.
    return lengthSquared > TINY_SQUARED ? Clamp(dot(point, along) / lengthSquared, 0.0, 1.0) : 0.0;
}

void NearestPair::OfferSegments(DVec3 coreFrom, DVec3 coreTo, DVec3 edgeFrom, DVec3 edgeTo) {
    const DVec3 core = coreTo - coreFrom;
    const DVec3 edge = edgeTo - edgeFrom;
    // Zero for parallel lines, which then start from share 0. A core from (0, 0, 0) to (2, 0, 0)
    // and an edge from (1, -1, 3) to (1, 1, 3) give `across` (0, 0, 4), `skew` 16 and `passing` 8
    // / 16 = 0.5.
    const DVec3 across = cross(core, edge);
    const double skew = dot(across, across);
    // From where the two lines pass each other, one clamped projection each way finds the segments' nearest points.
    const double passing = skew > TINY_SQUARED ? dot(cross(edgeFrom - coreFrom, edge), across) / skew : 0.0;
    const DVec3 guess = coreFrom + core * Clamp(passing, 0.0, 1.0);
    const DVec3 onEdge = edgeFrom + edge * NearestShare(edge, guess - edgeFrom);
    Offer(coreFrom + core * NearestShare(core, onEdge - coreFrom), onEdge);
}

/// Narrows the times at which `start + time * speed` lies within `reach` of zero; false once none are left.
bool ClipTimes(double start, double speed, double reach, Interval& times) {
    // Without speed the division below has no meaning: the start alone decides, and the times stay
    // as they are.
    if (speed == 0.0) {
        return std::abs(start) <= reach;
    }
    // Start -3, speed 4 and reach 1 give 0.5 and 1. A negative speed swaps the two, hence the min
    // and max below.
    const double first = (-reach - start) / speed;
    const double second = (reach - start) / speed;
    times.Min = std::max(times.Min, std::min(first, second));
    times.Max = std::min(times.Max, std::max(first, second));
    return times.Min <= times.Max;
}

// The box is centred on the origin. All axes narrow the same interval, so they must overlap at a
// common time, not just each at some time.
bool SegmentMeetsBox(DVec3 start, DVec3 motion, DVec3 extents) {
    Interval times{0.0, 1.0};
    return ClipTimes(start.x, motion.x, extents.x, times) && ClipTimes(start.y, motion.y, extents.y, times) &&
           ClipTimes(start.z, motion.z, extents.z, times);
}

Separation SeparateFrom(const Round& round, const Round& obstacle) {
    NearestPair nearest;
    nearest.OfferSegments(round.From, round.To, obstacle.From, obstacle.To);
    const double reach = round.Radius + obstacle.Radius;
    // Cores that meet give no direction, so the round is sent out along a fixed one by the sum of
    // the radii.
    Separation separation =
        nearest.IsApart() ? nearest.AsSeparation(reach) : Separation{-reach, DVec3(RIGHT), nearest.OnObstacle};
    // Up to here the point lies on the obstacle's core; this brings it to the surface.
    separation.Point += separation.Normal * obstacle.Radius;
    return separation;
}

/// For a round, in the box's space, whose core is in the box: the shortest way out through a face.
Separation WayOutOfBox(const Round& round, DVec3 extents) {
    Separation best{-HUGE_DISTANCE, {}, {}};
    for (int axis = 0; axis < 3; ++axis) {
        const double side = round.Center()[axis] < 0.0 ? -1.0 : 1.0;
        // Measured at the end that lies deepest, so that the whole round is out after the move.
        // The largest gap is the shortest way: with extents (2, 1, 3), a sphere of radius 0.5 at
        // (1.5, 0, 0) has -1 on x and -1.5 on y, and leaves through x.
        const double gap = std::min(round.From[axis] * side, round.To[axis] * side) - extents[axis] - round.Radius;
        if (gap > best.Gap) {
            best = {gap, {}, glm::clamp(round.Center(), -extents, extents)};
            best.Normal[axis] = side;
            best.Point[axis] = side * extents[axis];
        }
    }
    return best;
}

Separation SeparateFromCenteredBox(const Round& round, DVec3 extents) {
    // A core that enters the box has no nearest pair with a direction, so this case must go first.
    if (SegmentMeetsBox(round.From, round.To - round.From, extents)) {
        return WayOutOfBox(round, extents);
    }
    NearestPair nearest;
    nearest.Offer(round.From, glm::clamp(round.From, -extents, extents));
    nearest.Offer(round.To, glm::clamp(round.To, -extents, extents));
    // Away from the box, the shortest distance is found at an end of the core or at an edge of the
    // box. A sphere's ends suffice.
    const int edgeCount = round.From == round.To ? 0 : 12;
    for (int edge = 0; edge < edgeCount; ++edge) {
        // Four edges run along each axis, and the two low bits choose the signs on the other two.
        // Edge 6 runs along y, at negative x and positive z.
        const int axis = edge / 4;
        DVec3 end = extents;
        end[(axis + 1) % 3] *= (edge & 1) != 0 ? -1.0 : 1.0;
        end[(axis + 2) % 3] *= (edge & 2) != 0 ? -1.0 : 1.0;
        DVec3 start = end;
        start[axis] = -extents[axis];
        nearest.OfferSegments(round.From, round.To, start, end);
    }
    return nearest.IsApart() ? nearest.AsSeparation(round.Radius) : WayOutOfBox(round, extents);
}

Separation SeparateFrom(const Round& round, const OrientedBox& box) {
    // A vector times a rotation is turned by its inverse, which takes it into the box's space.
    // Lengths survive, so the gap needs no conversion on the way back.
    const Round local{(round.From - box.Center) * box.Axes, (round.To - box.Center) * box.Axes, round.Radius};
    const Separation separation = SeparateFromCenteredBox(local, box.Extents);
    return {separation.Gap, box.Axes * separation.Normal, box.Center + box.Axes * separation.Point};
}

/// Whether the point is straight in front of the triangle, or straight behind it.
bool Covers(const Triangle& triangle, DVec3 point) {
    for (int corner = 0; corner < 3; ++corner) {
        const DVec3 from = triangle.Corners[corner];
        // Relies on the corners running counterclockwise as seen from the front. A point on the
        // border counts as covered.
        if (dot(cross(triangle.Corners[(corner + 1) % 3] - from, point - from), triangle.Normal) < 0.0) {
            return false;
        }
    }
    return true;
}

Separation SeparateFrom(const Round& round, const Triangle& triangle) {
    const double fromHeight = triangle.HeightOf(round.From);
    const double toHeight = triangle.HeightOf(round.To);
    const double outThroughFront = std::min(fromHeight, toHeight) - round.Radius;
    // The ends lie on opposite sides of the plane. If the core pierces the triangle itself, the
    // way out is always through the front, even when most of the round is behind.
    if (fromHeight * toHeight < 0.0) {
        // Heights 3 and -1 put the crossing at 3 / 4 of the way.
        const DVec3 crossing = glm::mix(round.From, round.To, fromHeight / (fromHeight - toHeight));
        if (Covers(triangle, crossing)) {
            return {outThroughFront, triangle.Normal, crossing};
        }
    }
    NearestPair nearest;
    // Where an end is over the face, the nearest point is straight below it; the edges cover the
    // other cases. Out here the normal may also point out of the back.
    for (const auto& [end, height] : {std::pair(round.From, fromHeight), std::pair(round.To, toHeight)}) {
        if (Covers(triangle, end)) {
            nearest.Offer(end, end - triangle.Normal * height);
        }
    }
    for (int corner = 0; corner < 3; ++corner) {
        nearest.OfferSegments(round.From, round.To, triangle.Corners[corner], triangle.Corners[(corner + 1) % 3]);
    }
    return nearest.IsApart() ? nearest.AsSeparation(round.Radius)
                             : Separation{outThroughFront, triangle.Normal, nearest.OnObstacle};
}

Interval ShadowOf(const Round& round, DVec3 axis) {
    const double from = dot(round.From, axis);
    const double to = dot(round.To, axis);
    // The radius is added unscaled, which is why the axis must have unit length.
    return {std::min(from, to) - round.Radius, std::max(from, to) + round.Radius};
}

Interval ShadowOf(const OrientedBox& box, DVec3 axis) {
    const double middle = dot(box.Center, axis);
    // The axis in the box's space, made positive, picks the corner that reaches farthest.
    const double reach = dot(glm::abs(axis * box.Axes), box.Extents);
    return {middle - reach, middle + reach};
}

Interval ShadowOf(const Triangle& triangle, DVec3 axis) {
    const auto& [a, b, c] = triangle.Corners;
    const auto [min, max] = std::minmax({dot(a, axis), dot(b, axis), dot(c, axis)});
    return {min, max};
}

/// Of a box or a triangle: the directions of its edges, and of its faces' normals.
struct Directions {
    DMat3 Edges;
    DMat3 Faces;
};

Directions DirectionsOf(const Convex& solid) {
    if (const auto* box = std::get_if<OrientedBox>(&solid)) {
        return {box->Axes, box->Axes};
    }
    // Throws for a round, so callers have to sort rounds out first.
    const auto& [corners, normal] = std::get<Triangle>(solid);
    return {{corners[1] - corners[0], corners[2] - corners[1], corners[0] - corners[2]}, {normal, normal, normal}};
}

/// Two solids with flat faces touch when there is a time at which no axis separates them.
bool FacetedTouch(const Convex& mover, DVec3 motion, const Convex& other) {
    // Shared by all the axes: each one cuts away the times at which it separates the solids.
    Interval times{0.0, 1.0};
    const auto overlapAlong = [&](DVec3 direction) {
        // The cross product of parallel edges is no axis and must not count as a separating one.
        if (dot(direction, direction) < TINY_SQUARED) {
            return true;
        }
        const DVec3 axis = glm::normalize(direction);
        const Interval a = ShadowOn(mover, axis);
        const Interval b = ShadowOn(other, axis);
        // Shadows 0 to 2 and 5 to 9 have their middles 6 apart and a reach of 3. A motion of 4
        // toward the other closes the gap at time 0.75.
        const double apart = (a.Min + a.Max - b.Min - b.Max) * 0.5;
        return ClipTimes(apart, dot(motion, axis), (a.Max - a.Min + b.Max - b.Min) * 0.5, times);
    };
    const Directions a = DirectionsOf(mover);
    const Directions b = DirectionsOf(other);
    for (int i = 0; i < 3; ++i) {
        if (!overlapAlong(a.Faces[i]) || !overlapAlong(b.Faces[i])) {
            return false;
        }
        for (int j = 0; j < 3; ++j) {
            if (!overlapAlong(cross(a.Edges[i], b.Edges[j]))) {
                return false;
            }
        }
    }
    return true;
}

bool RoundTouches(const Round& round, DVec3 motion, const Convex& other) {
    const Separation start = Separate(round, other);
    // The overlap is checked first because Sweep finds no impact for a round that is moving out.
    return start.Gap <= 0.0 || Sweep(round, motion, other, start).has_value();
}

}  // namespace

Probe Probe::Around(const Convex& solid, DVec3 motion, double margin) {
    const Interval x = ShadowOn(solid, DVec3(RIGHT));
    const Interval y = ShadowOn(solid, DVec3(UP));
    const Interval z = ShadowOn(solid, DVec3(FORWARD));
    const Probe box = FromMinMax({x.Min, y.Min, z.Min}, {x.Max, y.Max, z.Max});
    // The box surrounds the solid where it starts; the motion is carried along, not added to the
    // extents.
    return {box.Center, box.Extents + margin, motion};
}

bool Probe::Meets(DVec3 min, DVec3 max) const {
    // Growing the other box by the probe's extents lets the probe shrink to its centre, which
    // leaves a segment to test.
    return SegmentMeetsBox(Center - (min + max) * 0.5, Motion, Extents + (max - min) * 0.5);
}

Interval ShadowOn(const Convex& solid, DVec3 unitAxis) {
    return std::visit([unitAxis](const auto& kind) { return ShadowOf(kind, unitAxis); }, solid);
}

Separation Separate(const Round& round, const Convex& obstacle) {
    return std::visit([&round](const auto& kind) { return SeparateFrom(round, kind); }, obstacle);
}

bool Approaches(DVec3 motion, const Separation& separation) {
    const double closing = -dot(motion, separation.Normal);
    // Compares squares, so the limit is relative to the motion's length. Standing still never
    // approaches, and Sweep is kept from dividing by zero.
    return closing > 0.0 && closing * closing > TINY_SQUARED * dot(motion, motion);
}

std::optional<Impact> Sweep(const Round& round, DVec3 motion, const Convex& obstacle, const Separation& start,
                            double margin) {
    // The gap is a convex function of the way gone, so following its tangent to zero never oversteps the impact.
    Impact impact{0.0, start};
    for (int rounds = 0; rounds < MAX_SWEEP_ROUNDS; ++rounds) {
        // Asked again each round, because the normal can turn as the round slides past an edge.
        if (!Approaches(motion, impact.At)) {
            return std::nullopt;
        }
        const double room = impact.At.Gap - margin;
        // A round that starts within the margin and still approaches is hit at fraction 0.
        if (room <= SWEEP_PRECISION) {
            break;
        }
        // The dot product is negative here, so the fraction grows: a room of 3 and a closing
        // motion of 4 add 0.75.
        impact.Fraction -= room / dot(motion, impact.At.Normal);
        if (impact.Fraction > 1.0) {
            return std::nullopt;
        }
        impact.At = Separate(round.Moved(motion * impact.Fraction), obstacle);
    }
    return impact;
}

bool SolidsTouch(const Convex& mover, DVec3 motion, const Convex& other) {
    if (const auto* round = std::get_if<Round>(&mover)) {
        return RoundTouches(*round, motion, other);
    }
    if (const auto* round = std::get_if<Round>(&other)) {
        // Only the relative motion matters, so the round may move the opposite way instead.
        return RoundTouches(*round, -motion, mover);
    }
    return FacetedTouch(mover, motion, other);
}

bool IsOnEdge(const Convex& obstacle, const Separation& separation) {
    constexpr double ALIGNED = 0.999;
    if (std::holds_alternative<Round>(obstacle)) {
        return false;
    }
    // Cosines between the normal and the faces' normals, without sign since either side of a face
    // will do. Below 0.999, about 2.6 degrees off, no face is met flat.
    const DVec3 alignment = glm::abs(separation.Normal * DirectionsOf(obstacle).Faces);
    return std::max({alignment.x, alignment.y, alignment.z}) < ALIGNED;
}

}  // namespace vallundo
