#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/entity_types.h"
#include "core/singleton.h"
#include "engine/math/rotation.h"

namespace vallundo {

class GearInfo;

struct CharacterCustomization;
class Vehicle;

/// The default template names of the mounts.
namespace VehicleSkinIds {
inline constexpr std::string_view DEFAULT_BIRD_SKIN_ID = "Bird";
inline constexpr std::string_view DEFAULT_SNOWMOBILE_SKIN_ID = "BasicSnowmobile";
inline constexpr std::string_view DEFAULT_SNOWBALL_SKIN_ID = "Snowball";
inline constexpr std::string_view DEFAULT_JETPACK_SKIN_ID = "BasicJetpack";
inline constexpr std::string_view BOMB_JETPACK_SKIN_ID = "BombJetpack";
}  // namespace VehicleSkinIds

/// Loads one template per mount at the start of a run, honouring the player's selected gear, and makes mounts from
/// them with the right skin.
class VehicleFactory final : public ComponentSingleton<VehicleFactory> {
public:
    /// Loads the templates again; the run's start calls it, so changed gear rides in the next run.
    void ReloadVehicles();

    /// The template that the next mount of that type is made from.
    std::string GetVehiclePath(VehicleType type) const;
    /// The accessory key of the type's gear; "" for the snowball and what has none.
    static std::string_view GetVehicleAccesoryType(VehicleType type);
    static std::string GetTemplateRootPath(VehicleType type);
    static std::string GetDefaultTemplatePath(VehicleType type);

    /// Null, with a warning, when the type has no template.
    Vehicle* CreateVehicle(VehicleType type, const CharacterCustomization* customization);
    Vehicle* CreateVehicle(VehicleType type, Vec3 position, Quat rotation, const CharacterCustomization* customization);

    /// A template name that the next loads use in place of the player's gear; empty clears it.
    void SetVehicleAliasSkinId(VehicleType type, std::string name);
    /// The gear that the current mob challenge imposes for that type, or null.
    std::shared_ptr<GearInfo> GetVehicleAliasGearInfo(VehicleType type) const;

protected:
    void Initialize() override;

private:
    /// A timed-bomb challenge rides the bomb jetpack.
    void UpdateVehicleAliasFromMob();
    void LoadVehicle(VehicleType type);

    std::map<VehicleType, SceneObject*> templates;
    std::map<VehicleType, std::shared_ptr<GearInfo>> vehicleAliasGearInfo;
    std::map<VehicleType, std::string> vehicleAliasSkinId;
};

}  // namespace vallundo
