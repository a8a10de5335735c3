/*
 * Maps a gear key or a catalog item to a template name, splits that name into id and skin, and
 * builds resource paths from the parts. Selections come from the shop first and from mapArray
 * second, and the template and texture lookups for a key build on that one answer. Loaded textures
 * are held in loadedMap, skins under the full template name and base textures under the bare id.
 * Unload compares the selection with the one in dirtyMap and must use the same two names to
 * release them. A separate check walks the shop's catalog and logs missing resources.
 */
#include "character/accessory_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "engine/scene/templates.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(AccessoryManager);

namespace {

constexpr std::string_view SKIN_FOLDER = "Character/Skin/";
constexpr std::string_view TEXTURE_FOLDER = "Character/Texture/";

// One row per key that has a template. The full template path is "Character/", templateFolder, the
// id and templateSuffix, so body "Pimo" gives "Character/Body/Pimo_Body_Base".
struct KeyFolders {
    std::string_view key;
    std::string_view templateFolder;  ///< Under "Character/".
    std::string_view templateSuffix;
    std::string_view textureFolder;  ///< Under "Character/Texture/".
};

// Body and head share one texture folder, so equal ids give both the same base texture. "skinID"
// has no row, because a skin has no template of its own.
constexpr KeyFolders FOLDERS[] = {
    {"bodyID", "Body/", "_Body_Base", "Avatar/"},
    {"headID", "Head/", "_Head_Base", "Avatar/"},
    {"hatID", "Hat/", "", "Hat/"},
    {"scarfID", "Scarf/", "", "Scarf/"},
    {"snowboardID", "Snowboard/", "", "Snowboard/"},
    {"snowmobileID", "Snowmobile/", "", "Snowmobile/"},
    {"jetpackID", "Jetpack/", "", "Jetpack/"},
    {"birdID", "Bird/", "", "Bird/"},
};

// Null for a key without a row, so callers must test the result.
const KeyFolders* FoldersOf(std::string_view key) {
    for (const KeyFolders& folders : FOLDERS) {
        if (folders.key == key) {
            return &folders;
        }
    }
    return nullptr;
}

/// The catalog's tags for gear, and their folders.
std::string_view FolderOfTag(std::string_view tag) {
    // Tags are not the keys of FOLDERS: "AirMount" here and "birdID" there both lead to "Bird/". A
    // new kind of gear needs a row in both tables. An unknown tag gives an empty view, which
    // callers take as gear without resources here.
    constexpr std::pair<std::string_view, std::string_view> TAGS[] = {
        {"Hat", "Hat/"},         {"Scarf", "Scarf/"},   {"Snowmobile", "Snowmobile/"},
        {"Jetpack", "Jetpack/"}, {"AirMount", "Bird/"}, {"Snowboard", "Snowboard/"},
    };
    for (const auto& [name, folder] : TAGS) {
        if (name == tag) {
            return folder;
        }
    }
    return {};
}

// Compares the whole name, so "Skull_Base" is kept in one piece while a longer name that merely
// contains it is still split.
bool IgnoredAsSkin(std::string_view name) {
    return std::ranges::find(AccessoryManager::IGNORE_AS_SKIN, name) != std::end(AccessoryManager::IGNORE_AS_SKIN);
}

SceneObject* FindTemplate(const std::string& path) {
    return Templates::Exists(path) ? Templates::Find(path) : nullptr;
}

std::shared_ptr<Texture> FindTexture(const std::string& path) {
    return Texture::Exists(path) ? Texture::Load(path) : nullptr;
}

/// The gear's template name when it is worn and names one.
std::string EquippedTemplate(const std::shared_ptr<GearInfo>& gear) {
    // Gear that is owned but not worn gives an empty name, which sends the caller on to the
    // default in mapArray.
    return gear && gear->Equipped ? gear->Template : std::string();
}

}  // namespace

void AccessoryManager::KeyValue::Describe(Fields& fields) {
    fields.Add("key", key);
    fields.Add("value", value);
}

void AccessoryManager::Describe(Fields& fields) {
    ComponentSingleton::Describe(fields);
    fields.Add("mapArray", mapArray);
}

std::string AccessoryManager::UnskinString(std::string_view name) {
    // Cuts at the first underscore: "Basic_Tiger" gives "Basic", and "A_B_C" gives "A" although
    // GetSkinFromString finds no skin in it.
    const std::size_t cut = name.find('_');
    if (IgnoredAsSkin(name) || cut == std::string_view::npos) {
        return std::string(name);
    }
    return std::string(name.substr(0, cut));
}

