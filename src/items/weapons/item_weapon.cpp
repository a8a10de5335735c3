/*
 * Fires a list of projectiles one by one and flies each of them without a rigid body's help.
 * Activation rewinds the weapon's index and timer, and its update then hands each projectile a
 * start pose, speed, spin, roll and life. From there the projectile moves itself in the physics
 * step until its life ends and it hides. Resetting the weapon brings the fired ones back to the
 * pose they had at creation, ready for another round.
 */
#include "items/weapons/item_weapon.h"

#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "run/pause_manager.h"

namespace vallundo {
namespace {

constexpr float SHOT_SOUND_DISTANCE = 200.0f;

}  // namespace

REGISTER_COMPONENT(ItemWeaponShoot);
REGISTER_COMPONENT(ItemWeapon);
REGISTER_COMPONENT(ItemTrapSliceTosser);

// Projectile.

void ItemWeaponShoot::Describe(Fields&) {}

void ItemWeaponShoot::OnCreated() {
    trans = &GetTransform();
    coll = GetComponent<Collider>();
    // Kept for Reset, and the rotation also for Shoot, which builds on it. This has to run before
    // either of them, as both use trans unchecked.
    startingPosition = trans->LocalPosition();
    startingRotation = trans->LocalRotation();
}

void ItemWeaponShoot::Init(bool idleSpin, Vec3 spin) {
    if (coll) {
        coll->SetEnabled(false);
    }
    rotateWhenIdle = idleSpin;
    rotationSpeed = spin;
    stepping = rotateWhenIdle;
}

void ItemWeaponShoot::Shoot(Vec3 position, Quat rotation, float flightSpeed, Vec3 spin, float roll, float life) {
    trans->SetLocalPosition(position);
    // The unrolled heading is kept apart, because PhysicsTick rebuilds the whole turn from it on
    // each step.
    rot = startingRotation * rotation;
    trans->SetLocalRotation(AngleAxis(roll, FORWARD) * rot);
    speed = flightSpeed;
    rotationSpeed = spin;
    rollRotation = roll;
    lifeTime = life;
    move = true;
    // Unlike move, this stays set after the flight ends, which is how Reset knows that a hidden
    // projectile has to come back.
    fired = true;
    t = 0.0f;
    stepping = true;
    if (coll) {
        coll->SetEnabled(true);
    }
}

void ItemWeaponShoot::Reset() {
    // One that was not fired is left alone, so its idle spin runs on without a jump.
    if (!fired) {
        return;
    }
    fired = false;
    move = false;
    trans->SetLocalPose(startingPosition, startingRotation);
    stepping = rotateWhenIdle;
    if (coll) {
        coll->SetEnabled(false);
    }
    // The end of a flight switches the object off; one reset in mid-flight is still active.
    if (!Object().ActiveSelf()) {
        Object().SetActive(true);
    }
}

void ItemWeaponShoot::PhysicsTick() {
    if (!stepping || PauseManager::Pause() || trans == nullptr) {
        return;
    }
    const float step = Time::DeltaTime();
    if (move) {
        t += step;
        // Along the parent's forward axis, whatever its own turn.
        trans->SetLocalPosition(trans->LocalPosition() + Vec3(0.0f, 0.0f, speed * step));
        // The angle comes from the total time, not from adding steps: 720 degrees a second after
        // 0.25 s is 180. The roll is applied last, so it tilts the spin axis too. With no y spin
        // the rotation set by Shoot stands.
        if (rotationSpeed.y != 0.0f) {
            trans->SetLocalRotation(AngleAxis(rollRotation, FORWARD) * AngleAxis(t * rotationSpeed.y, UP) * rot);
        }
        if (t >= lifeTime) {
            move = false;
            stepping = false;
            Object().SetActive(false);
        }
    } else if (rotateWhenIdle) {
        trans->SetLocalRotation(AngleAxis(rotationSpeed.y * step, UP) * trans->LocalRotation());
    }
}

// Weapon.

void ItemWeapon::Describe(Fields& fields) {
    ItemActivable::Describe(fields);
    fields.Add("shoots", shoots);
    fields.Add("shootFrom", shootFrom);
    fields.Add("timeBetweenShots", timeBetweenShots);
    fields.Add("shootSpeed", shootSpeed);
    fields.Add("shootRotationSpeed", shootRotationSpeed);
    fields.Add("maxShootLifeTime", maxShootLifeTime);
    fields.Add("shootRandomRollMin", shootRandomRollMin);
    fields.Add("shootRandomRollMax", shootRandomRollMax);
    fields.Add("shootRotationWhenIdle", shootRotationWhenIdle);
}

void ItemWeapon::OnInit() {
    ItemActivable::OnInit();
    for (ItemWeaponShoot* shot : shoots) {
        if (shot != nullptr) {
            shot->Init(shootRotationWhenIdle, shootRotationSpeed);
        }
    }
}

void ItemWeapon::OnItemActivated() {
    shootIndex = 0;
    // The first shot comes one full interval after activation, not at once.
    nextShootTime = timeBetweenShots;
}

void ItemWeapon::OnItemActivableReset() {
    for (ItemWeaponShoot* shot : shoots) {
        if (shot != nullptr) {
            shot->Reset();
        }
    }
}

void ItemWeapon::OnItemActivableUpdate() {
    // The index stops at the size of the list, so an empty list fires nothing.
    if (PauseManager::Pause() || !Activated() || shootIndex >= static_cast<int>(shoots.size())) {
        return;
    }
    nextShootTime -= Time::DeltaTime();
    if (nextShootTime >= 0.0f) {
        return;
    }
    // Time overshot is dropped, so a long frame still gives one shot and the real spacing is never
    // shorter than the interval.
    nextShootTime = timeBetweenShots;
    const float roll = Random().Range(shootRandomRollMin, shootRandomRollMax);
    ItemWeaponShoot* shot = shoots[static_cast<std::size_t>(shootIndex)].Get();
    if (shot != nullptr) {
        const Transform* muzzle = shootFrom ? &shootFrom->GetTransform() : nullptr;
        // Without a muzzle the shot starts at its parent's origin, unturned.
        shot->Shoot(muzzle != nullptr ? muzzle->LocalPosition() : Vec3(0.0f),
                    muzzle != nullptr ? muzzle->LocalRotation() : Quat(1.0f, 0.0f, 0.0f, 0.0f), shootSpeed,
                    shootRotationSpeed, roll, maxShootLifeTime);
        OnShoot(*shot);
    }
    // An empty slot still uses up its turn and its interval.
    ++shootIndex;
}

// Slice tosser.

void ItemTrapSliceTosser::OnShoot(ItemWeaponShoot& shot) {
    // Shoot has already placed the projectile, so the transform passed here is at the start of its
    // flight.
    PlayFxIfPlayerClose(SndIdInGame::SND_SLICE_TOSSER_SHOOT, shot.GetTransform(), SHOT_SOUND_DISTANCE);
}

}  // namespace vallundo
