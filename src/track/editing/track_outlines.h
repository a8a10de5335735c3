#pragma once

#include <span>

namespace vallundo {

class TrackChunk;
class Transform;
struct TrackPoint;

/// Debug shapes for a placed chunk: the floor's middle in white, normals in red, cross-sections in blue.
void DrawChunkOutline(const TrackChunk& chunk);
/// Each track point's edges and segment ends joined in red; the points are in the frame of `chunkTransform`.
void DrawTrackPointsOutline(std::span<const TrackPoint> points, const Transform& chunkTransform);

}  // namespace vallundo
