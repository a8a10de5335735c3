#pragma once

namespace vallundo {

class TrackChunk;

/// Debug shapes for a placed chunk: the floor's middle in white, normals in red, cross-sections in blue.
void DrawChunkOutline(const TrackChunk& chunk);

}  // namespace vallundo
