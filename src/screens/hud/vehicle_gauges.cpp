/*
 * Drives two needle gauges, each mapping a fuel share onto a line between two z positions, and the
 * icon of the ridden vehicle. The fuel gauge disables itself at creation; the equip event draws
 * it, starts its intro and enables it, and its Tick then follows the vehicle until none is active
 * or the mode hides fuel. The nitro gauge has no such event and polls the player's flags every
 * tick. Both cache the last drawn value to skip needless work, and the fuel gauge also holds a
 * reference on its icon's texture that must be given back.
 */
#include "screens/hud/vehicle_gauges.h"

#include <algorithm>

#include "avatar/avatar_flags.h"
#include "avatar/player/player_avatar.h"
#include "avatar/vehicles/vehicle.h"
#include "avatar/vehicles/vehicle_factory.h"
#include "character/char_helper.h"
#include "character/quality_manager.h"
#include "core/events/game_events.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_transition.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(FuelGUI);
REGISTER_COMPONENT(NitroGUI);

namespace {

// Starts only from Hide or Outro, because the nitro gauge calls this every tick and an intro
// already running or finished must not restart. A gauge on its way out is turned back.
void Intro(GUI3DTransition* transition) {
    if (transition != nullptr && (transition->CurrentState == GUI3DTransition::States::Hide ||
                                  transition->CurrentState == GUI3DTransition::States::Outro)) {
        transition->StartIntroTransition();
    }
}

void Outro(GUI3DTransition* transition) {
    if (transition != nullptr && transition->CurrentState != GUI3DTransition::States::Hide &&
        transition->CurrentState != GUI3DTransition::States::Outro) {
        transition->StartOutroTransition();
    }
}

/// The gear that a challenge imposes for the type, else the player's own.
std::shared_ptr<GearInfo> Worn(VehicleType type, std::shared_ptr<GearInfo> own) {
    if (VehicleFactory::IsAvailable()) {
        // A null alias means nothing is imposed. The fallback may be null too, as when there is no
        // shop, and the caller then ends up with the default icon.
        if (std::shared_ptr<GearInfo> imposed = VehicleFactory::Instance()->GetVehicleAliasGearInfo(type)) {
            return imposed;
        }
    }
    return own;
}

void MoveAlongZ(GUI3DObject* indicator, Vec3 position, float z) {
    if (indicator != nullptr) {
        indicator->GetTransform().SetLocalPosition({position.x, position.y, z});
    }
}

}  // namespace

// FuelGUI

void FuelGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Icon", Icon);
    fields.Add("FuelIndicator", FuelIndicator);
    fields.Add("Position1", Position1);
    fields.Add("Position2", Position2);
}

void FuelGUI::OnCreated() {
    transition = GetComponent<GUI3DTransition>();
    lastFuelNormalized = 0.0f;
    // Signed, so the needle may run either way: with Position1 at 4 and Position2 at -2, diff is
    // -6 and half fuel puts it at 4 + 0.5 * -6 = 1.
    diff = Position2 - Position1;
    if (FuelIndicator) {
        // Only x and y of this are used later; they keep the needle on the line where the layout
        // placed it.
        position = FuelIndicator->GetTransform().LocalPosition();
    }
    GameEventDispatcher::AddListener(VehicleEquippedEvent::EVENT_ID, {this, &FuelGUI::OnVehicleEquipped});
    if (GameLogic::IsAvailable()) {
        GameLogic::Instance()->OnResetEvent.Add({this, &FuelGUI::OnReset});
        // Remembers that the listener was really added, since GameLogic may be absent now and
        // present at destruction, or the other way round.
        subscribedReset = true;
    }
    UpdateIcons();
    SetEnabled(false);
}

void FuelGUI::OnDestroyed() {
    GameEventDispatcher::RemoveListener(VehicleEquippedEvent::EVENT_ID, {this, &FuelGUI::OnVehicleEquipped});
    if (subscribedReset && GameLogic::IsAvailable()) {
        GameLogic::Instance()->OnResetEvent.Remove({this, &FuelGUI::OnReset});
    }
    ReleaseSkin();
}

void FuelGUI::OnDeactivated() {
    UpdateVehicleIcon(VehicleType::None);
}

