#pragma once

#include <memory>
#include <vector>

#include "avatar/vehicles/vehicle.h"

namespace vallundo {

class Material;
class SnowmobileLight;

/// Ridden on the ground: it takes hits and side impacts until it breaks. Broken, it explodes at once; dropped whole,
/// it rolls on as a body and explodes after `autoDestroyTime`.
class VehicleSnowmobile final : public Vehicle {
public:
    float autoDestroyTime = 5.0f;                ///< Seconds that a dropped snowmobile lives.
    float sideImpactInvulnerabilityTime = 0.5f;  ///< Given to the rider by a side impact.
    Ref<SceneObject> fxContainer;                ///< The snow spray; may be unset.
    std::shared_ptr<Material> tracksMaterial;    ///< Scrolls under the rider; may be unset.
    std::vector<Ref<Transform>> wheels;
    Vec3 rotationAxis{0.0f, 0.0f, 1.0f};  ///< Euler degrees a second of wheel spin at full speed.
    float wheelAngularVelocityMultiplier = 1.0f;
    Ref<SnowmobileLight> frontLight;

    void Describe(Fields& fields) override;

    int MaxDamageResistance() override;
    int GetShopItemId() override { return 104; }
    void Unequip() override;
    float GetAvatarMaxSpeed() override;
    float GetAvatarAcceleration() override;

    void UpdateSnowmobile(float /*dt*/) {}
    /// Costs one fuel, unless nitro or a challenge protects it.
    void VehicleSideImpact();
    bool IsDropped() const { return unequiped; }

protected:
    void OnAddedToAvatar() override;
    void OnRemovedFromAvatar() override;
    void OnVehicleDamaged() override;
    void OnVehicleDestroyed() override;
    void Tick() override;

private:
    void UpdateCarried();
    /// Its tracks material becomes a copy of its own, on every renderer that showed the shared one.
    void UseOwnTracksMaterial();
    /// Eases the wheels toward that share of their full spin.
    void SmoothWheelSpeed(float target);
    void SpinWheels();

    float rotationVelocity = 0.0f;
    float rotationAcceleration = 0.0f;
    bool unequiped = false;
    float destroyTime = 0.0f;
    bool wasOnAir = false;
};

}  // namespace vallundo
