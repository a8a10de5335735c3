#pragma once

#include "items/item_activable.h"

namespace vallundo {

class Collider;

/// A projectile of a weapon: it waits in place, perhaps spinning, then flies straight along its parent's forward
/// axis once fired, and hides at the end of its life. A contact with it is a contact with its weapon item.
class ItemWeaponShoot final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The collider goes off until the shot.
    void Init(bool rotateWhenIdle, Vec3 rotationSpeed);
    /// From a local pose under the same parent; spin in degrees a second about up, roll in degrees about forward.
    void Shoot(Vec3 position, Quat rotation, float speed, Vec3 rotationSpeed, float rollRotation, float lifeTime);
    /// Back to its place, for a projectile that was fired.
    void Reset();
    bool Flying() const { return move; }

protected:
    void OnCreated() override;

private:
    void PhysicsTick() override;

    Transform* trans = nullptr;
    Ref<Collider> coll;
    Vec3 startingPosition;
    Quat startingRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Quat rot{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 rotationSpeed;
    float speed = 0.0f;
    float lifeTime = 0.0f;
    float rollRotation = 0.0f;
    float t = 0.0f;
    bool rotateWhenIdle = false;
    bool move = false;
    bool fired = false;
    bool stepping = false;  ///< Its physics step runs: in flight, or spinning while it waits.
};

/// An item that, once set off, fires each of its projectiles once, one every interval.
class ItemWeapon : public ItemActivable {
public:
    std::vector<Ref<ItemWeaponShoot>> shoots;  ///< Fired in this order.
    Ref<SceneObject> shootFrom;                ///< The muzzle: its local pose is each shot's start.
    float timeBetweenShots = 0.2f;
    float shootSpeed = 80.0f;         ///< Metres a second.
    Vec3 shootRotationSpeed;          ///< Degrees a second; only y turns a shot.
    float maxShootLifeTime = 3.0f;    ///< Seconds of flight.
    float shootRandomRollMin = 0.0f;  ///< Degrees.
    float shootRandomRollMax = 0.0f;
    bool shootRotationWhenIdle = false;

    void Describe(Fields& fields) override;
    int ShotsFired() const { return shootIndex; }

protected:
    void OnInit() override;
    void OnItemActivableReset() override;
    void OnItemActivated() override;
    void OnItemActivableUpdate() override;
    /// After each shot.
    virtual void OnShoot(ItemWeaponShoot&) {}

private:
    int shootIndex = 0;
    float nextShootTime = 0.0f;
};

/// A launcher that hurls spinning blades down the track, one after another, once a rider comes within its reach.
class ItemTrapSliceTosser final : public ItemWeapon {
protected:
    void OnShoot(ItemWeaponShoot& shot) override;
};

}  // namespace vallundo
