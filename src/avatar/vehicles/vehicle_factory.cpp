/*
 * Resolves a template path for each mount type, keeps the templates it finds in a map and makes
 * mounts from them. A reload empties the maps, takes the aliases that the challenge imposes and
 * only then loads, because the path lookup reads those aliases. Creation prefers a usable template
 * from the given character and otherwise takes the loaded one. Template and skin are settled
 * together before anything is instantiated, so that a skin is not put on a template it does not
 * belong to.
 */
#include "avatar/vehicles/vehicle_factory.h"

#include "avatar/vehicles/vehicle.h"
#include "challenges/mob_mission_manager.h"
#include "character/accessory_manager.h"
#include "character/char_builder.h"
#include "character/character_customization.h"
#include "character/quality_manager.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "run/game_mode_manager.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(VehicleFactory);

namespace {

/// The shop's gear that the challenge names for its mount: an id that is empty, no number, no item or no gear is
/// none, and the player rides his own.
std::shared_ptr<GearInfo> ImposedGear(const PimoMobRequirements& requirements) {
    // Gear without a mount type would have no slot among the aliases, so both must be given before
    // the id is parsed.
    if (Vehicle::RequiredBy(requirements.Vehicle) == VehicleType::None || requirements.VehicleShopItemId.empty()) {
        return nullptr;
    }
    const std::optional<int> id = ParseInt(requirements.VehicleShopItemId);
    if (!id) {
        return nullptr;
    }
    // The catalog is made on first use, which a run started straight into a challenge may be.
    return std::dynamic_pointer_cast<GearInfo>(Shop::Instance()->GetItem(*id));
}

}  // namespace

// The first load happens here, so that CreateVehicle has templates even before a run asks for a
// reload.
void VehicleFactory::Initialize() {
    ReloadVehicles();
}

void VehicleFactory::ReloadVehicles() {
    // All three maps are emptied before anything is read: an alias left from the last challenge
    // would otherwise steer GetVehiclePath in a run that imposes nothing.
    templates.clear();
    vehicleAliasGearInfo.clear();
    vehicleAliasSkinId.clear();
    // Must come before the loop, since LoadVehicle asks GetVehiclePath, which looks at the aliases
    // first. With a timed bomb and no imposed jetpack gear, the jetpack's path becomes
    // "Character/Jetpack/BombJetpack".
    UpdateVehicleAliasFromMob();
    for (const VehicleType type :
         {VehicleType::Bird, VehicleType::Snowmobile, VehicleType::Snowball, VehicleType::Jetpack}) {
        LoadVehicle(type);
    }
}

void VehicleFactory::UpdateVehicleAliasFromMob() {
    const PimoMobRequirements* requirements = MobMissionManager::RunRequirements();
    if (requirements == nullptr) {
        return;
    }
    if (std::shared_ptr<GearInfo> gear = ImposedGear(*requirements)) {
        vehicleAliasGearInfo[Vehicle::RequiredBy(requirements->Vehicle)] = std::move(gear);
    }
    // Independent of the gear above. If a challenge sets both for the jetpack, the gear wins,
    // because the readers look for gear before they look for a name.
    if (requirements->HasTimedBomb()) {
        vehicleAliasSkinId[VehicleType::Jetpack] = VehicleSkinIds::BOMB_JETPACK_SKIN_ID;
    }
}

const GearInfo* VehicleFactory::GetVehicleAliasGearInfo(VehicleType type) const {
    const auto found = vehicleAliasGearInfo.find(type);
    return found != vehicleAliasGearInfo.end() ? found->second.get() : nullptr;
}

void VehicleFactory::SetVehicleAliasSkinId(VehicleType type, std::string name) {
    // An empty name is erased and not stored: the readers go by the presence of an entry, so an
    // empty one would give a bare folder as path and keep the player's skin off the mount.
    if (name.empty()) {
        vehicleAliasSkinId.erase(type);
    } else {
        vehicleAliasSkinId[type] = std::move(name);
    }
}

