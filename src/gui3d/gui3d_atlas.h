#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/result.h"
#include "engine/math/vector.h"

namespace vallundo {

class Material;
class Texture;

/// One texture of packed pictures, "GUI3D/Atlas/" + name, and its coordinate file of the same path: one line of
/// fields each followed by ";": volatile (1 or 0), width, height, the count n, then n times name; x; y; width; height,
/// in pixels from the top left.
class GUI3DAtlas {
public:
    static constexpr std::string_view ATLAS_FOLDER = "GUI3D/Atlas/";

    std::vector<std::string> TexNames;             ///< In file order.
    std::shared_ptr<vallundo::Material> Material;  ///< Made by the registry when first asked for.
    std::shared_ptr<vallundo::Material> PopupMaterial;
    std::shared_ptr<vallundo::Material> NoAlphaMaterial;
    std::shared_ptr<vallundo::Material> PopupNoAlphaMaterial;
    std::shared_ptr<vallundo::Texture> Texture;                         ///< Null until loaded.
    std::map<std::string, std::array<Vec2, 2>, std::less<>> TexCoords;  ///< [offset, size] at the stored size.
    bool Volatile = false;  ///< Unloaded whenever the registry clears its textures.
    std::string AtlasName;
    float OriginalWidth = 0.0f;  ///< Of the atlas when its coordinates were written.
    float OriginalHeight = 0.0f;

    /// Reads the coordinate file; false, with the error logged, when it is missing or malformed, and then it holds no
    /// pictures.
    bool LoadCoords(std::string_view atlasName);
    /// Reads a coordinate file's text; false when it is malformed.
    bool ParseCoords(std::string_view text);
    /// Loads the texture when it is not loaded.
    void LoadTexture();
    /// [offset, size] in pixels of the loaded texture, which may be larger or smaller than the stored size. A name
    /// that is not here answers the whole texture; without a texture, the stored rectangle.
    std::array<Vec2, 2> GetUV(std::string_view name) const;
    std::array<Vec2, 2> GetOriginalUV(std::string_view name) const;
    /// The text of the coordinate file.
    std::string CoordsText() const;
    /// For the content tools: writes CoordsText as the coordinate file of that name into the project's assets.
    Status SaveCoords(std::string_view atlasName) const;
};

}  // namespace vallundo