std::string AccessoryManager::GetSkinFromString(std::string_view name) {
    const std::size_t cut = name.find('_');
    // Needs exactly one underscore: "Basic_Tiger" gives "Tiger", while "Basic" and "A_B_C" give
    // nothing. The second find starts behind the first underscore to detect another one.
    if (IgnoredAsSkin(name) || cut == std::string_view::npos || name.find('_', cut + 1) != std::string_view::npos) {
        return {};
    }
    return std::string(name.substr(cut + 1));
}

std::string AccessoryManager::GetSelectedAccessoryTemplateValue(std::string_view key) const {
    // The shop is used without a null test, so its instance must exist before any selection is
    // asked for.
    Shop& shop = *Shop::Instance();
    std::string value;
    if (key == BODY_KEY || key == HEAD_KEY || key == AVATAR_SKIN_KEY) {
        if (const std::shared_ptr<AvatarInfo> character = shop.GetCurrentCharacter()) {
            // For a character the three keys read three separate fields, so head and skin can
            // differ from the body's name.
            value = key == BODY_KEY ? character->Template : key == HEAD_KEY ? character->Head : character->Skin;
        }
    } else if (key == HAT_KEY) {
        value = EquippedTemplate(shop.GetCurrentHat());
    } else if (key == SCARF_KEY) {
        value = EquippedTemplate(shop.GetCurrentScarf());
    } else if (key == SNOWBOARD_KEY) {
        value = EquippedTemplate(shop.GetCurrentSnowboard());
    } else if (key == SNOWMOBILE_KEY) {
        value = EquippedTemplate(shop.GetCurrentSnowmobile());
    } else if (key == BIRD_KEY) {
        value = EquippedTemplate(shop.GetCurrentAirMount());
    } else if (key == JETPACK_KEY) {
        value = EquippedTemplate(shop.GetCurrentJetpack());
    }
    // An empty name counts as no selection, whatever the reason. With no snowboard worn, the
    // default mapArray gives "Basic"; with no hat worn it gives an empty string, and no hat is
    // built.
    if (!value.empty()) {
        return value;
    }
    for (const KeyValue& entry : mapArray) {
        if (entry.key == key) {
            return entry.value;
        }
    }
    return {};
}

std::string AccessoryManager::GetSelectedAccessorySkin(std::string_view key) const {
    const std::string value = GetSelectedAccessoryTemplateValue(key);
    // The avatar's value already is the skin's name. Splitting "Tiger" would find no underscore
    // and lose it.
    return key == AVATAR_SKIN_KEY ? value : GetSkinFromString(value);
}

std::string AccessoryManager::GetSelectedAccessoryUnskinned(std::string_view key) const {
    return UnskinString(GetSelectedAccessoryTemplateValue(key));
}

std::string AccessoryManager::GetAccessorySkin(const GearInfo& gear) {
    // For an item of type "Character" the whole template name serves as the skin, without a split.
    return gear.Type == "Character" ? gear.Template : GetSkinFromString(gear.Template);
}

std::string AccessoryManager::GetAccessoryUnskinned(const GearInfo& gear) {
    return UnskinString(gear.Template);
}

std::string AccessoryManager::GetPlayerName() const {
    const std::shared_ptr<AvatarInfo> character = Shop::Instance()->GetCurrentCharacter();
    return character ? character->Name : "Pimo";
}

SceneObject* AccessoryManager::GetSelectedAccessoryTemplate(std::string_view key) const {
    const KeyFolders* folders = FoldersOf(key);
    const std::string unskinned = GetSelectedAccessoryUnskinned(key);
    // Without this test an empty body id would ask for "Character/Body/_Body_Base".
    if (unskinned.empty() || folders == nullptr) {
        return nullptr;
    }
    return FindTemplate(fmt::format("Character/{}{}{}", folders->templateFolder, unskinned, folders->templateSuffix));
}

SceneObject* AccessoryManager::GetAccessoryTemplateFromGearInfo(const GearInfo* gear) {
    if (gear == nullptr || FolderOfTag(gear->Tag).empty()) {
        return nullptr;
    }
    // No suffix is needed, since only body and head templates have one and neither has a tag. A
    // tag of "Jetpack" with "Basic_Tiger" gives "Character/Jetpack/Basic".
    return FindTemplate(fmt::format("Character/{}{}", FolderOfTag(gear->Tag), UnskinString(gear->Template)));
}

