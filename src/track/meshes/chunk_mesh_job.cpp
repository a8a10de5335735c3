/*
 * Tracks how far a texture has run along the track, and turns places within an atlas rectangle
 * into texture coordinates.
 */
#include "track/meshes/chunk_mesh_job.h"

#include "track/meshes/track_material.h"

namespace vallundo {

void TextureRun::Advance(float passLength, float rowSpacing) {
    constexpr float NEARLY_AT_END = 0.01f;
    // Rounding up fits whole rows into a pass: 20 metres at 8 metre spacing give 3 steps of 1/3,
    // so the turn falls on a row.
    const float step = 1.0f / std::max(1.0f, std::ceil(passLength / rowSpacing));
    lastUVoffset += step * lastUVsign;
    if (lastUVoffset >= 1.0f - NEARLY_AT_END || lastUVoffset <= NEARLY_AT_END) {
        lastUVoffset = std::round(Clamp01(lastUVoffset));
        lastUVsign = -lastUVsign;
    }
}

Vec2 AtlasArea::At(float x, float y) const {
    const Vec2 pixel(rect.x + (rect.width - 1.0f) * Clamp01(x), rect.y + (rect.height - 1.0f) * Clamp01(y));
    return {pixel.x / TrackMaterialValues::TEXTURE_SIZE, 1.0f - pixel.y / TrackMaterialValues::TEXTURE_SIZE};
}

}  // namespace vallundo