// Callers take the empty key as "no accessory": GetVehiclePath then falls back to the default
// path, and CreateVehicle leaves the loaded template's look alone.
std::string_view VehicleFactory::GetVehicleAccesoryType(VehicleType type) {
    switch (type) {
        case VehicleType::Jetpack:
            return AccessoryManager::JETPACK_KEY;
        case VehicleType::Bird:
            return AccessoryManager::BIRD_KEY;
        case VehicleType::Snowmobile:
            return AccessoryManager::SNOWMOBILE_KEY;
        default:
            return "";
    }
}

// Each root ends in a slash, so that a template name can be appended as it is: "Character/Bird/"
// and "Bird" give "Character/Bird/Bird".
std::string VehicleFactory::GetTemplateRootPath(VehicleType type) {
    switch (type) {
        case VehicleType::Jetpack:
            return "Character/Jetpack/";
        case VehicleType::Snowball:
            return "Character/Snowball/";
        case VehicleType::Bird:
            return "Character/Bird/";
        case VehicleType::Snowmobile:
            return "Character/Snowmobile/";
        default:
            return "";
    }
}

std::string VehicleFactory::GetDefaultTemplatePath(VehicleType type) {
    switch (type) {
        case VehicleType::Jetpack:
            return GetTemplateRootPath(type) + std::string(VehicleSkinIds::DEFAULT_JETPACK_SKIN_ID);
        case VehicleType::Snowball:
            return GetTemplateRootPath(type) + std::string(VehicleSkinIds::DEFAULT_SNOWBALL_SKIN_ID);
        case VehicleType::Bird:
            return GetTemplateRootPath(type) + std::string(VehicleSkinIds::DEFAULT_BIRD_SKIN_ID);
        case VehicleType::Snowmobile:
            return GetTemplateRootPath(type) + std::string(VehicleSkinIds::DEFAULT_SNOWMOBILE_SKIN_ID);
        default:
            return "";
    }
}

std::string VehicleFactory::GetVehiclePath(VehicleType type) const {
    const std::string root = GetTemplateRootPath(type);
    // The order is the precedence: gear imposed by the challenge, then an alias name, then the
    // player's selection, then the default.
    if (const GearInfo* gear = GetVehicleAliasGearInfo(type)) {
        return root + AccessoryManager::GetAccessoryUnskinned(*gear);
    }
    if (const auto alias = vehicleAliasSkinId.find(type); alias != vehicleAliasSkinId.end()) {
        return root + alias->second;
    }
    // Tested after the aliases, so a snowball can still be replaced by name although it has no
    // accessory key.
    if (type == VehicleType::Snowball) {
        return root + std::string(VehicleSkinIds::DEFAULT_SNOWBALL_SKIN_ID);
    }
    // Without a selected accessory the name would be empty: the default stands in, so that the power-up placer,
    // which reads this path too, names a template that exists.
    const std::string_view key = GetVehicleAccesoryType(type);
    if (key.empty() || !AccessoryManager::IsAvailable()) {
        return GetDefaultTemplatePath(type);
    }
    const std::string selected = AccessoryManager::Instance()->GetSelectedAccessoryUnskinned(key);
    return selected.empty() ? GetDefaultTemplatePath(type) : root + selected;
}

// Leaves an entry for the type in each case: the wanted template, the default one, or null if
// neither exists. The default is not tested for a mount here; CreateVehicle finds that out on the
// made object.
void VehicleFactory::LoadVehicle(VehicleType type) {
    const std::string path = GetVehiclePath(type);
    SceneObject* found = Templates::Exists(path) ? Templates::Find(path) : nullptr;
    // A template without a mount on it could be made but not ridden: it counts as missing.
    if (found != nullptr && found->GetComponent<Vehicle>() != nullptr) {
        templates[type] = found;
        return;
    }
    const std::string fallback = GetDefaultTemplatePath(type);
    Log::Warning("No {} template at '{}'; using the default '{}'", NameOf(type), path, fallback);
    templates[type] = Templates::Exists(fallback) ? Templates::Find(fallback) : nullptr;
}

