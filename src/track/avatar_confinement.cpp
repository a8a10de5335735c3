/*
 * Keeps an avatar inside the track by correcting its position and rotation against walls, ceiling,
 * floor and platform, in that order. The steps share the last look-up in hit, so those that move
 * the avatar sideways or back along the track, or down from a ceiling, look again before the next
 * step measures. Small overshoots past a wall or ceiling are undone on the spot, while larger ones
 * send the avatar back to the chunk's start.
 */
#include "track/avatar_confinement.h"

#include "core/math/math_utils.h"
#include "engine/base/time.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

constexpr float AVATAR_RADIUS = 1.0f;  ///< To its feet, and the room that it keeps from a wall.
constexpr float AVATAR_HEIGHT = 2.0f;
/// Metres by which an avatar may be moved back onto a surface; any deeper, and he came from somewhere else.
constexpr float MAX_CORRECTION = 2.0f;
constexpr float EDGE_TOLERANCE = 0.5f;
constexpr float WALL_TURN_SPEED = 360.0f;  ///< Degrees a second.
constexpr float MAX_SNAP_ANGLE = 45.0f;
constexpr float SOLID_GROUND = 9999.0f;  ///< The rock under a chunk that is no ridge.
constexpr float PLATFORM_SNAP_MIN_DISTANCE = 0.075f;

}  // namespace

TrackChunkHitInfo AvatarConfinement::Apply(const TrackPath& path, bool snapToTrack) {
    hit = path.GetChunkBelowInfo(position, down, forward, AVATAR_RADIUS);
    // With no chunk below there is nothing to measure against, so the avatar is left as it is.
    if (!hit.chunk) {
        return hit;
    }
    const SidewallMeshGenerator& sidewall = *hit.chunk->sidewallMeshGenerator;
    KeepBetweenWalls();
    if (!sidewall.HasLeftWall() || !sidewall.HasRightWall()) {
        FunnelIntoWalls(path.GetNextChunk(hit.chunk.get()).get());
    }
    if (sidewall.HasCeiling()) {
        KeepUnderCeiling();
    }
    if (hit.chunk->HasFloor()) {
        KeepOnFloor(snapToTrack);
    }
    if (snapToTrack && hit.hitPlatform) {
        KeepOnPlatform();
    }
    return hit;
}

void AvatarConfinement::KeepBetweenWalls() {
    // With a half width of 5 the limit is 4. At 4.5 the avatar is moved in by 0.5; at 6.5 the
    // overshoot of 2.5 is too deep, and it goes back to the chunk's start.
    const float limit = hit.waypoint.halfWidth - AVATAR_RADIUS;
    if (!IsBeyondWall(*hit.chunk, limit)) {
        return;
    }
    const float overshoot = std::abs(hit.pathTangetDistance) - limit;
    if (overshoot < MAX_CORRECTION) {
        MoveOutward(-overshoot);
        TurnAlongWall();
    } else {
        PushBackToChunkStart();
    }
    FindFloorAgain();
}

/// In the open, the room narrows at 45 degrees toward the walls of the next chunk.
void AvatarConfinement::FunnelIntoWalls(const TrackChunk* nextChunk) {
    if (nextChunk == nullptr) {
        return;
    }
    const float metresLeft = hit.chunk->Length() - hit.waypoint.trackDistanceAbsolute;
    // The limit shrinks by a metre for each metre travelled. With 2 metres left and a next half
    // width of 4 it is 4 + 2 - 1 = 5, and at the chunk's end it is 3, the next chunk's own wall
    // limit.
    const float limit = nextChunk->FirstWaypoint().halfWidth + metresLeft - AVATAR_RADIUS;
    if (IsBeyondWall(*nextChunk, limit)) {
        MoveOutward(limit - std::abs(hit.pathTangetDistance));
        FindFloorAgain();
    }
}

void AvatarConfinement::KeepUnderCeiling() {
    const float limit = hit.waypoint.GetFloorCeilDistance(hit.pathTangetDistance) - AVATAR_HEIGHT;
    const float overshoot = hit.pathPlaneDistance - limit;
    if (overshoot <= 0.0f) {
        return;
    }
    if (overshoot < MAX_CORRECTION) {
        position -= hit.waypoint.Normal() * overshoot;
    } else {
        PushBackToChunkStart();
    }
    FindFloorAgain();
}

