#pragma once

#include <map>

#include "core/singleton.h"
#include "engine/math/shapes.h"
#include "track/meshes/track_material_type.h"

namespace vallundo {

class Material;

/// A material of the track and the layout of its atlas. Rectangles are in pixels from the top left. Each "Len" is the
/// metres along the track that one pass over its rectangle covers; the next pass is its mirror image.
class TrackMaterial final : public Component {
public:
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

    void Describe(Fields& fields) override;
};

/// Finds the scene's track materials, which are on its children.
class TrackMaterialFactory final : public ComponentSingleton<TrackMaterialFactory> {
public:
    /// Null when the scene has none of that type.
    static const TrackMaterial* GetMaterial(TrackMaterialType materialType);

private:
    void Initialize() override;

    std::map<TrackMaterialType, Ref<TrackMaterial>> instances;
};

}  // namespace vallundo