std::shared_ptr<Texture> AccessoryManager::GetSelectedAccessorySkinTexture(std::string_view key) {
    const std::string skin = GetSelectedAccessorySkin(key);
    if (skin.empty()) {
        return nullptr;
    }
    std::shared_ptr<Texture> texture = FindTexture(fmt::format("{}{}", SKIN_FOLDER, skin));
    // The map is not consulted before loading; it only keeps the texture alive. The key is the
    // full template name, because UnloadAccessoryTexture erases skins by it. A missing texture is
    // stored as null.
    loadedMap[GetSelectedAccessoryTemplateValue(key)] = texture;
    return texture;
}

std::shared_ptr<Texture> AccessoryManager::GetAccessorySkinTexture(const GearInfo& gear) {
    const std::string skin = GetAccessorySkin(gear);
    if (skin.empty()) {
        return nullptr;
    }
    std::shared_ptr<Texture> texture = FindTexture(fmt::format("{}{}", SKIN_FOLDER, skin));
    loadedMap[gear.Template] = texture;
    return texture;
}

std::shared_ptr<Texture> AccessoryManager::GetAccessoryTemplateSkinTexture(std::string_view name) {
    const std::string skin = GetSkinFromString(name);
    // Static, so nothing goes into loadedMap and the caller's pointer is the only hold taken here.
    return skin.empty() ? nullptr : FindTexture(fmt::format("{}{}", SKIN_FOLDER, skin));
}

std::shared_ptr<Texture> AccessoryManager::LoadSelectedBaseTexture(std::string_view key) {
    return LoadBase(key, GetSelectedAccessoryUnskinned(key));
}

std::shared_ptr<Texture> AccessoryManager::LoadBaseTexture(std::string_view key, const GearInfo& gear) {
    return LoadBase(key, GetAccessoryUnskinned(gear));
}

std::shared_ptr<Texture> AccessoryManager::LoadBase(std::string_view key, const std::string& unskinned) {
    const std::string folder = GetTexturePath(key);
    std::shared_ptr<Texture> texture = FindTexture(folder + unskinned);
    // A missing base texture is logged, yet null is still stored and returned, so callers must
    // cope with null.
    if (!texture) {
        Log::Error("Texture does not exist: {} for unskinned: {}", folder, unskinned);
    }
    loadedMap[unskinned] = texture;
    return texture;
}

std::string AccessoryManager::GetTexturePath(std::string_view key) {
    const KeyFolders* folders = FoldersOf(key);
    // A key without a row, such as "skinID", gives the bare "Character/Texture/".
    return fmt::format("{}{}", TEXTURE_FOLDER, folders != nullptr ? folders->textureFolder : std::string_view());
}

std::string AccessoryManager::GetTexturePathFromItemInfo(const GearInfo& gear) {
    const std::string_view folder = FolderOfTag(gear.Tag);
    if (folder.empty()) {
        return {};
    }
    // A skin replaces the base texture: a hat "Basic_Tiger" gives "Character/Skin/Tiger", and
    // "Basic" gives "Character/Texture/Hat/Basic". The path is only built, not checked for
    // existence.
    const std::string skin = GetSkinFromString(gear.Template);
    if (!skin.empty()) {
        return fmt::format("{}{}", SKIN_FOLDER, skin);
    }
    return fmt::format("{}{}{}", TEXTURE_FOLDER, folder, UnskinString(gear.Template));
}

std::string AccessoryManager::GetCharacterTexturePathFromAvatarInfo(const AvatarInfo& character) {
    // A character names its skin in a field of its own, so that name is used whole and not cut out
    // of the template name.
    if (!character.Skin.empty()) {
        return fmt::format("{}{}", SKIN_FOLDER, character.Skin);
    }
    return fmt::format("{}Avatar/{}", TEXTURE_FOLDER, UnskinString(character.Template));
}

bool AccessoryManager::IsDirty() const {
    // Walks mapArray, so a key taken out of that list is no longer watched, even if dirtyMap still
    // holds it.
    for (const KeyValue& entry : mapArray) {
        const auto seen = dirtyMap.find(entry.key);
        if (seen != dirtyMap.end() && seen->second != GetSelectedAccessoryTemplateValue(entry.key)) {
            return true;
        }
    }
    return false;
}

void AccessoryManager::Unload() {
    for (const KeyValue& entry : mapArray) {
        const std::string current = GetSelectedAccessoryTemplateValue(entry.key);
        const auto seen = dirtyMap.find(entry.key);
        // On the first call nothing has been seen yet, so selections are only recorded. The
        // comparison must come before the assignment below, which overwrites the old value that
        // the release needs.
        if (seen != dirtyMap.end() && seen->second != current) {
            UnloadAccessoryTexture(seen->second, current);
        }
        dirtyMap[entry.key] = current;
    }
}

