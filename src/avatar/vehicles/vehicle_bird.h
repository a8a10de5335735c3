#pragma once

#include <memory>

#include "avatar/vehicles/vehicle.h"
#include "engine/math/rotation.h"
#include "track/chunks/track_chunk_hit_info.h"

namespace vallundo {

class AnimationClip;
class Animator;
class ClipPlayer;
class SoundChannel;
class VehicleBirdAnimationSample;

/// A big bird that flies along beside the rider for a while. Touched, it carries him hanging below it: each press
/// makes it flap upward, near the floor it flaps by itself, and its fuel runs out in flight. Left behind, before a
/// ceiling, in a portal or let go, it flies off the track and is removed. Its approach and its leaving are clips that
/// animate the offsets of `birdAnimationSample`.
/// (An earlier bird that flew by its own rules is not kept: nothing makes one.)
class VehicleBird final : public Vehicle {
public:
    enum class BirdState { FollowingPlayer = 0, FlyingAway = 1 };

    Ref<Animator> birdAnimator;                               ///< Wings, driven by the bools "flap" and "flapSlow".
    Ref<ClipPlayer> flyAnimation;                             ///< Plays the path clips on `birdAnimationSample`.
    std::shared_ptr<AnimationClip> flyToPlayerAnimationClip;  ///< The approach.
    std::shared_ptr<AnimationClip> flyAwayAnimationClip;      ///< The leaving; at its end the bird is removed.
    Ref<VehicleBirdAnimationSample> birdAnimationSample;
    float flyAcceleration = 240.0f;           ///< Upward, of a flap by itself near the floor.
    float flapAcceleration = 240.0f;          ///< Upward, of a flap by input.
    float flapDuration = 0.3f;                ///< Seconds that a flap by input pushes up.
    float flapCooldown = 0.1f;                ///< Seconds after the push before the next flap.
    float flySpeedBirdAlone = 80.0f;          ///< Metres a second of a bird without rider toward its path.
    float flyRotationSpeedBirdAlone = 90.0f;  ///< Degrees a second of its turn.
    float flapHoveringTime = 2.0f;            ///< Seconds after a flap that a falling rider is held.
    float maxDescentSpeed = -15.0f;           ///< The fastest fall of a rider, metres a second.
    float floorHoveringDistance = 2.0f;       ///< Below this height over the floor it flaps by itself.
    float flyRollMaxAngle = 25.0f;            ///< Degrees of roll at full sideways speed.
    float flyRollRotationSpeed = 360.0f;      ///< Degrees a second of roll change.
    float raycastBirdWidth = 2.0f;            ///< Radius of a wild bird's look ahead for obstacles.
    float raycastBirdLen = 3.0f;              ///< Its length.
    float squawkMinTime = 5.0f;               ///< Seconds between squawks, drawn between these.
    float squawkMaxTime = 20.0f;
    float birdFuel = 100.0f;

    void Describe(Fields& fields) override;

    float MaxFuel() override { return birdFuel; }
    /// Only a wild bird on its way to the rider is caught: one that another rider is on stays his.
    bool CanBeEquipped() override { return state == BirdState::FollowingPlayer && !IsOnAvatar(); }
    bool CanFly() override { return true; }
    int GetShopItemId() override { return -1; }
    /// Lets it go: it flies on in the scene and removes itself at the end of its path.
    void Unequip() override;

    void Flap();
    /// One physics step of the riding state.
    void UpdateFlying(float dt);
    void FlyAwayFromTrack();
    /// Before a ceiling, or inside a portal, the rider lets go.
    bool ShouldUnequipBird() const;
    bool ChunkWithCeilingAhead() const;
    /// Something other than a rider lies just ahead.
    bool CheckCollision() const;
    BirdState GetBirdState() const { return state; }

protected:
    void OnVehicleAwake() override;
    void OnAddedToAvatar() override;
    void OnRemovedFromAvatar() override;
    void PhysicsTick() override;
    void Tick() override;

private:
    void UpdateFlyCloseToPlayer();
    void UpdateFlyAway();
    void UpdateRoll();
    void UpdateBirdPositionFromAnimation(bool firstTime, bool flyAway);
    void PlayPath(const std::shared_ptr<AnimationClip>& clip);
    float PathTime() const;
    float PathLength(const std::shared_ptr<AnimationClip>& clip) const;

    float flapTimer = 0.0f;  ///< A flap by input may start at 0 or below.
    BirdState state = BirdState::FollowingPlayer;
    Ref<Transform> trans;
    Vec3 flyAwayPosition;
    Quat flyAwayRotation = NO_ROTATION;
    ChunkPtr lastBirdChunk;
    float flapTime = 0.0f;
    float flapSlowTime = 0.0f;
    float hoveringTime = 0.0f;
    float flySide = 1.0f;  ///< +1 or -1: the side of the rider that it takes.
    float nextSquawkTime = 0.0f;
    TrackWaypoint lastWaypointOnChunkWithFloor;
    Ref<SoundChannel> flapSound;
};

}  // namespace vallundo