void FuelGUI::OnReset() {
    // Forgetting the type makes the next icon update run in full even for the same vehicle, so it
    // picks up the skins looked up again below.
    lastVehicleType = VehicleType::None;
    UpdateIcons();
}

void FuelGUI::UpdateIcons() {
    Shop* shop = Shop::IsAvailable() ? Shop::Instance() : nullptr;
    // The shared pointer returned by Worn lives until the end of the whole statement, so the raw
    // pointer stays valid during the lookup.
    jetpackIcon = GetVehicleSkin("Vehicle_Icons", "Icon_Jetpack",
                                 Worn(VehicleType::Jetpack, shop ? shop->GetCurrentJetpack() : nullptr).get());
    snowmobileIcon = GetVehicleSkin("Vehicle_Icons", "Icon_Snowmobile",
                                    Worn(VehicleType::Snowmobile, shop ? shop->GetCurrentSnowmobile() : nullptr).get());
    birdIcon = GetVehicleSkin("Vehicle_Icons", "Icon_Bird",
                              Worn(VehicleType::Bird, shop ? shop->GetCurrentAirMount() : nullptr).get());
    snowballIcon = GetVehicleSkin("Vehicle_Icons", "Icon_Snowball", nullptr);
    bombIcon = GetVehicleSkin("Vehicle_Icons", "Icon_Bomb", nullptr);
}

GUI3DSkinType FuelGUI::GetVehicleSkin(std::string_view defaultGroup, std::string_view defaultIcon,
                                      const ItemInfo* currentItem) {
    const GUI3DGlobalParameters& parameters = GUI3DGlobalParameters::Instance();
    if (currentItem != nullptr) {
        const GUI3DSkinType picture = parameters.GetSkinType(currentItem->PictureGroup, currentItem->PictureName);
        if (QualityManager::HasHDIcons()) {
            const GUI3DSkinType hd = parameters.GetSkinType(currentItem->HdPictureGroup, currentItem->HdPictureName);
            if (hd != GUI3DSkinType::None && picture != GUI3DSkinType::None) {
                // The HD material is loaded against the normal picture, so both skins must exist;
                // with an HD skin alone it is returned without this load.
                GUI3DGlobalParameters::Instance().LoadHDMaterial(hd, picture, false);
                return hd;
            }
            if (hd != GUI3DSkinType::None) {
                return hd;
            }
        } else if (picture != GUI3DSkinType::None) {
            return picture;
        }
    }
    return parameters.GetSkinType(defaultGroup, defaultIcon);
}

void FuelGUI::OnVehicleEquipped(const Referable*, const GameEvent&) {
    PlayerAvatar* player = CharHelper::GetAvatar();
    Vehicle* vehicle = player != nullptr ? player->ActiveVehicle() : nullptr;
    // Where the mode shows no fuel the gauge stays asleep, and only another equip event gives it a
    // new chance.
    if (vehicle == nullptr || !GameModeManager::ShowVehicleFuel()) {
        return;
    }
    // Icon and needle are set before the intro starts, so the gauge does not come in with the last
    // vehicle's values.
    ShowVehicleInfo(*vehicle);
    Intro(transition.Get());
    SetEnabled(true);
}

void FuelGUI::Tick() {
    PlayerAvatar* player = CharHelper::GetAvatar();
    Vehicle* vehicle = player != nullptr ? player->ActiveVehicle() : nullptr;
    if (vehicle != nullptr && GameModeManager::ShowVehicleFuel()) {
        ShowVehicleInfo(*vehicle);
        return;
    }
    Outro(transition.Get());
    // Ends the polling; from here the equip event has to enable the gauge again.
    SetEnabled(false);
}

void FuelGUI::ShowVehicleInfo(Vehicle& vehicle) {
    UpdateVehicleFuel(vehicle);
    UpdateVehicleIcon(vehicle.vehicleType);
}

