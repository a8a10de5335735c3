#pragma once

#include <span>

#include "engine/math/shapes.h"
#include "track/meshes/track_point.h"

namespace vallundo {

class MeshBuilder;
class TrackChunk;
struct TrackMaterialValues;

/// How far a texture has run along the track. It goes forth and back over its rectangle, so that it needs no seam.
/// Each chunk keeps where its own ended, so that the next chunk of its path takes it up even while another path is
/// being laid.
struct TextureRun {
    float lastUVoffset = 0.0f;  ///< 0 to 1 over the rectangle.
    float lastUVsign = 1.0f;    ///< 1 while the offset grows, -1 on the way back.

    /// One row further, where one pass covers `passLength` metres and rows are `rowSpacing` metres apart.
    void Advance(float passLength, float rowSpacing = 8.0f);
};

/// Where each of a chunk's textures ended.
struct ChunkTextureRuns {
    TextureRun floor;
    TextureRun sidewall;
    TextureRun extraSidewall;
};

/// A rectangle of the track's atlas.
class AtlasArea {
public:
    explicit AtlasArea(Rect pixels) : rect(pixels) {}

    /// The texture coordinates of a place given in 0..1 from the top left.
    Vec2 At(float x, float y) const;

private:
    Rect rect;
};

/// What the mesh generators of one chunk work with.
struct ChunkMeshJob {
    MeshBuilder& builder;
    std::span<const TrackPoint> trackPoints;  ///< Two or more.
    const TrackMaterialValues& trackMaterial;
    TrackChunk& chunk;
    const TrackChunk* lastChunk;  ///< Null at the start of a path.
};

}  // namespace vallundo