void AvatarConfinement::KeepOnFloor(bool snapToTrack) {
    const float height = hit.pathPlaneDistance;
    const float halfWidth = hit.waypoint.halfWidth;
    // Behind a wall the avatar is lifted to floor level from any depth, before the edge test below
    // can let it fall. After a push back the ordinary rules apply instead.
    if (height < 0.0f && !pushedBack && IsBeyondWall(*hit.chunk, halfWidth)) {
        position -= hit.hitNormal * height;
        return;
    }
    if (std::abs(hit.pathTangetDistance) > halfWidth + EDGE_TOLERANCE) {
        return;
    }
    if (std::abs(height) < MAX_CORRECTION) {
        // An avatar below the floor is raised in any case; one above it is pulled down only when
        // snapping is on, the slope is under 45 degrees and no platform carries it.
        const bool sticks = snapToTrack && !hit.hitPlatform && Angle(hit.hitNormal, UP) < MAX_SNAP_ANGLE;
        if (height < 0.0f || sticks) {
            position -= hit.hitNormal * height;
        }
    } else if (height < -MAX_CORRECTION && height > -hit.chunk->CliffHeight(SOLID_GROUND)) {
        // Inside the rock under the floor: out through its side.
        MoveOutward(halfWidth + AVATAR_RADIUS - std::abs(hit.pathTangetDistance));
        // The avatar now stands a radius outside the edge, beyond EDGE_TOLERANCE, so the floor no
        // longer claims it. The new look-up supplies the directions for the turn below.
        FindFloorAgain();
        rotation = LookRotation(hit.waypoint.Forward(), hit.hitNormal);
    }
}

void AvatarConfinement::KeepOnPlatform() {
    const bool isSunkIn = hit.hitDistance < 0.0f && hit.hitDistance > -MAX_CORRECTION;
    if (isSunkIn && Angle(hit.hitNormal, UP) < MAX_SNAP_ANGLE) {
        // Ends slightly above the surface: at -0.5 the avatar rises by 0.575, to 0.075.
        position -= hit.hitNormal * (hit.hitDistance - PLATFORM_SNAP_MIN_DISTANCE);
    }
}

bool AvatarConfinement::IsBeyondWall(const TrackChunk& chunk, float halfWidth) const {
    const SidewallMeshGenerator& sidewall = *chunk.sidewallMeshGenerator;
    // Positive distances lie to the right. A side without a wall does not count, however far out
    // the avatar is.
    return (hit.pathTangetDistance > halfWidth && sidewall.HasRightWall()) ||
           (hit.pathTangetDistance < -halfWidth && sidewall.HasLeftWall());
}

void AvatarConfinement::MoveOutward(float metres) {
    // The sign makes positive metres lead away from the centre line on both sides, and negative
    // ones toward it.
    position += hit.waypoint.Tangent() * (Sign(hit.pathTangetDistance) * metres);
}

void AvatarConfinement::TurnAlongWall() {
    const float turnToTrack = MathUtils::AngleSigned(rotation * FORWARD, hit.hitForward, hit.hitNormal);
    // On the right, a negative turn back to the track means heading outward; on the left, a
    // positive one does. The product is below zero in both cases.
    const bool headsIntoWall = Sign(hit.pathTangetDistance) * turnToTrack < 0.0f;
    if (headsIntoWall && hit.hitDistance < AVATAR_RADIUS) {
        const Quat alongTrack = LookRotation(hit.hitForward, hit.hitNormal);
        rotation = MathUtils::RotateTowards(rotation, alongTrack, WALL_TURN_SPEED * Time::DeltaTime());
    }
}

void AvatarConfinement::PushBackToChunkStart() {
    const TrackChunk& chunk = *hit.chunk;
    // Only the part along the chunk's starting direction is undone; the offset across it stays, so
    // callers look up the floor again.
    position += Project(chunk.position - position, chunk.rotation * chunk.FirstWaypoint().Forward());
    pushedBack = true;
}

void AvatarConfinement::FindFloorAgain() {
    hit = TrackPath::GetChunkBelowInfo(*hit.chunk, position, down, forward, AVATAR_RADIUS);
}

}  // namespace vallundo
