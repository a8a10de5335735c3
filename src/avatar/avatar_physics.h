#pragma once

#include "engine/math/rotation.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/component.h"
#include "track/chunks/track_chunk_hit_info.h"

namespace vallundo {

class Avatar;
class AvatarAttributes;
class AvatarFlags;
class AvatarInput;
class AvatarStateMachine;
class TrackPath;

/// Moves one avatar over the track, kinematically. The avatar keeps its own velocity; the current action picks a
/// mover each physics step, and every mover ends in one move of the character controller after the track has
/// corrected the pose against its floor, walls and ceiling. The mover keeps the speed that the rider asked for while
/// the controller and the track steer its direction; only a wall hit takes the raw outcome.
///
/// Speeds are metres a second, angles degrees, times seconds.
class AvatarPhysics final : public Component {
public:
    static constexpr float FRONT_CAST_DISTANCE = 2.0f;
    static constexpr float BELOW_CAST_DISTANCE = 10.0f;
    static constexpr float BELOW_MAX_SLOPE = 75.0f;
    static constexpr float ON_FLOOR_DISTANCE = 0.2f;
    static constexpr float ON_FLOOR_WIDTH_MARGIN = 0.5f;
    /// Speed over the limit falls off at this many metres a second, each second.
    static constexpr float OVERSPEED_BLEED = 200.0f;

    // Set by Avatar::Initialize.

    Ref<Avatar> avatar;
    Ref<AvatarAttributes> attributes;
    Ref<AvatarFlags> flags;
    Ref<Transform> trans;
    Ref<CharacterController> charController;
    Ref<AvatarInput> avatarInput;
    Ref<AvatarStateMachine> avatarStateMachine;

    Vec3 velocity;
    /// The floor found below by the last move or query; without a chunk, nothing is below.
    TrackChunkHitInfo lastChunkBelowHitInfo;
    CollisionFlags lastMoveCollisionFlags = COLLIDED_NONE;
    /// Forces a wall hit until the hit-wall state starts.
    bool simulateHitWall = false;

    // Movers, called from the actions' Update.

    void MoveAvatarOnFloor(float dt);
    void MoveAvatarOnAir(float dt);
    void MoveAvatarBraking(float dt);
    void MoveAvatarSlaloming(float dt);
    /// The common last step: the track corrects the pose, then the controller moves.
    void MoveAvatar(Vec3 newPosition, Quat newRotation, bool avatarOnFloor);
    /// Places the avatar without the controller and without touching the velocity.
    void MoveAvatarSimple(Vec3 newPosition, Quat newRotation, bool avatarOnFloor);

    // Building blocks.

    void IncreaseForwardSpeed(Vec3 forward, float deltaTime);
    /// Never below the minimum speed.
    void BrakeForwardSpeed(Vec3 forward, float deltaTime);
    /// Turns the horizontal velocity toward `forward`, keeping its length.
    void AlignVelocityWithForward(Vec3 forward, float deltaTime, bool avatarOnFloor);
    /// Turns a velocity against `forward` around, and keeps the rest within the speed limits.
    Vec3 ClampVelocity(Vec3 newVelocity, Vec3 forward) const;
    /// The rotation that the rider steers toward.
    Quat GetAvatarInputTargetRotation(bool avatarOnFloor) const;
    void AlignAvatarWithFloor(Vec3 avatarForward, bool avatarOnFloor, float deltaTime);
    void AlignAvatarWithFloor(Vec3 avatarForward, Quat& avatarRotation, bool avatarOnFloor, float deltaTime) const;
    /// Turns a rotation back toward the track when the avatar faces more than MaxAvatarFloorRotation away.
    Quat ClampRotation(Quat quat, Vec3 up, Vec3 forward) const;
    /// Signed degrees from the track's forward to the avatar's, within MaxAvatarFloorRotation.
    float GetRotationRelativeToPathForward() const;

    // Speeds.

    float GetMaxSpeed() const;
    float GetMinSpeed() const;
    float GetAverageSpeed() const;
    float GetAcceleration() const;
    float GetBrakeAcceleration() const;
    float GetGravity() const;
    float GetRotationSpeed() const;
    float GetSpeed() const;
    float GetSpeedXZ() const;
    /// Along the floor's forward; a length, so never negative.
    float GetSpeedForward() const;
    float GetNormalizedSpeed() const;

    // Queries.

    bool IsOnFloor() const;
    /// On the floor, or the last move ran into something.
    bool HitSomething() const;
    /// A solid within 2 m ahead.
    bool IsColliderInFrontBig() const;
    /// The same, a quarter of the controller's height higher.
    bool IsColliderInFrontNearHead() const;
    /// Walkable chunk or platform within 10 m below.
    bool IsSomethingBelow() const;
    bool IsCharControllerEnabled() const;

    // State.

    void Reset();
    /// After a teleport.
    void PositionWasResetted();
    void UpdateLastChunkBelowInfo();
    void EnableCharController();
    void DisableCharController();
    void SetSimulateHitWall() { simulateHitWall = true; }

private:
    /// Metres over the track above which a rider between two chunks is looked for nearer the floor.
    static constexpr float FAR_ABOVE_TRACK = 10.0f;

    bool IsBraking() const;
    bool IsSprinting() const;
    float SignedAngleToPathForward() const;
    Quat FloorLookRotation() const;
    bool CastAhead(Vec3 origin) const;
    /// High over the track the ends of two chunks lean apart, so that a point between them belongs to neither, and
    /// a rider up there would count as fallen off. He is then looked for as high over the floor as in the last step,
    /// and counted at his own height. None when he was not so high.
    TrackChunkHitInfo FindChunkFarBelow(const TrackPath& path, Vec3 position, const TrackChunkHitInfo& previous) const;
    /// The track corrects a move's target against its floor, walls and ceiling, and the chunk below is found again.
    void CorrectAgainstTrack(Vec3& target, Quat& targetRotation, bool avatarOnFloor);
    /// The part of a move that goes down the chunk below counts toward the distance travelled.
    void CountTravel(Vec3 displacement);
    /// Turns toward the target, up toward the floor and back within reach of the track, then moves by the velocity.
    void TurnAndMove(Quat target, bool avatarOnFloor, float dt);
};

}  // namespace vallundo
