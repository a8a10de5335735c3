#pragma once

#include "core/entity_types.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "gui3d/gui3d_skin.h"

namespace vallundo {

class GameEvent;
class GUI3DObject;
class GUI3DTransition;
class ItemInfo;
class Referable;
class Vehicle;

/// The ridden vehicle's icon and its fuel gauge. It sleeps while nothing is ridden, and the equip event wakes it.
class FuelGUI final : public Component {
public:
    Ref<GUI3DObject> Icon;
    Ref<GUI3DObject> FuelIndicator;  ///< Moves along its local z from Position1 (empty) to Position2 (full).
    float Position1 = 0.0f;
    float Position2 = 0.0f;

    void Describe(Fields& fields) override;

    void UpdateIcons();
    void UpdateVehicleIcon(VehicleType vehicleType);
    void UpdateVehicleFuel(Vehicle& vehicle);
    void ShowVehicleInfo(Vehicle& vehicle);
    /// The item's own picture, else the default icon of the group, else none.
    static GUI3DSkinType GetVehicleSkin(std::string_view defaultGroup, std::string_view defaultIcon,
                                        const ItemInfo* currentItem);
    VehicleType LastVehicleType() const { return lastVehicleType; }
    float LastFuelNormalized() const { return lastFuelNormalized; }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnDeactivated() override;
    void Tick() override;
    void OnVehicleEquipped(const Referable* sender, const GameEvent& event);
    void OnReset();
    void ReleaseSkin();

    Ref<GUI3DTransition> transition;
    float lastFuelNormalized = 0.0f;
    float diff = 0.0f;
    Vec3 position;
    GUI3DSkinType jetpackIcon = GUI3DSkinType::None;
    GUI3DSkinType snowballIcon = GUI3DSkinType::None;
    GUI3DSkinType snowmobileIcon = GUI3DSkinType::None;
    GUI3DSkinType birdIcon = GUI3DSkinType::None;
    GUI3DSkinType bombIcon = GUI3DSkinType::None;
    VehicleType lastVehicleType = VehicleType::None;
    std::string lastSkin;  ///< The picture of the skin whose use this gauge counts; empty for none.
    bool subscribedReset = false;
};

/// The nitro gauge: shown while there is nitro, its needle at Position2 when full.
class NitroGUI final : public Component {
public:
    Ref<GUI3DObject> NitroIndicator;
    float Position1 = 0.0f;
    float Position2 = 0.0f;

    void Describe(Fields& fields) override;
    void ShowNitro(float nitroFuel);

private:
    void OnCreated() override;
    void Tick() override;

    Ref<GUI3DTransition> transition;
    float lastNitroFuel = -1.0f;
    float diff = 0.0f;
    Vec3 position;
};

}  // namespace vallundo