Vehicle* VehicleFactory::CreateVehicle(VehicleType type, const CharacterCustomization* customization) {
    return CreateVehicle(type, ZERO, NO_ROTATION, customization);
}

// Returns null if no template is found or the made object has no mount; in the second case the
// object is destroyed again, so nothing stays behind in the scene.
Vehicle* VehicleFactory::CreateVehicle(VehicleType type, Vec3 position, Quat rotation,
                                       const CharacterCustomization* customization) {
    SceneObject* chosen = nullptr;
    std::shared_ptr<Texture> skin;
    bool reskin = false;
    if (customization != nullptr) {
        switch (type) {
            case VehicleType::Jetpack:
                chosen = customization->jetpackTemplate;
                skin = customization->jetpackSkin;
                break;
            case VehicleType::Bird:
                chosen = customization->birdTemplate;
                skin = customization->birdSkin;
                break;
            case VehicleType::Snowmobile:
                chosen = customization->snowmobileTemplate;
                skin = customization->snowmobileSkin;
                break;
            default:
                break;
        }
        // A character's template that comes without a skin keeps its own look.
        reskin = chosen != nullptr && skin != nullptr;
        // Likewise a character's gear template without a mount: the loaded one is made instead.
        if (chosen != nullptr && chosen->GetComponent<Vehicle>() == nullptr) {
            chosen = nullptr;
        }
    }
    if (chosen == nullptr) {
        // A skin from the customization belongs to the template just rejected, so it is dropped
        // and chosen anew for the loaded one.
        skin = nullptr;
        reskin = false;
        // LoadVehicle may have stored null, so `chosen` can still be null after this and is tested
        // again below.
        if (const auto loaded = templates.find(type); loaded != templates.end()) {
            chosen = loaded->second;
        }
        const std::string_view key = GetVehicleAccesoryType(type);
        const GearInfo* imposedGear = GetVehicleAliasGearInfo(type);
        const bool imposedTemplate = vehicleAliasSkinId.contains(type);
        if (chosen != nullptr && !key.empty() && AccessoryManager::IsAvailable()) {
            AccessoryManager& accessories = *AccessoryManager::Instance();
            if (imposedGear != nullptr) {
                // The gear's own skin comes first, its base texture second. The player's selection
                // is not asked, as it may belong to another model.
                skin = accessories.GetAccessorySkinTexture(*imposedGear);
                if (!skin) {
                    skin = accessories.LoadBaseTexture(key, *imposedGear);
                }
                reskin = true;
            } else if (!imposedTemplate) {
                // Reached only without an alias name. A template imposed by name alone, such as
                // the bomb jetpack, keeps its look instead of getting the skin of the player's
                // selected gear.
                skin = accessories.GetSelectedAccessorySkinTexture(key);
                if (!skin) {
                    skin = accessories.LoadSelectedBaseTexture(key);
                }
                reskin = true;
            }
        }
    }
    if (chosen == nullptr) {
        Log::Warning("Could not instantiate vehicle {}", NameOf(type));
        return nullptr;
    }

    SceneObject& made = Instantiate(*chosen, position, rotation);
    Vehicle* vehicle = made.GetComponent<Vehicle>();
    if (vehicle == nullptr) {
        // A default template without a mount on it: nothing to ride.
        vallundo::Destroy(&made);
        Log::Warning("Could not instantiate vehicle {}", NameOf(type));
        return nullptr;
    }
    // The better material goes on before the skin: in the other order, this swap could replace
    // materials that had just been reskinned.
    if (vehicle->highQualityMaterial && QualityManager::HasHighQualityShading()) {
        for (const Ref<Renderer>& renderer : vehicle->vehicleRenderers) {
            if (renderer) {
                renderer->SetSharedMaterial(vehicle->highQualityMaterial);
            }
        }
    }
    if (reskin && skin) {
        CharBuilder::RecursiveReskin(made.GetTransform(), skin, true);
    }
    // Comes last, when the material swap and the reskin are done, so that it works on the mount's
    // final materials.
    vehicle->RegisterUsedMaterialsInLightningManager();
    return vehicle;
}

}  // namespace vallundo
