#pragma once

#include <memory>

#include "track/chunks/track_waypoint.h"

namespace vallundo {

class TrackChunk;

/// A placed chunk. It outlives its place on the path for as long as someone holds it, and is compared by identity.
using ChunkPtr = std::shared_ptr<const TrackChunk>;

/// The answer of every query about the track, in world space. Without a chunk, nothing was hit.
struct TrackChunkHitInfo {
    bool hitPlatform = false;  ///< The floor found is a platform item.
    Vec3 hitPoint;             ///< On the floor.
    Vec3 hitNormal;
    Vec3 hitForward;           ///< The running direction.
    float hitDistance = 0.0f;  ///< Metres of the asked point above the floor found, a platform included.
    ChunkPtr chunk;
    TrackWaypoint waypoint;             ///< The cross-section there; its distances count from the chunk's start.
    float pathTangetDistance = 0.0f;    ///< Metres of the asked point to the right of the centre line.
    float pathPlaneDistance = 0.0f;     ///< Metres of the asked point above the track itself.
    float pathDistanceAbsolute = 0.0f;  ///< Metres from the start of the path.

    /// Turns, then moves.
    void Transform(Vec3 translation, Quat turn);
    /// Forgets the hit, but keeps `waypoint` and `pathDistanceAbsolute`.
    void Clear();
};

}  // namespace vallundo
