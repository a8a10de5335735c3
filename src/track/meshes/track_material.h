#pragma once

#include "core/singleton.h"
#include "engine/math/shapes.h"
#include "track/meshes/track_material_type.h"

namespace vallundo {

class Material;

/// A material of the track and the layout of its atlas. Rectangles are in pixels from the top left. Each "Len" is the
/// metres along the track that one pass over its rectangle covers; the next pass is its mirror image.
struct TrackMaterialValues {
    static constexpr float TEXTURE_SIZE = 1024.0f;

    TrackMaterialType type = TrackMaterialType::Snow;
    std::shared_ptr<Material> material;

    Rect FloorTextureRect{0.0f, 32.0f, 512.0f, 64.0f};
    float FloorTextureLen = 32.0f;
    float FloorTextureWall = 0.25f;  ///< The share of the width that each outer piece of the floor takes.

    Rect WallTextureRect{0.0f, 257.0f, 254.0f, 256.0f};  ///< Its width runs along the track, its top is the brink.
    float WallTextureLen = 128.0f;
    float WallTextureMinHeight = 200.0f;  ///< A lower wall shows only the top of the rectangle.

    Rect CaveTextureRect{0.0f, 160.0f, 512.0f, 64.0f};
    float CaveTextureLen = 32.0f;
    float CaveTextureWall = 0.25f;  ///< The share of the width that each wall takes; the roof has the rest.

    Rect HillTextureRect{257.0f, 273.0f, 254.0f, 94.0f};  ///< Its left side lies at the track's edge.
    float HillTextureLen = 128.0f;

    Rect BigCaveTextureRect{0.0f, 160.0f, 512.0f, 64.0f};
    float BigCaveTextureLen = 32.0f;
    float BigCaveTextureWall = 0.25f;

    float WaterTextureLen = 64.0f;  ///< Water uses the whole of its texture.
    float WaterTextureWidth = 64.0f;
    Vec2 WaterSpeed;  ///< Texture widths a second; the waves drift one width and then back.
};

/// A track material as a scene sets it, on a child of the scene's TrackMaterialFactory.
class TrackMaterial final : public Component, public TrackMaterialValues {
public:
    void Describe(Fields& fields) override;
};

/// Reads the track materials from the children of its object.
class TrackMaterialFactory final : public ComponentSingleton<TrackMaterialFactory> {
public:
    /// The first call reads the scene's factory, and its table serves for the rest of the process: it holds copies
    /// of the values, which outlive that scene. Null when the table has no material of that type, or when there is
    /// no table yet and the scene has no factory to read it from (logged; the next call tries again).
    static const TrackMaterialValues* GetMaterial(TrackMaterialType materialType);
};

}  // namespace vallundo