void AccessoryManager::UnloadAccessoryTexture(const std::string& oldValue, const std::string& newValue) {
    Log::Info("Unloading {}, new is {}", oldValue, newValue);
    // Letting go of the cached copy frees the texture only once no material wears it any more.
    const std::string oldSkin = GetSkinFromString(oldValue);
    // Skin and base are judged separately. Going from "Basic_Tiger" to "Basic_Wolf" erases the
    // entry "Basic_Tiger" but keeps "Basic", which the new gear still uses.
    if (!oldSkin.empty() && oldSkin != GetSkinFromString(newValue) && loadedMap.erase(oldValue) > 0) {
        Log::Info("Unloading skin {}", oldSkin);
    }
    const std::string oldUnskinned = UnskinString(oldValue);
    // A bare skin name such as "Tiger" has no underscore, so the avatar's skin texture is released
    // here, under its whole name.
    if (!oldUnskinned.empty() && oldUnskinned != UnskinString(newValue) && loadedMap.erase(oldUnskinned) > 0) {
        Log::Info("Unloading unskinned {}", oldUnskinned);
    }
}

namespace {

// Only logs, so one run of the check reports every missing resource instead of ending at the
// first.
void RequireTemplate(const std::string& path, const std::string& error) {
    if (!Templates::Exists(path)) {
        Log::Error("{}", error);
    }
}

void RequireTexture(const std::string& path, const std::string& error) {
    if (!Texture::Exists(path)) {
        Log::Error("{}", error);
    }
}

void ValidateCharacters() {
    for (const std::shared_ptr<ItemInfo>& item : Shop::Instance()->GetItemsByType("Character")) {
        const auto character = std::dynamic_pointer_cast<AvatarInfo>(item);
        // Items that are not AvatarInfo or are not enabled are passed over without an error.
        if (!character || !character->Enabled) {
            continue;
        }
        RequireTemplate(fmt::format("Character/Body/{}_Body_Base", character->Template),
                        fmt::format("Avatar body {} does not exist", character->Template));
        RequireTemplate(fmt::format("Character/Head/{}_Head_Base", character->Head),
                        fmt::format("Avatar head {} does not exist", character->Head));
        // Either the skin or the base texture is required, not both, because a skin takes the
        // place of the base.
        if (!character->Skin.empty()) {
            RequireTexture(fmt::format("Character/Skin/{}", character->Skin),
                           fmt::format("Avatar skin does not exist: {}", character->Skin));
        } else {
            RequireTexture(fmt::format("Character/Texture/Avatar/{}", character->Template),
                           fmt::format("Avatar base texture does not exist: {}", character->Template));
        }
    }
}

void ValidateGear() {
    for (const std::shared_ptr<ItemInfo>& item : Shop::Instance()->GetItemsByType("Gear")) {
        const auto gear = std::dynamic_pointer_cast<GearInfo>(item);
        // The cast may give null, so the tag is read only behind a test; the empty folder then
        // leads to the skip below.
        const std::string_view folder = gear ? FolderOfTag(gear->Tag) : std::string_view();
        if (!gear || !gear->Enabled || folder.empty()) {
            continue;
        }
        const std::string unskinned = AccessoryManager::UnskinString(gear->Template);
        RequireTemplate(fmt::format("Character/{}{}", folder, unskinned),
                        fmt::format("Resource does not exist: Character/{}{}", folder, gear->Template));
        // For hats and snowboards only the template is checked, not the texture.
        if (gear->Tag == "Hat" || gear->Tag == "Snowboard") {
            continue;
        }
        const std::string skin = AccessoryManager::GetSkinFromString(gear->Template);
        // A jetpack "Basic_Tiger" needs "Character/Skin/Tiger", while "Basic" needs
        // "Character/Texture/Jetpack/Basic".
        const std::string texture = skin.empty() ? fmt::format("Character/Texture/{}{}", folder, unskinned)
                                                 : fmt::format("Character/Skin/{}", skin);
        RequireTexture(texture, fmt::format("Resource does not exist: {}", texture));
    }
}

}  // namespace

void AccessoryManager::ValidateAll() {
    // Only whether each resource exists is asked, so nothing is loaded that would need unloading again.
    ValidateCharacters();
    ValidateGear();
}

}  // namespace vallundo
