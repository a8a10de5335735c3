#pragma once

#include "core/entity_types.h"
#include "items/item.h"

namespace vallundo {

/// Something on the track that spins where it stands and hands out a gift when touched.
class PowerUp : public Item {
public:
    float RotationSpeed = 360.0f;    ///< Degrees a second, about its parent's vertical.
    Ref<Transform> rotateTransform;  ///< The spinning part that carries the model; without it the item spins.

    void Describe(Fields& fields) override;

protected:
    void OnInit() override;
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;
    void Tick() override;
};

/// A power-up that gives a vehicle, showing the model and skin of that vehicle which the player has chosen.
class PowerUpVehicle final : public PowerUp {
public:
    VehicleType vehicleTypeToEquip = VehicleType::None;
    bool dontLoadModel = false;  ///< Keeps the template's own model.

    void Describe(Fields& fields) override;

    /// Whether a rider on `current` may swap to `offered`.
    static bool CanTake(VehicleType current, VehicleType offered);
    const std::string& ShownPath() const { return path; }

protected:
    void OnInit() override;
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;

private:
    void LoadSelectedVehicleMesh();

    std::string path;  ///< The vehicle template now shown.
    Ref<SceneObject> shownVehicle;
};

}  // namespace vallundo
