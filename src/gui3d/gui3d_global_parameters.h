#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/result.h"
#include "engine/math/color.h"
#include "gui3d/gui3d_atlas.h"
#include "gui3d/gui3d_skin.h"

namespace vallundo {

class FontDesc;
class Material;
class Shader;
class Texture;

/// The one registry of the interface's pictures: the shared material of each picture, the rectangle of a picture in
/// its atlas, and the skins by id or by group and name. It reads "GUI3D/globals", the atlases that it names and
/// "GUI3D/skins" when it is first used, and counts the uses of large loose pictures so that they are unloaded when the
/// last element that shows them lets go. Popups take their own untinted variants of each material.
class GUI3DGlobalParameters {
public:
    static constexpr std::string_view GUI_3D_FOLDER = "GUI3D/";
    static constexpr std::string_view FONT_FOLDER = "Fonts/";

    /// Made and initialised when needed; never null.
    static GUI3DGlobalParameters& Instance();
    static bool IsAvailable() { return initialized; }
    /// Ends the registry; the next Instance reads every file again.
    static void OnDestroyed();

    void Init();
    /// Destroys the materials and unloads the volatile pictures and atlases; the registry stays.
    void ClearTextures();

    std::vector<std::string> AtlasNames;  ///< From "GUI3D/globals", in file order.
    /// For the content tools: writes AtlasNames as the atlas names file into the project's assets.
    Status SaveAtlasNames() const;

    /// Null for an empty name. A picture that is missing still gets a material, with no texture and a warning.
    std::shared_ptr<Material> GetMaterial(std::string_view fileName, bool isVolatile, bool alpha, bool popup);
    std::shared_ptr<Material> GetMaterial(std::string_view fileName, bool popup) {
        return GetMaterial(fileName, false, true, popup);
    }
    std::shared_ptr<Material> GetMaterial(std::string_view fileName, bool isVolatile, bool popup) {
        return GetMaterial(fileName, isVolatile, true, popup);
    }
    std::shared_ptr<Material> GetNoAlphaMaterial(std::string_view fileName, bool popup) {
        return GetMaterial(fileName, false, false, popup);
    }
    std::shared_ptr<Material> GetNoAlphaMaterial(std::string_view fileName, bool isVolatile, bool popup) {
        return GetMaterial(fileName, isVolatile, false, popup);
    }
    /// With a material given, puts the loose picture on it and answers it.
    std::shared_ptr<Material> SetTexture(std::string_view fileName, std::shared_ptr<Material> material, bool isVolatile,
                                         bool alpha, bool popup);
    std::shared_ptr<Material> SetTexture(std::string_view fileName, std::shared_ptr<Material> material, bool isVolatile,
                                         bool popup) {
        return SetTexture(fileName, std::move(material), isVolatile, true, popup);
    }
    /// Shared by the font and colour; null for a name that does not begin with "font".
    std::shared_ptr<Material> GetFontMaterial(std::string_view fontName, Color color, bool popup);
    /// A new text material for each call.
    std::shared_ptr<Material> GetDynamicColorFontMaterial(std::string_view fontName, bool popup);
    std::shared_ptr<Material> DuplicateMaterial(const std::shared_ptr<Material>& source, bool popup);

    void IncreaseVolatileTextureReferenceCount(std::string_view fileName);
    /// Counts a use of the skin's picture; nothing for no skin.
    void IncreaseVolatileTextureReferenceCount(const GUI3DSkin* skin);
    /// At a count of 0 the picture's materials are destroyed and the picture unloaded.
    void DecreaseVolatileTextureReferenceCount(std::string_view fileName);
    void DecreaseVolatileTextureReferenceCount(const GUI3DSkin* skin);
    void ClearVolatileTexture(const GUI3DSkin* skin, bool isPopup = false);
    /// Forgets the list of volatile pictures to unload, unloading none: their counts and materials stand.
    void ClearVolatileTextures();
    /// How many uses the picture has; -1 for one that is not counted.
    int VolatileReferenceCount(std::string_view fileName) const;
    void LogVolatileTexturesRefCount() const;

    /// Multiplies the colour of every material made for use outside popups, and of the models' materials added.
    void TintNonPopupMaterials(Color tint);
    /// A material of a model in a screen (a head, a filling star) that is tinted with the pictures behind a popup,
    /// through its colour property; held weakly, so that a model that goes takes its material along.
    void AddTintedModelMaterial(const std::shared_ptr<Material>& material, std::string_view property);
    void UntintNonPopupMaterials();

