#pragma once

#include "engine/math/color.h"
#include "engine/math/rotation.h"

namespace vallundo {

class DataSerializer;

/// The same turn seen in a mirror that swaps left and right.
inline Quat MirrorRotation(Quat turn) {
    return {turn.w, turn.x, -turn.y, -turn.z};
}

/// One cross-section of the track. Across it the floor runs from the left edge through `leftSegment` and
/// `rightSegment` to the right edge; both edges lie in the centre line's plane.
///
/// Where a function takes `side`, that is metres from the centre line, positive to the right. Beyond the edges the
/// outer pieces of the floor go straight on.
struct TrackWaypoint {
    Vec3 position;  ///< On the centre line; local to the chunk, except in a hit.
    Quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
    float halfWidth = 0.0f;
    float height = 0.0f;  ///< Of the ceiling above the centre line.
    Vec2 leftSegment;     ///< The floor's inner corners: x along Tangent, y along Normal.
    Vec2 rightSegment;
    Color32 trackColor;
    Color32 sidewallColor;
    bool dontTrackCamera = false;  ///< The camera does not tilt with the slope here.

    // Filled by the interpolators.
    float trackDistanceNormalized = 0.0f;  ///< 0 at the chunk's start, 1 at its end.
    float trackDistanceAbsolute = 0.0f;    ///< Metres from the chunk's start.
    int interpolatedStartAt = 0;           ///< Where an authored waypoint's stretch begins among the resampled ones.

    /// White, at the origin, with the profile that every segment starts and ends on: a trough 34 m wide, 2 m deep.
    static TrackWaypoint Standard();

    void Serialize(DataSerializer& serializer);

    /// To the right, across the track.
    Vec3 Tangent() const { return rotation * RIGHT; }
    Vec3 Normal() const { return rotation * UP; }
    Vec3 Forward() const { return rotation * FORWARD; }

    Vec3 PositionLeft() const { return position - Tangent() * halfWidth; }
    Vec3 PositionRight() const { return position + Tangent() * halfWidth; }
    Vec3 PositionSegmentLeft() const { return FromProfile(leftSegment); }
    Vec3 PositionSegmentRight() const { return FromProfile(rightSegment); }
    /// The floor under the centre line.
    Vec3 PositionMiddle() const { return GetTrackPosition(0.0f); }

    Vec3 GetTrackPosition(float side) const;
    Vec3 GetTrackNormal(float side) const;
    void GetTrackPositionAndNormal(float side, Vec3& trackPosition, Vec3& trackNormal) const;
    /// The floor's direction from left to right, in the cross-section's own axes.
    Vec3 GetTrackTangent(float side) const;
    /// `rotation`, tilted with the floor.
    Quat GetTrackRotation(float side) const;
    Vec3 GetCeilPosition(float side) const { return FromProfile({side, height}); }
    float GetFloorCeilDistance(float side) const;

    /// Turns, then moves.
    void Transform(Vec3 translation, Quat turn);
    TrackWaypoint Transformed(Vec3 translation, Quat turn) const;

    bool EqualsIgnoringPositionAndRotation(const TrackWaypoint& other) const;

private:
    /// One of the floor's three straight pieces.
    struct Piece {
        Vec2 Left;
        Vec2 Right;
    };

    Piece PieceAt(float side) const;
    Vec3 FromProfile(Vec2 point) const { return position + Tangent() * point.x + Normal() * point.y; }
};

}  // namespace vallundo