void FuelGUI::UpdateVehicleFuel(Vehicle& vehicle) {
    const float most = vehicle.MaxFuel();
    float fuel = most > 0.0f ? vehicle.Fuel() / most : 0.0f;
    // A snowmobile shows whichever runs out first, fuel or resistance. With 60 of 100 fuel and 1
    // of 4 resistance left, the shares are 0.6 and 0.25, and the needle shows 0.25. The casts
    // matter, as 1 / 4 in integers would give 0.
    if (vehicle.vehicleType == VehicleType::Snowmobile) {
        const int resistance = vehicle.MaxDamageResistance();
        const float health =
            resistance > 0 ? static_cast<float>(vehicle.DamageResistance()) / static_cast<float>(resistance) : 0.0f;
        fuel = std::min(fuel, health);
    }
    fuel = std::clamp(fuel, 0.0f, 1.0f);
    if (fuel != lastFuelNormalized) {
        lastFuelNormalized = fuel;
        MoveAlongZ(FuelIndicator.Get(), position, Position1 + fuel * diff);
    }
}

void FuelGUI::UpdateVehicleIcon(VehicleType vehicleType) {
    if (vehicleType == lastVehicleType) {
        return;
    }
    lastVehicleType = vehicleType;
    if (!Icon) {
        return;
    }
    Icon->ObjectSize = {};
    // The old texture's reference is given back before lastSkin is overwritten below, or its name
    // would be lost and the count never lowered.
    ReleaseSkin();
    GUI3DSkinType skin = GUI3DSkinType::None;
    Vec3 scale{1.0f};
    switch (vehicleType) {
        case VehicleType::None:
            // With no vehicle the skin stays None, which hides the icon further down.
            break;
        case VehicleType::Jetpack:
            skin = jetpackIcon, scale = {0.66f, 0.66f, 1.0f};
            break;
        case VehicleType::Bird:
            skin = birdIcon, scale = {0.66f, 0.66f, 1.0f};
            break;
        case VehicleType::Snowmobile:
            skin = snowmobileIcon, scale = {0.66f, 0.66f, 1.0f};
            break;
        case VehicleType::Snowball:
            skin = snowballIcon;
            break;
        case VehicleType::JetpackBomb:
            skin = bombIcon;
            break;
    }
    Icon->GetTransform().SetLocalScale(scale);
    Icon->RefreshMaterial(skin);
    Icon->SetVisible(skin != GUI3DSkinType::None);
    if (const GUI3DSkin* used = GUI3DGlobalParameters::Instance().GetSkin(skin); used != nullptr && used->IsVolatile) {
        // The name is kept so that the release lowers the count of the very texture raised here,
        // whatever skin is current by then.
        lastSkin = used->TextureName;
        GUI3DGlobalParameters::Instance().IncreaseVolatileTextureReferenceCount(lastSkin);
    }
}

void FuelGUI::ReleaseSkin() {
    if (!lastSkin.empty()) {
        GUI3DGlobalParameters::Instance().DecreaseVolatileTextureReferenceCount(lastSkin);
        // Clearing the name makes a second release do nothing, so deactivation followed by
        // destruction lowers the count once.
        lastSkin.clear();
    }
}

// NitroGUI

void NitroGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("NitroIndicator", NitroIndicator);
    fields.Add("Position1", Position1);
    fields.Add("Position2", Position2);
}

void NitroGUI::OnCreated() {
    transition = GetComponent<GUI3DTransition>();
    diff = Position2 - Position1;
    if (NitroIndicator) {
        position = NitroIndicator->GetTransform().LocalPosition();
    }
}

void NitroGUI::Tick() {
    const PlayerAvatar* player = CharHelper::GetAvatar();
    if (player == nullptr || player->GetFlags() == nullptr) {
        return;
    }
    const float nitro = player->GetFlags()->nitroFuel;
    if (nitro > 0.0f) {
        Intro(transition.Get());
        ShowNitro(nitro);
    } else {
        // The needle is not moved to empty here; it leaves at the last amount drawn.
        Outro(transition.Get());
    }
}

void NitroGUI::ShowNitro(float nitroFuel) {
    // The cache starts at -1, which Tick never passes, so the first positive amount is always
    // drawn.
    if (nitroFuel == lastNitroFuel) {
        return;
    }
    lastNitroFuel = nitroFuel;
    // With Position1 at 1, Position2 at 5 and half of the maximum left, the needle stands at 1 + 4
    // * 0.5 = 3.
    MoveAlongZ(NitroIndicator.Get(), position, Position1 + diff * nitroFuel / AvatarFlags::MAX_NITRO_FUEL);
}

}  // namespace vallundo