    /// Puts the low-resolution picture's atlas under the high one's material as "_Compressed".
    void LoadHDMaterial(GUI3DSkinType skin, GUI3DSkinType lowSkin, bool popup);

    /// [offset, size] in pixels of the loaded texture; zero for a name that nothing holds.
    std::array<Vec2, 2> GetUV(std::string_view textureName);
    /// The same, as the atlas file stores it.
    std::array<Vec2, 2> GetOriginalUV(std::string_view textureName);
    /// The stored size of the atlas that holds the name, else the loose texture's size, else zero.
    Vec2 GetOriginalAtlasSize(std::string_view textureName);
    GUI3DAtlas* GetAtlas(std::string_view atlasName);
    void PreloadAtlas(std::string_view atlasName);

    /// Null for None, and with a warning for an id that no skin has.
    const GUI3DSkin* GetSkin(GUI3DSkinType id) const;
    const GUI3DSkin* GetSkin(std::string_view group, std::string_view name) const;
    /// None for an unknown pair; never logs.
    GUI3DSkinType GetSkinType(std::string_view group, std::string_view name) const;
    std::vector<const GUI3DSkin*> GetSkins() const;
    std::vector<std::string> GetGroups() const;
    std::vector<std::string> GetSkinsList(std::string_view group) const;
    Vec2 GetOriginalTextureSizeFromSkin(GUI3DSkinType id);
    Vec2 GetTextureScaleFromSkin(GUI3DSkinType id);
    Vec2 GetTextureOffsetFromSkin(GUI3DSkinType id);

    const FontDesc* GetFont(std::string_view fontName) const;
    /// Fonts go by name; the one font type names none.
    std::string GetFont(GUI3DFontType type) const;

private:
    GUI3DGlobalParameters() = default;

    /// A material in a cache by file name.
    using MaterialMap = std::map<std::string, std::shared_ptr<Material>, std::less<>>;
    using FontMaterials = std::map<std::string, std::map<std::array<float, 4>, std::shared_ptr<Material>>, std::less<>>;

    void ReadAtlasNames();
    void ReadSkins();
    std::shared_ptr<Material> MakeMaterial(const std::shared_ptr<Shader>& shader, std::shared_ptr<Texture> picture);
    void ForgetTinted(const std::shared_ptr<Material>& material);
    std::shared_ptr<Texture> FindLooseTexture(std::string_view fileName) const;
    GUI3DAtlas* AtlasOf(std::string_view textureName) const;
    /// [offset, size] of the skin's picture in 0..1 of the texture that holds it.
    std::array<Vec2, 2> SkinRectangleInItsTexture(GUI3DSkinType id);
    void DestroyMaterial(MaterialMap& map, std::string_view fileName);

    static inline std::unique_ptr<GUI3DGlobalParameters> instance;
    static inline bool initialized = false;

    // The interface's three shaders, kept private: only the registry makes materials with them.
    std::shared_ptr<Shader> guiShader;
    std::shared_ptr<Shader> guiNoAlphaShader;
    std::shared_ptr<Shader> guiTextShader;
    std::vector<std::unique_ptr<GUI3DAtlas>> atlasList;
    std::map<std::string, GUI3DAtlas*, std::less<>> atlases;
    std::vector<GUI3DAtlas*> volatileAtlas;
    MaterialMap materials;
    MaterialMap noAlphaMaterials;
    MaterialMap popupMaterials;
    MaterialMap popupNoAlphaMaterials;
    std::vector<std::shared_ptr<Material>> nonPopupMaterials;  ///< The tint list, in the order made.
    std::vector<Color> originalColors;
    /// A model's material with the property that carries its colour, and that colour before the tint.
    struct TintedModelMaterial {
        std::weak_ptr<Material> material;
        std::string property;
        Color original;
    };
    std::vector<TintedModelMaterial> tintedModelMaterials;
    std::vector<std::shared_ptr<Material>> duplicatedMaterials;
    std::vector<std::shared_ptr<Material>> popupDuplicatedMaterials;
    FontMaterials fontMaterials;
    std::vector<std::shared_ptr<Material>> dynamicColorFontMaterials;
    FontMaterials popupFontMaterials;
    std::vector<std::shared_ptr<Material>> popupDynamicColorFontMaterials;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> loadedTexture;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> volatileLoadedTexture;
    std::map<std::string, int, std::less<>> volatileRefCount;
    std::vector<std::shared_ptr<Texture>> volatileTextures;
    std::map<int, std::shared_ptr<GUI3DSkin>> skins;
    std::map<std::string, std::map<std::string, std::shared_ptr<GUI3DSkin>, std::less<>>, std::less<>> skinsByName;
};

}  // namespace vallundo
