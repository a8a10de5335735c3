#pragma once

#include <vector>

#include "core/entity_types.h"
#include "engine/base/enum_names.h"
#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Avatar;
class Material;
class Renderer;
enum class PimoMobVehicleType;

enum class VehicleInputMode {
    Continuous = 0,  ///< The use-vehicle input stays set while a button is held.
    Single = 1,      ///< It is cleared after each physics step, so one press acts once.
};
ENUM_NAMES(VehicleInputMode, {Continuous, "Continuous"}, {Single, "Single"});

/// What every mount has: fuel and damage resistance, the speed and magnet multipliers, the rules that the rider's
/// transitions read, and a short hold of the rider's height for flying mounts. The avatar docks it to a bone and
/// decides by its state machine when it is active.
class Vehicle : public Component {
public:
    VehicleType vehicleType = VehicleType::None;
    std::string dockBone = "Hip/Torso";  ///< "player" is the avatar's own object; empty is the skeleton's root.
    Vec3 dockBoneOffset;                 ///< Local to the bone. The avatar writes its bind point here when docking.
    Vec3 dockBoneRotation;               ///< Euler degrees, likewise.
    float fuelConsumptionRate = 0.0f;    ///< Fuel burnt per second of use.
    VehicleInputMode inputMode = VehicleInputMode::Continuous;
    /// While false and the vehicle has fuel, the rider cannot brake, jump (or double jump) or stomp.
    bool allowBraking = false;
    bool allowJumping = false;
    bool allowStomping = false;
    bool resistsHitWall = false;  ///< The rider does not stop at walls.
    float minSpeedMultiplier = 1.0f;
    float maxSpeedMultiplier = 1.0f;
    float accelerationMultiplier = 1.0f;
    float magnetRadiusMultiplier = 1.0f;
    std::shared_ptr<Material> highQualityMaterial;  ///< Put on `vehicleRenderers` at high quality; may be null.
    std::vector<Ref<Renderer>> vehicleRenderers;

    void Describe(Fields& fields) override;

    // What each mount answers for itself.

    /// The bought upgrade of the mount's shop item, 100 without one.
    virtual float MaxFuel();
    virtual int MaxDamageResistance() { return 1; }
    virtual bool CanBeEquipped() { return true; }
    virtual bool CanFly() { return false; }
    /// -1 for a mount that the shop does not sell.
    virtual int GetShopItemId() = 0;
    /// Detaches it from its avatar and destroys it; a mount that drops off first overrides this.
    virtual void Unequip();
    virtual float GetAvatarMaxSpeed();
    virtual float GetAvatarMinSpeed();
    virtual float GetAvatarAcceleration();

    // Called by the avatar and the vehicle actions.

    /// Fills the tank and the damage resistance.
    void AddedToAvatar(Avatar& newAvatar);
    void RemovedFromAvatar();
    /// Its riding state has begun; a second call does nothing.
    void VehicleActivated();
    /// Its riding state has ended; the player's vehicle distance is reported once.
    void VehicleDeactivated();
    bool IsActive() const { return vehicleActive; }
    bool IsOnAvatar() const { return static_cast<bool>(avatar); }
    Avatar* GetAvatar() const { return avatar.Get(); }
    float LastVehicleActiveTime() const { return lastVehicleActiveTime; }

    /// One hit less that it can take, unless a challenge makes it indestructible.
    void VehicleDamaged();
    int DamageResistance() const { return damageResistance; }
    void ConsumeFuel(float seconds);
    bool HasFuel() const { return fuel >= 1.0f; }
    float Fuel() const { return fuel; }
    void SetFuel(float value) { fuel = value; }
    /// Seconds of use left; 0 for a mount that burns nothing.
    float ReaminingFuelTime() const;
    void Refuel();

    bool IsVisible() const { return visible; }
    void Hide();
    void Show();

    /// Holds a flying rider at that height for so long; a mount that cannot fly ignores it.
    void LockPositionY(float positionY, float lockTime);
    void UnlockPositionY() { lockPositionYTime = 0.0f; }
    bool IsLockedPositionY() const { return lockPositionYTime > 0.0f; }
    float LockedPositionY() const { return lockPositionY; }

    /// Keeps its own collider from pushing the player who rides it.
    void IgnoreCollisionsWithPlayer();
    /// In the run, the lighting tints its materials as it tints the riders'.
    void RegisterUsedMaterialsInLightningManager();

    /// In a challenge whose rules say so, no knock wears a vehicle down.
    static bool ChallengeKeepsVehiclesWhole();
    /// The running challenge rides this mount throughout: no swipe drops it and it burns no fuel.
    static bool ChallengeRequires(VehicleType type);
    /// The mount that a challenge's vehicle requirement names; None for NORMAL and NONE.
    static VehicleType RequiredBy(PimoMobVehicleType vehicle);

protected:
    virtual void OnVehicleAwake() {}
    virtual void OnVehicleActivated() {}
    virtual void OnVehicleDeactivated() {}
    virtual void OnAddedToAvatar() {}
    virtual void OnRemovedFromAvatar() {}
    virtual void OnVehicleDamaged() {}
    virtual void OnVehicleDestroyed() {}

    void OnCreated() override;
    void OnDestroyed() override;
    void Tick() override;

    /// Lets a whole mount fall off its rider as a body that smokes and no longer touches him.
    void DropFromAvatar();
    /// A dropped mount's frame: it explodes once it has lain so long. Counts `destroyTime` up.
    void TickDropped(float& destroyTime, float autoDestroyTime);

    Ref<Avatar> avatar;
    bool vehicleActive = false;
    float lastVehicleActiveTime = 0.0f;
    bool visible = true;
    float lockPositionY = 0.0f;
    float lockPositionYTime = 0.0f;  ///< Counts down every frame, and may go below 0.
    float fuel = 0.0f;
    int damageResistance = 0;
};

}  // namespace vallundo
