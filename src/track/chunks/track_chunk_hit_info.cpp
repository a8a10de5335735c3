/*
 * Carries a hit over to another frame, or resets it while keeping its place on the path.
 */
#include "track/chunks/track_chunk_hit_info.h"

namespace vallundo {

void TrackChunkHitInfo::Transform(Vec3 translation, Quat turn) {
    waypoint.Transform(translation, turn);
    hitPoint = translation + turn * hitPoint;
    // Directions only turn; the translation would bend them. The distances survive a rigid motion
    // unchanged.
    hitNormal = turn * hitNormal;
    hitForward = turn * hitForward;
}

void TrackChunkHitInfo::Clear() {
    TrackChunkHitInfo cleared;
    cleared.waypoint = waypoint;
    cleared.pathDistanceAbsolute = pathDistanceAbsolute;
    *this = cleared;
}

}  // namespace vallundo
