#pragma once

#include "avatar/vehicles/vehicle.h"

namespace vallundo {

class Animator;
class SoundChannel;

/// A big bird that carries the rider hanging below it: each press makes it flap upward, near the floor it flaps by
/// itself, and its fuel runs out in flight. Let go, it flies off the track and is removed.
class VehicleBird final : public Vehicle {
public:
    enum class BirdState { FollowingPlayer = 0, FlyingAway = 1 };

    Ref<Animator> birdAnimator;           ///< Wings, driven by the bools "flap" and "flapSlow".
    float flyAcceleration = 240.0f;       ///< Upward, of a flap by itself near the floor.
    float flapAcceleration = 240.0f;      ///< Upward, of a flap by input.
    float flapDuration = 0.3f;            ///< Seconds that a flap by input pushes up.
    float flapCooldown = 0.1f;            ///< Seconds after the push before the next flap.
    float flapHoveringTime = 2.0f;        ///< Seconds after a flap that a falling rider is held.
    float maxDescentSpeed = -15.0f;       ///< The fastest fall of a rider, metres a second.
    float floorHoveringDistance = 2.0f;   ///< Below this height over the floor it flaps by itself.
    float flyRollMaxAngle = 25.0f;        ///< Degrees of roll at full sideways speed.
    float flyRollRotationSpeed = 360.0f;  ///< Degrees a second of roll change.
    float flyAwaySpeed = 40.0f;           ///< Metres a second, leaving.
    float flyAwayTime = 3.0f;             ///< Seconds of the leaving, after which it is removed.
    float birdFuel = 100.0f;

    void Describe(Fields& fields) override;

    float MaxFuel() override { return birdFuel; }
    bool CanBeEquipped() override { return state == BirdState::FollowingPlayer; }
    bool CanFly() override { return true; }
    int GetShopItemId() override { return -1; }
    void Unequip() override;

    void Flap();
    /// One physics step of the riding state.
    void UpdateFlying(float dt);
    void FlyAwayFromTrack();
    BirdState GetBirdState() const { return state; }

protected:
    void OnVehicleAwake() override;
    void OnAddedToAvatar() override;
    void OnRemovedFromAvatar() override;
    void PhysicsTick() override;
    void Tick() override;

private:
    float flapTimer = 0.0f;
    BirdState state = BirdState::FollowingPlayer;
    float flapTime = 0.0f;
    float flapSlowTime = 0.0f;
    float hoveringTime = 0.0f;
    float flyAwayClock = 0.0f;
    Vec3 flyAwayDirection;
    Ref<SoundChannel> flapSound;
};

}  // namespace vallundo
