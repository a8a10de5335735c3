/*
 * Hands out the materials and textures that GUI pictures, fonts and skins draw with, making each
 * on first request and sharing it afterwards. A picture name is looked up among the atlases first;
 * a name no atlas claims is loaded as a loose texture, with a count of uses if it is volatile.
 * Materials are kept apart by alpha and by popup, and the non-popup ones are also listed so that
 * they can be tinted and restored together. Instance() builds the state from the globals and skins
 * text files, and OnDestroyed() strips the materials and drops it, so the next Instance() starts
 * afresh.
 */
#include "gui3d/gui3d_global_parameters.h"

#include <algorithm>

#include "core/config_params.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/base/text.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "gui3d/gui3d_font_manager.h"

namespace vallundo {
namespace {

constexpr std::string_view GLOBALS_FILE = "GUI3D/globals";
constexpr std::string_view SKINS_FILE = "GUI3D/skins";
// Divisor for a skin whose picture has no loaded atlas texture. A loose picture of 512 by 256 thus
// gets a scale of (0.5, 0.25), whatever its own size.
constexpr float SIZE_OF_LOOSE_PICTURE_SPACE = 1024.0f;

// Built during static initialisation, so the reset function is handed over before any caller needs
// Instance().
const StateReset RESET([] { GUI3DGlobalParameters::OnDestroyed(); });

std::string GUIPath(std::string_view fileName) {
    return std::string(GUI3DGlobalParameters::GUI_3D_FOLDER) + std::string(fileName);
}

/// A material that is done with: what still holds it draws nothing.
void Retire(const std::shared_ptr<Material>& material) {
    if (material != nullptr) {
        material->SetMainTexture(nullptr);
        material->SetShader(nullptr);
    }
}

// The four components are compared as exact floats, so colours that differ even slightly get
// separate font materials.
std::array<float, 4> ColorKey(Color color) {
    return {color.r, color.g, color.b, color.a};
}

}  // namespace

// Creation and initialisation are tested separately, so an instance that exists but isn't
// initialised runs Init() again without being replaced.
GUI3DGlobalParameters& GUI3DGlobalParameters::Instance() {
    if (instance == nullptr) {
        instance.reset(new GUI3DGlobalParameters());
    }
    if (!initialized) {
        instance->Init();
    }
    return *instance;
}

// ClearTextures() has to run before the reset because it reaches the materials through the
// instance's own lists. Holders elsewhere may keep their pointers, but those materials have lost
// texture and shader. References and skin pointers obtained earlier are invalid after this.
void GUI3DGlobalParameters::OnDestroyed() {
    if (instance != nullptr) {
        instance->ClearTextures();
    }
    initialized = false;
    instance.reset();
}

void GUI3DGlobalParameters::Init() {
    // The atlases are owned here; atlases and volatileAtlas hold plain pointers into this list, so
    // all three must be emptied and refilled together.
    atlasList.clear();
    atlases.clear();
    volatileAtlas.clear();
    materials.clear();
    noAlphaMaterials.clear();
    popupMaterials.clear();
    popupNoAlphaMaterials.clear();
    fontMaterials.clear();
    popupFontMaterials.clear();
    duplicatedMaterials.clear();
    popupDuplicatedMaterials.clear();
    dynamicColorFontMaterials.clear();
    popupDynamicColorFontMaterials.clear();
    loadedTexture.clear();
    volatileLoadedTexture.clear();
    volatileTextures.clear();
    volatileRefCount.clear();
    nonPopupMaterials.clear();
    tintedModelMaterials.clear();
    // Names already present are kept, and the file is read only when there are none.
    if (AtlasNames.empty()) {
        ReadAtlasNames();
    }
    for (const std::string& name : AtlasNames) {
        // Each atlas is allocated on its own, so the plain pointers taken below stay valid while
        // atlasList grows and after the move into it.
        auto atlas = std::make_unique<GUI3DAtlas>();
        atlas->LoadCoords(name);
        if (atlas->Volatile) {
            volatileAtlas.push_back(atlas.get());
        }
        for (const std::string& picture : atlas->TexNames) {
            // A picture named by two atlases belongs to the later one in AtlasNames, since the
            // assignment replaces the earlier entry.
            atlases[picture] = atlas.get();
        }
        atlasList.push_back(std::move(atlas));
    }
    ReadSkins();
    guiShader = Shader::Load("GUI/AlphaSelfIllum");
    guiNoAlphaShader = Shader::Load("GUI/NoAlphaSelfIllum");
    guiTextShader = Shader::Load("GUI/Text Shader");
    // Set last, once the atlases, skins and shaders are all in place.
    initialized = true;
}

void GUI3DGlobalParameters::ReadAtlasNames() {
    const Result<std::string> text = Resources::ReadText(GLOBALS_FILE, ".txt");
    if (!text) {
        Log::Error("[GUI3DGlobalParameters] Couldn't load the atlas names: {}", text.Error().Message);
        return;
    }
    // Every name is followed by ";"; what follows the last one is the line's end.
    std::vector<std::string_view> pieces = Split(*text, ';');
    // For "a;b;" and a line end the pieces are "a", "b" and the line end, and dropping the last
    // leaves the two names. A file without the closing ";" would lose its last name here.
    pieces.pop_back();
    // The pieces are views into the text read above, so they are copied into strings before that
    // text goes away.
    AtlasNames.assign(pieces.begin(), pieces.end());
}

// Writes the form ReadAtlasNames() expects: ";" after every name, then a line end that becomes the
// piece dropped on reading.
Status GUI3DGlobalParameters::SaveAtlasNames() const {
    std::string text;
    for (const std::string& name : AtlasNames) {
        text += name + ";";
    }
    return Resources::Write(GLOBALS_FILE, ".txt", text + "\n");
}

// Both maps are emptied first, so a file that can't be read or parsed leaves no skins rather than
// the old ones. Pointers returned by GetSkin() don't outlive this call.
void GUI3DGlobalParameters::ReadSkins() {
    skins.clear();
    skinsByName.clear();
    const Result<std::string> text = Resources::ReadText(SKINS_FILE, ".txt");
    if (!text) {
        Log::Error("[GUI3DGlobalParameters] Couldn't load the skins: {}", text.Error().Message);
        return;
    }
    const std::shared_ptr<std::vector<GUI3DSkin>> parsed = GUI3DSkin::ParseText(*text);
    if (parsed == nullptr) {
        Log::Error("[GUI3DGlobalParameters] The skins file is malformed; no skins are known");
        return;
    }
    for (const GUI3DSkin& skin : *parsed) {
        // One copy is shared by both maps, so a lookup by id and one by group and name give the
        // same object. With a repeated id, the later skin takes the id entry.
        auto shared = std::make_shared<GUI3DSkin>(skin);
        skins[skin.id] = shared;
        skinsByName[skin.Group][skin.SkinName] = shared;
    }
}

// Strips and releases the materials held in the lists and maps, and those of the volatile atlases;
// other atlases are left as they are. The tinted flag marks the collections whose materials were
// also put in nonPopupMaterials. Popup materials never enter that list, so they skip the search.
void GUI3DGlobalParameters::ClearTextures() {
    volatileTextures.clear();
    volatileLoadedTexture.clear();
    for (GUI3DAtlas* atlas : volatileAtlas) {
        // ForgetTinted() finds a material by its pointer, so it must be called before the atlas's
        // pointers are set to null below.
        ForgetTinted(atlas->Material);
        ForgetTinted(atlas->NoAlphaMaterial);
        for (const auto& material :
             {atlas->Material, atlas->NoAlphaMaterial, atlas->PopupMaterial, atlas->PopupNoAlphaMaterial}) {
            Retire(material);
        }
        atlas->Texture = nullptr;
        atlas->Material = nullptr;
        atlas->NoAlphaMaterial = nullptr;
        atlas->PopupMaterial = nullptr;
        atlas->PopupNoAlphaMaterial = nullptr;
    }
    const auto retireList = [this](std::vector<std::shared_ptr<Material>>& list, bool tinted) {
        for (const std::shared_ptr<Material>& material : list) {
            if (tinted) {
                ForgetTinted(material);
            }
            Retire(material);
        }
        list.clear();
    };
    const auto retireMap = [this](MaterialMap& map, bool tinted) {
        for (const auto& [name, material] : map) {
            if (tinted) {
                ForgetTinted(material);
            }
            Retire(material);
        }
        map.clear();
    };
    const auto retireFonts = [this](FontMaterials& fonts, bool tinted) {
        for (const auto& [font, byColor] : fonts) {
            for (const auto& [color, material] : byColor) {
                if (tinted) {
                    ForgetTinted(material);
                }
                Retire(material);
            }
        }
        fonts.clear();
    };
    retireList(duplicatedMaterials, true);
    retireList(popupDuplicatedMaterials, false);
    retireMap(materials, true);
    retireMap(noAlphaMaterials, true);
    retireMap(popupMaterials, false);
    retireMap(popupNoAlphaMaterials, false);
    retireList(dynamicColorFontMaterials, true);
    retireFonts(fontMaterials, true);
    retireList(popupDynamicColorFontMaterials, false);
    retireFonts(popupFontMaterials, false);
    loadedTexture.clear();
}

std::shared_ptr<Material> GUI3DGlobalParameters::MakeMaterial(const std::shared_ptr<Shader>& shader,
                                                              std::shared_ptr<Texture> picture) {
    auto material = std::make_shared<Material>(shader);
    material->SetMainTexture(std::move(picture));
    return material;
}

// Entry i of originalColors belongs to entry i of nonPopupMaterials, so both are erased at the
// same index to keep the rest aligned. Popup materials aren't found and change nothing.
void GUI3DGlobalParameters::ForgetTinted(const std::shared_ptr<Material>& material) {
    if (material == nullptr) {
        return;
    }
    const auto found = std::find(nonPopupMaterials.begin(), nonPopupMaterials.end(), material);
    if (found == nonPopupMaterials.end()) {
        return;
    }
    const auto index = static_cast<std::size_t>(found - nonPopupMaterials.begin());
    // Materials added since the last tint have no colour yet. With materials A, B, C and colours
    // for A and B only, forgetting A removes index 0 from both lists, while forgetting C, at index
    // 2, removes just the material.
    if (index < originalColors.size()) {
        originalColors.erase(originalColors.begin() + static_cast<std::ptrdiff_t>(index));
    }
    nonPopupMaterials.erase(found);
}

GUI3DAtlas* GUI3DGlobalParameters::AtlasOf(std::string_view textureName) const {
    const auto found = atlases.find(textureName);
    return found != atlases.end() ? found->second : nullptr;
}

// All pictures of an atlas share up to four materials, one for each pairing of alpha and popup.
// isVolatile matters only for loose pictures: atlas pictures take no part in the counting of uses.
// An empty name gives null.
std::shared_ptr<Material> GUI3DGlobalParameters::GetMaterial(std::string_view fileName, bool isVolatile, bool alpha,
                                                             bool popup) {
    if (fileName.empty()) {
        return nullptr;
    }
    GUI3DAtlas* atlas = AtlasOf(fileName);
    if (atlas == nullptr) {
        return SetTexture(fileName, nullptr, isVolatile, alpha, popup);
    }
    // Must precede the creation below, which hands atlas->Texture to the new material.
    atlas->LoadTexture();
    // A reference to the atlas's own slot, so assigning to it stores the material for the next
    // caller.
    std::shared_ptr<Material>& material = alpha ? (popup ? atlas->PopupMaterial : atlas->Material)
                                                : (popup ? atlas->PopupNoAlphaMaterial : atlas->NoAlphaMaterial);
    if (material == nullptr) {
        material = MakeMaterial(alpha ? guiShader : guiNoAlphaShader, atlas->Texture);
        if (!popup) {
            nonPopupMaterials.push_back(material);
        }
    }
    return material;
}

// Finds only what is already loaded and never loads anything itself; permanent textures are
// searched before volatile ones.
std::shared_ptr<Texture> GUI3DGlobalParameters::FindLooseTexture(std::string_view fileName) const {
    if (const auto found = loadedTexture.find(fileName); found != loadedTexture.end()) {
        return found->second;
    }
    if (const auto found = volatileLoadedTexture.find(fileName); found != volatileLoadedTexture.end()) {
        return found->second;
    }
    return nullptr;
}

// Finds or loads a loose picture and puts it on a material. A material passed in gets the picture
// and is returned without entering the shared maps; with null, the shared one for this name, alpha
// and popup is used. If the picture can't be found, a material is still returned, with no texture.
std::shared_ptr<Material> GUI3DGlobalParameters::SetTexture(std::string_view fileName,
                                                            std::shared_ptr<Material> material, bool isVolatile,
                                                            bool alpha, bool popup) {
    std::shared_ptr<Texture> picture = FindLooseTexture(fileName);
    if (picture == nullptr) {
        const std::string path = GUIPath(fileName);
        if (!Texture::Exists(path)) {
            Log::Warning("{} not found in resources folder.", fileName);
        } else if ((picture = Texture::Load(path)) != nullptr) {
            if (isVolatile) {
                volatileTextures.push_back(picture);
                volatileLoadedTexture[std::string(fileName)] = picture;
                // Starts at zero because the request being served is counted just below: the first
                // volatile request ends at 1, the second at 2. A non-volatile request for the same
                // name finds the texture but adds no use.
                volatileRefCount[std::string(fileName)] = 0;
            } else {
                loadedTexture[std::string(fileName)] = picture;
            }
        }
    }
    // Every volatile request counts one use, also one that brings its own material.
    if (isVolatile) {
        IncreaseVolatileTextureReferenceCount(fileName);
    }
    if (material != nullptr) {
        material->SetMainTexture(picture);
        return material;
    }
    MaterialMap& map =
        alpha ? (popup ? popupMaterials : materials) : (popup ? popupNoAlphaMaterials : noAlphaMaterials);
    // Creates an empty slot for a new name, which the reference then fills.
    std::shared_ptr<Material>& shared = map[std::string(fileName)];
    if (shared == nullptr) {
        shared = MakeMaterial(alpha ? guiShader : guiNoAlphaShader, picture);
        if (!popup) {
            nonPopupMaterials.push_back(shared);
        }
    }
    return shared;
}

// Keeps one material per font and colour, for popups and the rest separately. The colour is only
// the key here and isn't set on the material. A name that doesn't start with "font" gives null.
std::shared_ptr<Material> GUI3DGlobalParameters::GetFontMaterial(std::string_view fontName, Color color, bool popup) {
    if (!fontName.starts_with("font")) {
        return nullptr;
    }
    FontMaterials& fonts = popup ? popupFontMaterials : fontMaterials;
    std::shared_ptr<Material>& material = fonts[std::string(fontName)][ColorKey(color)];
    if (material == nullptr) {
        material = MakeMaterial(guiTextShader, nullptr);
        if (!popup) {
            nonPopupMaterials.push_back(material);
        }
    }
    const std::string page = std::string(FONT_FOLDER) + ConfigParams::Instance()->locale + "/" + std::string(fontName);
    // Runs for an existing material too, so after a change of locale the next request puts the new
    // locale's page on the same material.
    return SetTexture(page, material, false, true, popup);
}

// Unlike GetFontMaterial(), makes a new material on every call, so recolouring one text leaves the
// others alone. Each stays listed until ClearTextures(), so callers should keep the result rather
// than ask repeatedly.
std::shared_ptr<Material> GUI3DGlobalParameters::GetDynamicColorFontMaterial(std::string_view fontName, bool popup) {
    if (!fontName.starts_with("font")) {
        return nullptr;
    }
    std::shared_ptr<Material> material = MakeMaterial(guiTextShader, nullptr);
    if (popup) {
        popupDynamicColorFontMaterials.push_back(material);
    } else {
        nonPopupMaterials.push_back(material);
        dynamicColorFontMaterials.push_back(material);
    }
    const std::string page = std::string(FONT_FOLDER) + ConfigParams::Instance()->locale + "/" + std::string(fontName);
    return SetTexture(page, material, false, true, popup);
}

// The copy isn't filed under a picture name, so it survives when the picture's last use is dropped
// and is stripped only by ClearTextures().
std::shared_ptr<Material> GUI3DGlobalParameters::DuplicateMaterial(const std::shared_ptr<Material>& source,
                                                                   bool popup) {
    if (source == nullptr) {
        return nullptr;
    }
    std::shared_ptr<Material> copy = source->Copy();
    if (popup) {
        popupDuplicatedMaterials.push_back(copy);
    } else {
        nonPopupMaterials.push_back(copy);
        duplicatedMaterials.push_back(copy);
    }
    return copy;
}

// Does nothing for a name without a count; counts are created only when SetTexture() loads a
// volatile picture.
void GUI3DGlobalParameters::IncreaseVolatileTextureReferenceCount(std::string_view fileName) {
    if (const auto found = volatileRefCount.find(fileName); found != volatileRefCount.end()) {
        ++found->second;
    }
}

void GUI3DGlobalParameters::IncreaseVolatileTextureReferenceCount(const GUI3DSkin* skin) {
    if (skin != nullptr) {
        IncreaseVolatileTextureReferenceCount(skin->TextureName);
    }
}

void GUI3DGlobalParameters::DestroyMaterial(MaterialMap& map, std::string_view fileName) {
    const auto found = map.find(fileName);
    if (found == map.end()) {
        return;
    }
    ForgetTinted(found->second);
    Retire(found->second);
    map.erase(found);
}

// Drops one use, and with the last one the picture's four shared materials, its texture and the
// count itself. From a count of 2, the first call leaves 1 and returns; the second reaches 0 and
// releases everything. Whoever still holds one of those materials then draws nothing, so each
// release must match one volatile request.
void GUI3DGlobalParameters::DecreaseVolatileTextureReferenceCount(std::string_view fileName) {
    const auto count = volatileRefCount.find(fileName);
    if (count == volatileRefCount.end()) {
        return;
    }
    if (--count->second > 0) {
        return;
    }
    DestroyMaterial(popupMaterials, fileName);
    DestroyMaterial(materials, fileName);
    DestroyMaterial(popupNoAlphaMaterials, fileName);
    DestroyMaterial(noAlphaMaterials, fileName);
    if (const auto found = volatileLoadedTexture.find(fileName); found != volatileLoadedTexture.end()) {
        // The texture is held in both the list and the map, so it has to leave both before it can
        // be freed.
        std::erase(volatileTextures, found->second);
        volatileLoadedTexture.erase(found);
    } else if (const auto loose = loadedTexture.find(fileName); loose != loadedTexture.end()) {
        loadedTexture.erase(loose);
    }
    volatileRefCount.erase(count);
}

void GUI3DGlobalParameters::DecreaseVolatileTextureReferenceCount(const GUI3DSkin* skin) {
    if (skin != nullptr) {
        DecreaseVolatileTextureReferenceCount(skin->TextureName);
    }
}

void GUI3DGlobalParameters::ClearVolatileTexture(const GUI3DSkin* skin, bool /*isPopup*/) {
    if (skin == nullptr) {
        Log::Error("Skin cannot be null...");
        return;
    }
    // One count covers popup and other uses alike, so the popup flag makes no difference.
    DecreaseVolatileTextureReferenceCount(skin->TextureName);
}

// Answers -1 for a name that isn't counted, which keeps it distinct from a count of zero.
int GUI3DGlobalParameters::VolatileReferenceCount(std::string_view fileName) const {
    const auto found = volatileRefCount.find(fileName);
    return found != volatileRefCount.end() ? found->second : -1;
}

void GUI3DGlobalParameters::ClearVolatileTextures() {
    volatileTextures.clear();
}

void GUI3DGlobalParameters::LogVolatileTexturesRefCount() const {
    for (const auto& [name, count] : volatileRefCount) {
        Log::Info("[{}] {}", name, count);
    }
}

// Multiplies each material's colour by the tint after recording the original: a red of 0.8 under a
// tint of 0.5 becomes 0.4. UntintNonPopupMaterials() must come before the next tint, because
// whatever colour is current gets recorded as the original.
void GUI3DGlobalParameters::TintNonPopupMaterials(Color tint) {
    // Refilled from empty in the order of nonPopupMaterials, which is what lets the two lists be
    // matched by index.
    originalColors.clear();
    for (const std::shared_ptr<Material>& material : nonPopupMaterials) {
        const Color original = material->MainColor();
        originalColors.push_back(original);
        material->SetMainColor(
            Color(tint.r * original.r, tint.g * original.g, tint.b * original.b, tint.a * original.a));
    }
    // Model materials aren't kept alive by this list. Dead entries go first, so that lock() in the
    // loop below yields a material.
    std::erase_if(tintedModelMaterials, [](const TintedModelMaterial& each) { return each.material.expired(); });
    for (TintedModelMaterial& each : tintedModelMaterials) {
        const std::shared_ptr<Material> material = each.material.lock();
        each.original = material->GetColor(each.property);
        const Color& c = each.original;
        // Alpha is kept for model materials, whereas the GUI materials above have theirs
        // multiplied too.
        material->SetColor(each.property, Color(tint.r * c.r, tint.g * c.g, tint.b * c.b, c.a));
    }
}

// Ignores a null material or one without the property. The current colour is stored at once, so an
// untint before any tint puts back a valid value.
void GUI3DGlobalParameters::AddTintedModelMaterial(const std::shared_ptr<Material>& material,
                                                   std::string_view property) {
    if (!material || !material->HasProperty(property)) {
        return;
    }
    tintedModelMaterials.push_back({material, std::string(property), material->GetColor(property)});
}

void GUI3DGlobalParameters::UntintNonPopupMaterials() {
    // Materials added after the tint sit beyond the recorded colours and were never tinted, so
    // they are left alone.
    const std::size_t count = std::min(nonPopupMaterials.size(), originalColors.size());
    for (std::size_t i = 0; i < count; ++i) {
        nonPopupMaterials[i]->SetMainColor(originalColors[i]);
    }
    for (const TintedModelMaterial& each : tintedModelMaterials) {
        if (const std::shared_ptr<Material> material = each.material.lock()) {
            material->SetColor(each.property, each.original);
        }
    }
}

// Turns the high skin's material into one that also carries the low skin's picture, as
// "_Compressed". The material is the shared one for that picture, so everything else drawing with
// it changes as well. Nothing happens if either skin or material is missing.
void GUI3DGlobalParameters::LoadHDMaterial(GUI3DSkinType skin, GUI3DSkinType lowSkin, bool popup) {
    const GUI3DSkin* high = GetSkin(skin);
    const GUI3DSkin* low = GetSkin(lowSkin);
    if (high == nullptr || low == nullptr) {
        return;
    }
    // Has to come before the scale and offset are asked for: a loose picture has a rectangle only
    // once it is loaded.
    const std::shared_ptr<Material> lowMaterial = GetMaterial(low->TextureName, false, true, popup);
    const std::shared_ptr<Material> target = GetMaterial(high->TextureName, false, true, popup);
    if (lowMaterial == nullptr || target == nullptr) {
        return;
    }
    const Vec2 scale = GetTextureScaleFromSkin(lowSkin);
    const Vec2 offset = GetTextureOffsetFromSkin(lowSkin);
    target->SetShader(Shader::Load("GUI/HDIcon"));
    target->SetTexture("_Compressed", lowMaterial->MainTexture());
    target->SetTextureScale("_Compressed", scale);
    // Measures the vertical offset from the opposite edge. With a scale of 0.25 and an offset of
    // 0.125 the result is 1 - 0.25 - 0.125 = 0.625.
    target->SetTextureOffset("_Compressed", Vec2(offset.x, 1.0f - scale.y - offset.y));
}

// Gives the offset, then the size, in texels. An atlas is loaded on demand, but a loose picture
// must have been loaded already and counts as one whole rectangle; otherwise the result is an
// empty rectangle.
std::array<Vec2, 2> GUI3DGlobalParameters::GetUV(std::string_view textureName) {
    if (GUI3DAtlas* atlas = AtlasOf(textureName)) {
        atlas->LoadTexture();
        return atlas->GetUV(textureName);
    }
    if (const std::shared_ptr<Texture> picture = FindLooseTexture(textureName)) {
        return {Vec2(0.0f), Vec2(static_cast<float>(picture->Width()), static_cast<float>(picture->Height()))};
    }
    return {};
}

// Same pair as GetUV(), but asks the atlas for its original rectangle and doesn't call
// LoadTexture() first.
std::array<Vec2, 2> GUI3DGlobalParameters::GetOriginalUV(std::string_view textureName) {
    if (GUI3DAtlas* atlas = AtlasOf(textureName)) {
        return atlas->GetOriginalUV(textureName);
    }
    if (const std::shared_ptr<Texture> picture = FindLooseTexture(textureName)) {
        return {Vec2(0.0f), Vec2(static_cast<float>(picture->Width()), static_cast<float>(picture->Height()))};
    }
    return {};
}

Vec2 GUI3DGlobalParameters::GetOriginalAtlasSize(std::string_view textureName) {
    if (const GUI3DAtlas* atlas = AtlasOf(textureName)) {
        return {atlas->OriginalWidth, atlas->OriginalHeight};
    }
    if (const std::shared_ptr<Texture> picture = FindLooseTexture(textureName)) {
        return {static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
    }
    return Vec2(0.0f);
}

// Searches by the atlas's own name, whereas AtlasOf() goes by the name of a picture inside it.
GUI3DAtlas* GUI3DGlobalParameters::GetAtlas(std::string_view atlasName) {
    for (const std::unique_ptr<GUI3DAtlas>& atlas : atlasList) {
        if (atlas->AtlasName == atlasName) {
            return atlas.get();
        }
    }
    return nullptr;
}

void GUI3DGlobalParameters::PreloadAtlas(std::string_view atlasName) {
    if (GUI3DAtlas* atlas = GetAtlas(atlasName)) {
        atlas->LoadTexture();
    }
}

// None gives null silently, while an unknown id is also logged. The skin stays owned by the map,
// so the pointer must not be deleted or kept past a reload of the skins.
const GUI3DSkin* GUI3DGlobalParameters::GetSkin(GUI3DSkinType id) const {
    if (id == GUI3DSkinType::None) {
        return nullptr;
    }
    const auto found = skins.find(static_cast<int>(id));
    if (found == skins.end()) {
        Log::Warning("The skin group [{}] doesn't exist...", ToString(id));
        return nullptr;
    }
    return found->second.get();
}

const GUI3DSkin* GUI3DGlobalParameters::GetSkin(std::string_view group, std::string_view name) const {
    Log::Info("Group: {} - Type: {}", group, name);
    const auto byGroup = skinsByName.find(group);
    if (byGroup != skinsByName.end()) {
        if (const auto found = byGroup->second.find(name); found != byGroup->second.end()) {
            return found->second.get();
        }
    }
    Log::Warning("The skin group [{}] and/or skin name: [{}] doesn't exist...", group, name);
    return nullptr;
}

// Answers None for an unknown group or name without logging, unlike GetSkin() with the same
// arguments.
GUI3DSkinType GUI3DGlobalParameters::GetSkinType(std::string_view group, std::string_view name) const {
    const auto byGroup = skinsByName.find(group);
    if (byGroup == skinsByName.end()) {
        return GUI3DSkinType::None;
    }
    const auto found = byGroup->second.find(name);
    return found != byGroup->second.end() ? static_cast<GUI3DSkinType>(found->second->id) : GUI3DSkinType::None;
}

std::vector<const GUI3DSkin*> GUI3DGlobalParameters::GetSkins() const {
    std::vector<const GUI3DSkin*> all;
    for (const auto& [id, skin] : skins) {
        all.push_back(skin.get());
    }
    return all;
}

std::vector<std::string> GUI3DGlobalParameters::GetGroups() const {
    std::vector<std::string> groups;
    for (const auto& [group, byName] : skinsByName) {
        groups.push_back(group);
    }
    return groups;
}

std::vector<std::string> GUI3DGlobalParameters::GetSkinsList(std::string_view group) const {
    std::vector<std::string> names;
    if (const auto found = skinsByName.find(group); found != skinsByName.end()) {
        for (const auto& [name, skin] : found->second) {
            names.push_back(name);
        }
    }
    return names;
}

Vec2 GUI3DGlobalParameters::GetOriginalTextureSizeFromSkin(GUI3DSkinType id) {
    const auto found = skins.find(static_cast<int>(id));
    return found != skins.end() ? GetOriginalUV(found->second->TextureName)[1] : Vec2(0.0f);
}

// Expresses the skin's rectangle as fractions of its texture: in an atlas 2048 wide, an offset of
// 512 and a width of 256 become 0.25 and 0.125. An unknown skin gives an empty rectangle.
std::array<Vec2, 2> GUI3DGlobalParameters::SkinRectangleInItsTexture(GUI3DSkinType id) {
    const auto found = skins.find(static_cast<int>(id));
    if (found == skins.end()) {
        return {};
    }
    const std::string& name = found->second->TextureName;
    // The rectangle loads the atlas, whose loaded size is the space it is measured in.
    const std::array<Vec2, 2> rectangle = GetUV(name);
    const GUI3DAtlas* atlas = AtlasOf(name);
    const Vec2 space =
        atlas != nullptr && atlas->Texture != nullptr
            ? Vec2(static_cast<float>(atlas->Texture->Width()), static_cast<float>(atlas->Texture->Height()))
            : Vec2(SIZE_OF_LOOSE_PICTURE_SPACE);
    return {rectangle[0] / space, rectangle[1] / space};
}

Vec2 GUI3DGlobalParameters::GetTextureScaleFromSkin(GUI3DSkinType id) {
    return SkinRectangleInItsTexture(id)[1];
}

Vec2 GUI3DGlobalParameters::GetTextureOffsetFromSkin(GUI3DSkinType id) {
    return SkinRectangleInItsTexture(id)[0];
}

const FontDesc* GUI3DGlobalParameters::GetFont(std::string_view fontName) const {
    return GUI3DFontManager::Instance().LoadFont(fontName);
}

std::string GUI3DGlobalParameters::GetFont(GUI3DFontType /*type*/) const {
    return {};
}

}  // namespace vallundo
