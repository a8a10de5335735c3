#pragma once

#include <vector>

#include "avatar/vehicles/vehicle.h"

namespace vallundo {

class Light;
class ParticleSystem;

/// Worn on the back, in the avatar's own jetpack slot, beside any other mount: powered flight while its state runs.
/// Dropped, it falls as a body, smokes and explodes after `autoDestroyTime`.
class VehicleJetpack : public Vehicle {
public:
    /// Seconds between two flying poses of the rider; the jetpack itself does not read it.
    static constexpr float AVATAR_FLY_ANIMATION_COOLDOWN_TIME = 1.0f;
    float flyAcceleration = 0.0f;  ///< Metres a second squared upward while flying; must beat gravity to climb.
    std::vector<Ref<ParticleSystem>> particleSystems;  ///< Thrust effects, playing only while in use.
    std::vector<Ref<SceneObject>> thrusts;             ///< Flames, shown only while in use, flickering in size.
    std::vector<Ref<SceneObject>> rotors;              ///< Spinning parts.
    Ref<Light> jetpackLight;                           ///< Flickers while carried; may be unset.
    Vec3 rotorsAxis{0.0f, 0.0f, 1.0f};                 ///< Local axis of the rotors' spin.
    float rotorVelocityDifferential = 1.0f;            ///< Degrees a second of rotor spin.
    float autoDestroyTime = 5.0f;                      ///< Seconds that a dropped jetpack lives.

    void Describe(Fields& fields) override;

    bool CanFly() override { return true; }
    int GetShopItemId() override { return 101; }
    void Unequip() override;
    float GetAvatarMaxSpeed() override;
    float GetAvatarAcceleration() override;

    /// One physics step of flight: burns fuel, stops a fall and climbs while below the ceiling over the track.
    void UpdateFlying(float dt);
    void UpdateAnimations(float dt);

    bool IsDropped() const { return unequiped; }
    float DestroyTime() const { return destroyTime; }

protected:
    void OnVehicleAwake() override;
    void OnVehicleActivated() override;
    void OnVehicleDeactivated() override;
    void OnAddedToAvatar() override;
    void OnRemovedFromAvatar() override;
    void Tick() override;

    void ShowThrust(bool show);

    bool unequiped = false;
    float destroyTime = 0.0f;
    std::vector<Vec3> thrustScaleArray;
    bool hasLight = false;
};

}  // namespace vallundo
