/*
 * Answers where the floor and ceiling of one cross-section lie, and which way the floor faces.
 * Each floor query picks the straight piece under `side`, works in the flat profile, and then goes
 * through the waypoint's pose. Moving a waypoint therefore changes only position and rotation,
 * never the profile.
 */
#include "track/chunks/track_waypoint.h"

#include "track/serialization/data_serializer.h"

namespace vallundo {

TrackWaypoint TrackWaypoint::Standard() {
    TrackWaypoint waypoint;
    // The field's default is four zeros, which is not a rotation, so the identity has to be set.
    waypoint.rotation = NO_ROTATION;
    waypoint.halfWidth = 17.0f;
    waypoint.height = 17.0f;
    waypoint.leftSegment = {-5.0f, -2.0f};
    waypoint.rightSegment = {5.0f, -2.0f};
    waypoint.trackColor = ToColor32(Color::WHITE);
    waypoint.sidewallColor = waypoint.trackColor;
    return waypoint;
}

// The distances and `interpolatedStartAt` are not stored; resampling fills them in again.
void TrackWaypoint::Serialize(DataSerializer& serializer) {
    serializer.Serialize("position", position);
    serializer.Serialize("rotation", rotation);
    serializer.Serialize("halfWidth", halfWidth);
    serializer.Serialize("height", height);
    serializer.Serialize("leftSegment", leftSegment);
    serializer.Serialize("rightSegment", rightSegment);
    serializer.Serialize("trackColor", trackColor);
    serializer.Serialize("sidewallColor", sidewallColor);
    serializer.Serialize("dontTrackCamera", dontTrackCamera);
}

// A side exactly on an inner corner counts as the middle piece. The choice relies on the left
// corner not lying to the right of the right one.
TrackWaypoint::Piece TrackWaypoint::PieceAt(float side) const {
    if (side > rightSegment.x) {
        return {rightSegment, {halfWidth, 0.0f}};
    }
    if (side < leftSegment.x) {
        return {{-halfWidth, 0.0f}, leftSegment};
    }
    return {leftSegment, rightSegment};
}

Vec3 TrackWaypoint::GetTrackPosition(float side) const {
    const Piece piece = PieceAt(side);
    const Vec2 span = piece.Right - piece.Left;
    // With the standard profile, side 11 falls on the piece from (5, -2) to (17, 0): the slope is
    // 2/12 and the height -2 + 6/6 = -1. A vertical piece has no slope to divide out, so it
    // answers with the height of its left end.
    const float slope = span.x != 0.0f ? span.y / span.x : 0.0f;
    return FromProfile({side, piece.Left.y + slope * (side - piece.Left.x)});
}

Vec3 TrackWaypoint::GetTrackNormal(float side) const {
    const Vec3 across = GetTrackTangent(side);
    // A quarter turn of the tangent within the profile: a flat floor's (1, 0) becomes (0, 1),
    // straight up. The tangent is still in the section's own axes, so the rotation comes last.
    return rotation * Vec3(-across.y, across.x, 0.0f);
}

void TrackWaypoint::GetTrackPositionAndNormal(float side, Vec3& trackPosition, Vec3& trackNormal) const {
    trackPosition = GetTrackPosition(side);
    trackNormal = GetTrackNormal(side);
}

Vec3 TrackWaypoint::GetTrackTangent(float side) const {
    const Piece piece = PieceAt(side);
    return {Normalized(piece.Right - piece.Left), 0.0f};
}

Quat TrackWaypoint::GetTrackRotation(float side) const {
    // The tilt is measured in the section's own axes, so it must be applied before `rotation`, on
    // its right.
    return rotation * FromToRotation(RIGHT, GetTrackTangent(side));
}

float TrackWaypoint::GetFloorCeilDistance(float side) const {
    // Measured along the normal, not the world's vertical. The standard profile gives 17 + 2 = 19
    // at the centre.
    return Dot(GetCeilPosition(side) - GetTrackPosition(side), Normal());
}

void TrackWaypoint::Transform(Vec3 translation, Quat turn) {
    position = translation + turn * position;
    rotation = turn * rotation;
}

TrackWaypoint TrackWaypoint::Transformed(Vec3 translation, Quat turn) const {
    TrackWaypoint moved = *this;
    moved.Transform(translation, turn);
    return moved;
}

bool TrackWaypoint::EqualsIgnoringPositionAndRotation(const TrackWaypoint& other) const {
    // Corners may differ by less than TINY_LENGTH, while the half width, the height and the
    // colours must match exactly.
    const bool sameFloor = halfWidth == other.halfWidth && Distance(leftSegment, other.leftSegment) < TINY_LENGTH &&
                           Distance(rightSegment, other.rightSegment) < TINY_LENGTH;
    const bool sameColors = trackColor == other.trackColor && sidewallColor == other.sidewallColor;
    return sameFloor && sameColors && height == other.height && dontTrackCamera == other.dontTrackCamera;
}

}  // namespace vallundo
