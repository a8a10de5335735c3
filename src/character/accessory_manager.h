#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"

namespace vallundo {

class AvatarInfo;
class GearInfo;
class Texture;

/// Turns what the player has equipped into the templates and textures that a character is built from, and keeps the
/// loaded textures from one run to the next while the gear stays the same.
///
/// A template name is an id ("BasicJetpack") or an id, one underscore and a skin ("Basic_Tiger"), whose texture lies
/// under "Character/Skin/".
class AccessoryManager final : public ComponentSingleton<AccessoryManager> {
public:
    static constexpr std::string_view HAT_KEY = "hatID";
    static constexpr std::string_view SCARF_KEY = "scarfID";
    static constexpr std::string_view SNOWBOARD_KEY = "snowboardID";
    static constexpr std::string_view BODY_KEY = "bodyID";
    static constexpr std::string_view HEAD_KEY = "headID";
    static constexpr std::string_view JETPACK_KEY = "jetpackID";
    static constexpr std::string_view SNOWMOBILE_KEY = "snowmobileID";
    static constexpr std::string_view BIRD_KEY = "birdID";
    static constexpr std::string_view AVATAR_SKIN_KEY = "skinID";

    /// Names taken whole, never split into id and skin.
    static constexpr std::string_view IGNORE_AS_SKIN[] = {"Skull_Base"};

    struct KeyValue {
        std::string key;
        std::string value;

        void Describe(Fields& fields);
    };

    /// The values of the keys when the shop gives none.
    std::vector<KeyValue> mapArray = {
        {"hatID", ""},
        {"scarfID", ""},
        {"snowboardID", "Basic"},
        {"bodyID", "Pimo"},
        {"headID", "Pimo"},
        {"jetpackID", "BasicJetpack"},
        {"snowmobileID", "BasicSnowmobile"},
        {"birdID", "Bird"},
        {"skinID", ""},
    };

    void Describe(Fields& fields) override;

    static std::string UnskinString(std::string_view name);
    /// Empty when the name has no skin, or more than one underscore.
    static std::string GetSkinFromString(std::string_view name);

    /// The selected template name for a key: from the shop, else from mapArray, else empty.
    std::string GetSelectedAccessoryTemplateValue(std::string_view key) const;
    std::string GetSelectedAccessorySkin(std::string_view key) const;
    std::string GetSelectedAccessoryUnskinned(std::string_view key) const;
    static std::string GetAccessorySkin(const GearInfo& gear);
    static std::string GetAccessoryUnskinned(const GearInfo& gear);
    std::string GetPlayerName() const;

    /// Null when nothing is selected or the template does not exist.
    SceneObject* GetSelectedAccessoryTemplate(std::string_view key) const;
    static SceneObject* GetAccessoryTemplateFromGearInfo(const GearInfo* gear);

    /// Null when the selection has no skin or its texture does not exist.
    std::shared_ptr<Texture> GetSelectedAccessorySkinTexture(std::string_view key);
    std::shared_ptr<Texture> GetAccessorySkinTexture(const GearInfo& gear);
    static std::shared_ptr<Texture> GetAccessoryTemplateSkinTexture(std::string_view name);
    /// The texture of the selected id in the key's folder; an error when it does not exist.
    std::shared_ptr<Texture> LoadSelectedBaseTexture(std::string_view key);
    std::shared_ptr<Texture> LoadBaseTexture(std::string_view key, const GearInfo& gear);

    /// "Character/Texture/" and the key's folder.
    static std::string GetTexturePath(std::string_view key);
    static std::string GetTexturePathFromItemInfo(const GearInfo& gear);
    static std::string GetCharacterTexturePathFromAvatarInfo(const AvatarInfo& character);

    /// Whether a selection differs from the one seen at the last Unload. False before the first.
    bool IsDirty() const;
    /// Lets go of the textures of gear that is no longer selected, and remembers the selection.
    void Unload();
    /// The developer's check of the catalog: every character and gear item on offer has its templates and textures.
    /// Logs an error for each that is missing; the game never calls it.
    static void ValidateAll();

private:
    std::shared_ptr<Texture> LoadBase(std::string_view key, const std::string& unskinned);
    void UnloadAccessoryTexture(const std::string& oldValue, const std::string& newValue);

    std::map<std::string, std::shared_ptr<Texture>, std::less<>> loadedMap;
    std::map<std::string, std::string, std::less<>> dirtyMap;
};

}  // namespace vallundo
