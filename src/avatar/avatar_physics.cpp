/*
 * Moves the rider step by step: a mover shapes the velocity by acceleration, braking or gravity,
 * TurnAndMove turns the body, and MoveAvatar corrects the goal against the track, moves the
 * controller and derives the velocity again from the result. The correction refreshes
 * lastChunkBelowHitInfo, which turning, floor tests, side impacts and distance read, so a mover
 * steers by the floor found before its own move. Speed limits are worked out on demand from
 * attributes, flags, sprint, braking and vehicle, so a change of state shows at the next clamp.
 * MoveAvatarSimple shares the correction and the distance count but leaves the velocity alone.
 */
#include "avatar/avatar_physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/vehicles/vehicle.h"
#include "core/math/math_utils.h"
#include "engine/base/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "items/collider_enabler.h"
#include "run/layer_constants.h"
#include "track/chunks/track_chunk.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(AvatarPhysics);

namespace {

/// Turning speed of the velocity on the floor while braking, above and at the braking minimum.
constexpr float BRAKING_ALIGNMENT_FACTOR = 2.0f;
constexpr float BRAKING_SLOW_ALIGNMENT_FACTOR = 6.0f;
/// Below this a velocity has no direction to keep.
constexpr float STANDSTILL_SPEED = 0.1f;
/// Metres around the rider within which collider enablers switch their items on as his controller comes back.
constexpr float COLLIDER_ENABLER_REACH = 2.0f;

// Null while there is no track manager; callers must test the result.
TrackPath* CurrentPath() {
    return TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
}

Vec3 Horizontal(Vec3 vector) {
    return {vector.x, 0.0f, vector.z};
}

// A vector too short to have a direction gives zero instead of a division by nearly nothing.
Vec3 NormalizedOrZero(Vec3 vector) {
    const float length = Length(vector);
    return length > TINY_LENGTH ? vector / length : ZERO;
}

// For code that is handed no step length, such as ClampVelocity and MoveAvatar. It must match the
// dt that the movers get, or the velocity derived from a move would differ from the one that made
// it.
float StepTime() {
    return Time::DeltaTime();
}

}  // namespace

// Speeds.

bool AvatarPhysics::IsBraking() const {
    return avatar && avatar->Braking();
}

bool AvatarPhysics::IsSprinting() const {
    return avatar && avatar->Sprinting();
}

float AvatarPhysics::GetMaxSpeed() const {
    // A reset leaves no sprint behind: a time of 0 is none, not one at the start of the clock.
    const bool sprintedLately = flags->lastSprintTime > 0.0f &&
                                Time::GameTime() - flags->lastSprintTime < attributes->MaxSpeedSprintingDuration;
    const bool sprintLasts = IsSprinting() || sprintedLately;
    // Sprinting is tested before the vehicle, so during a sprint, and for a while after it, the
    // sprint's limit replaces the vehicle's own.
    if (sprintLasts) {
        const float limit = flags->nitroFuel > 0.0f ? attributes->MaxSpeedNitro : attributes->MaxSpeedSprinting;
        return limit * flags->maxSpeedMultiplier;
    }
    if (Vehicle* vehicle = avatar ? avatar->ActiveVehicle() : nullptr) {
        return vehicle->GetAvatarMaxSpeed();
    }
    return attributes->MaxSpeed * flags->maxSpeedMultiplier;
}

float AvatarPhysics::GetMinSpeed() const {
    Vehicle* vehicle = avatar ? avatar->ActiveVehicle() : nullptr;
    // Braking comes first here: it lowers the rider's own minimum and scales that by the vehicle,
    // instead of asking the vehicle for its minimum.
    if (IsBraking()) {
        const float braking = attributes->MinSpeed * attributes->BrakingMinSpeedFactor;
        return vehicle != nullptr ? braking * vehicle->minSpeedMultiplier : braking;
    }
    if (vehicle != nullptr) {
        return vehicle->GetAvatarMinSpeed();
    }
    return attributes->MinSpeed;
}

float AvatarPhysics::GetAverageSpeed() const {
    return (GetMaxSpeed() + GetMinSpeed()) / 2.0f;
}

float AvatarPhysics::GetAcceleration() const {
    if (IsSprinting()) {
        const float acceleration =
            flags->nitroFuel > 0.0f ? attributes->AccelerationNitro : attributes->AccelerationSprinting;
        return acceleration * flags->accelerationMultiplier;
    }
    if (Vehicle* vehicle = avatar ? avatar->ActiveVehicle() : nullptr) {
        return vehicle->GetAvatarAcceleration();
    }
    return attributes->Acceleration * flags->accelerationMultiplier;
}

float AvatarPhysics::GetBrakeAcceleration() const {
    // Braking grows stronger the longer it lasts: with a ramp of 2 seconds, 0.5 seconds in gives a
    // quarter of the way from the minimum to the maximum. A ramp time of 0 means full strength at
    // once and avoids dividing by zero.
    const float ramp = attributes->BrakingAccelerationTime > 0.0f
                           ? std::clamp(flags->brakingTime / attributes->BrakingAccelerationTime, 0.0f, 1.0f)
                           : 1.0f;
    return attributes->BrakingAccelerationMin +
           (attributes->BrakingAccelerationMax - attributes->BrakingAccelerationMin) * ramp;
}

float AvatarPhysics::GetGravity() const {
    return attributes->Gravity * flags->gravityMultiplier;
}

float AvatarPhysics::GetRotationSpeed() const {
    if (IsSprinting() && attributes->ApplyHandicapWhileSprinting) {
        return attributes->RotationSpeedSprinting;
    }
    return attributes->RotationSpeed;
}

float AvatarPhysics::GetSpeed() const {
    return Length(velocity);
}

float AvatarPhysics::GetSpeedXZ() const {
    return Length(Horizontal(velocity));
}

// Speed along the track whatever the sign, so sliding backwards also reads as positive. With no
// chunk known there is no track direction, and the horizontal speed stands in.
float AvatarPhysics::GetSpeedForward() const {
    if (!lastChunkBelowHitInfo.chunk) {
        return GetSpeedXZ();
    }
    const Vec3 forward = lastChunkBelowHitInfo.hitForward;
    const float forwardLength = Length(forward);
    if (forwardLength < std::numeric_limits<float>::epsilon()) {
        return 0.0f;
    }
    return std::abs(Dot(velocity, forward / forwardLength));
}

float AvatarPhysics::GetNormalizedSpeed() const {
    const float maxSpeed = GetMaxSpeed();
    return maxSpeed > 0.0f ? GetSpeed() / maxSpeed : 0.0f;
}

// Building blocks.

void AvatarPhysics::IncreaseForwardSpeed(Vec3 forward, float deltaTime) {
    velocity += forward * GetAcceleration() * deltaTime;
    velocity = ClampVelocity(velocity, forward);
}

void AvatarPhysics::BrakeForwardSpeed(Vec3 forward, float deltaTime) {
    const float braking = GetBrakeAcceleration() * deltaTime;
    const float speed = GetSpeed();
    // At a standstill there is no direction of travel to brake against, so the push goes against
    // the body's forward. The clamp below then sees a backward velocity and turns it to forward at
    // the minimum speed or more.
    if (speed <= STANDSTILL_SPEED) {
        velocity -= forward * braking;
    } else if (GetMinSpeed() > speed - braking) {
        // Braking stops at the minimum: with a minimum of 10, a speed of 10.2 and 0.5 to take off,
        // the result is 10, not 9.7. A speed already under the minimum is raised to it here.
        velocity = velocity / speed * GetMinSpeed();
    } else {
        velocity -= velocity / speed * braking;
    }
    velocity = ClampVelocity(velocity, forward);
}

// Keeps a velocity within the current limits, treating the vertical and horizontal parts apart so
// that a fast fall does not use up the speed along the track. Horizontal speed above the maximum
// is cut gradually, while speed below the minimum is raised at once.
Vec3 AvatarPhysics::ClampVelocity(Vec3 newVelocity, Vec3 forward) const {
    // A velocity against forward is turned round, not stopped: 3 backwards with a minimum of 10
    // becomes 10 forwards, and 15 backwards becomes 15 forwards. This branch returns before the
    // vertical and maximum limits are applied.
    if (Dot(newVelocity, forward) < 0.0f) {
        return forward * std::max(GetMinSpeed(), Length(newVelocity));
    }
    const float vertical = std::clamp(newVelocity.y, -attributes->MaxSpeedVertical, attributes->MaxSpeedVertical);
    float horizontalSpeed = Length(Horizontal(newVelocity));
    Vec3 direction = horizontalSpeed > 0.0f ? Horizontal(newVelocity) / horizontalSpeed : ZERO;

    const float maxSpeed = GetMaxSpeed();
    if (horizontalSpeed > maxSpeed) {
        // Excess speed bleeds off rather than stopping dead.
        horizontalSpeed = std::max(maxSpeed, horizontalSpeed - OVERSPEED_BLEED * StepTime());
        return WithY(direction * horizontalSpeed, vertical);
    }
    const float minSpeed = GetMinSpeed();
    if (horizontalSpeed < minSpeed) {
        // Close to standstill the old direction is noise or zero, and scaling a zero direction
        // would leave the rider stuck, so the body's heading is used.
        if (horizontalSpeed <= STANDSTILL_SPEED) {
            direction = NormalizedOrZero(Horizontal(forward));
        }
        return WithY(direction * minSpeed, vertical);
    }
    return WithY(newVelocity, vertical);
}

// Swings the direction of travel towards the way the body faces, at a limited rate, which makes
// the rider carve instead of changing course at once. The vertical speed is put back untouched, so
// turning does not disturb a fall.
void AvatarPhysics::AlignVelocityWithForward(Vec3 forward, float deltaTime, bool avatarOnFloor) {
    float rate = GetRotationSpeed() * attributes->SpeedVectorForwardVectorAlignmentSpeedFactor;
    if (avatarOnFloor && IsBraking()) {
        // With a base rate of 30 degrees a second, braking turns the velocity at 60 while above
        // the minimum speed and at 180 once down to it.
        rate *= GetSpeed() > GetMinSpeed() ? BRAKING_ALIGNMENT_FACTOR : BRAKING_SLOW_ALIGNMENT_FACTOR;
    }
    const Vec3 horizontal = Horizontal(velocity);
    const Vec3 target = forward * Length(horizontal);
    const Vec3 turned = RotateTowards(horizontal, target, glm::radians(rate * deltaTime), 0.0f);
    velocity = {turned.x, velocity.y, turned.z};
}

Quat AvatarPhysics::FloorLookRotation() const {
    Vec3 forward = lastChunkBelowHitInfo.hitForward;
    // Without a floor direction, as after a Reset, the world's forward keeps the look rotation
    // defined.
    if (Length(forward) < TINY_LENGTH) {
        forward = FORWARD;
    }
    return LookRotation(forward, lastChunkBelowHitInfo.hitNormal);
}

// Steering names a heading relative to the track, not a turning speed: with a limit of 60 degrees,
// an input of 0.5 aims 30 degrees to the side, and letting go aims straight along the track again.
// The yaw is multiplied on the left, so it turns about the world's up and not about the slope's
// normal.
Quat AvatarPhysics::GetAvatarInputTargetRotation(bool avatarOnFloor) const {
    const float steering = avatarInput ? avatarInput->HorizontalRotation : 0.0f;
    const Quat yaw = AngleAxis(steering * attributes->MaxAvatarFloorRotation, UP);
    if (avatarOnFloor) {
        return yaw * FloorLookRotation();
    }
    // In the air the slope of the track below is dropped, so the body levels out while still
    // following the track's heading.
    Vec3 forward = NormalizedOrZero(Horizontal(lastChunkBelowHitInfo.hitForward));
    if (Length(forward) < TINY_LENGTH) {
        forward = FORWARD;
    }
    return yaw * LookRotation(forward, UP);
}

void AvatarPhysics::AlignAvatarWithFloor(Vec3 avatarForward, bool avatarOnFloor, float deltaTime) {
    Quat rotation = trans->Rotation();
    AlignAvatarWithFloor(avatarForward, rotation, avatarOnFloor, deltaTime);
    trans->SetRotation(rotation);
}

void AvatarPhysics::AlignAvatarWithFloor(Vec3 /*avatarForward*/, Quat& avatarRotation, bool avatarOnFloor,
                                         float deltaTime) const {
    const bool floorBelow = avatarOnFloor && lastChunkBelowHitInfo.chunk;
    const Vec3 targetUp = floorBelow ? lastChunkBelowHitInfo.hitNormal : UP;
    // The shortest turn that brings the body's up onto the target, put on top of the present
    // rotation so that the heading is disturbed as little as possible. The step limit below
    // spreads it over time, so a sudden change of slope does not snap the body.
    const Quat aligned = FromToRotation(avatarRotation * UP, targetUp) * avatarRotation;
    const float maxDegrees = GetRotationSpeed() * attributes->TrackNormalAvatarNormalAlignmentSpeedFactor * deltaTime;
    avatarRotation = MathUtils::RotateTowards(avatarRotation, aligned, maxDegrees);
}

float AvatarPhysics::SignedAngleToPathForward() const {
    if (!lastChunkBelowHitInfo.chunk) {
        return 0.0f;
    }
    return MathUtils::AngleSigned(lastChunkBelowHitInfo.hitForward, trans->Forward(), trans->Up());
}

Quat AvatarPhysics::ClampRotation(Quat quat, Vec3 up, Vec3 /*forward*/) const {
    // The angle comes from the transform, which still has the pose from before this step's turn,
    // and not from the rotation passed in.
    const float angle = SignedAngleToPathForward();
    const float limit = attributes->MaxAvatarFloorRotation;
    if (std::abs(angle) <= limit) {
        return quat;
    }
    // Turns back by just the excess: with a limit of 60, an angle of 70 gives -10 and an angle of
    // -70 gives 10.
    const float back = angle > 0.0f ? -(angle - limit) : (-angle - limit);
    return AngleAxis(back, up) * quat;
}

float AvatarPhysics::GetRotationRelativeToPathForward() const {
    const float limit = attributes->MaxAvatarFloorRotation;
    return std::clamp(SignedAngleToPathForward(), -limit, limit);
}

// Movers.

void AvatarPhysics::TurnAndMove(Quat target, bool avatarOnFloor, float dt) {
    Quat rotation = trans->Rotation();
    rotation = MathUtils::RotateTowards(rotation, target, GetRotationSpeed() * dt);
    AlignAvatarWithFloor(trans->Forward(), rotation, avatarOnFloor, dt);
    rotation = ClampRotation(rotation, rotation * UP, trans->Forward());
    MoveAvatar(trans->Position() + velocity * dt, rotation, avatarOnFloor);
}

void AvatarPhysics::MoveAvatarOnFloor(float dt) {
    const Vec3 forward = trans->Forward();
    IncreaseForwardSpeed(forward, dt);
    AlignVelocityWithForward(forward, dt, true);
    TurnAndMove(GetAvatarInputTargetRotation(true), true, dt);
}

void AvatarPhysics::MoveAvatarBraking(float dt) {
    const Vec3 forward = trans->Forward();
    BrakeForwardSpeed(forward, dt);
    AlignVelocityWithForward(forward, dt, true);
    TurnAndMove(GetAvatarInputTargetRotation(true), true, dt);
}

void AvatarPhysics::MoveAvatarSlaloming(float dt) {
    const Vec3 forward = trans->Forward();
    BrakeForwardSpeed(forward, dt);
    AlignVelocityWithForward(forward, dt, true);
    // The side that the slalom chose, not the input.
    const float yaw = flags->brakingDirection * attributes->MaxAvatarFloorRotation;
    TurnAndMove(AngleAxis(yaw, UP) * FloorLookRotation(), true, dt);
}

void AvatarPhysics::MoveAvatarOnAir(float dt) {
    const Vec3 forward = trans->Forward();
    AlignVelocityWithForward(forward, dt, false);
    // Gravity is added, so a downward pull is a negative value. The clamp has to follow, since it
    // is what holds the falling speed to its vertical limit.
    velocity.y += GetGravity() * dt;
    velocity = ClampVelocity(velocity, forward);
    TurnAndMove(GetAvatarInputTargetRotation(false), false, dt);
}

// Takes the position and rotation that a mover wants, and ends with the pose really reached plus a
// velocity to match. The gap between the wanted target and the reached place is what reveals
// contacts: upward it becomes a landing squash, sideways an impact.
void AvatarPhysics::MoveAvatar(Vec3 newPosition, Quat newRotation, bool avatarOnFloor) {
    Vehicle* vehicle = avatar ? avatar->ActiveVehicle() : nullptr;
    // The height lock changes the request before the track correction, which can still move the
    // target afterwards.
    if (vehicle != nullptr && vehicle->IsLockedPositionY()) {
        newPosition.y = vehicle->LockedPositionY();
    }
    const Vec3 oldPosition = trans->Position();
    const float step = StepTime();
    // Cleared before the correction, which is passed these flags. The controller's own are merged
    // in later with an or, so whatever is set in between stays.
    lastMoveCollisionFlags = COLLIDED_NONE;

    Vec3 target = newPosition;
    Quat targetRotation = newRotation;
    CorrectAgainstTrack(target, targetRotation, avatarOnFloor);

    trans->SetRotation(targetRotation);
    CollisionFlags moveFlags = COLLIDED_NONE;
    if (charController && charController->IsActiveAndEnabled()) {
        // The controller takes a displacement and may stop short of the target or slide along an
        // obstacle, so the position has to be read back afterwards. With the controller off, the
        // target is taken as it is.
        moveFlags = charController->Move(target - trans->Position());
    } else {
        trans->SetPosition(target);
    }
    const Vec3 moved = trans->Position();
    // With no time passed, the divisions below would fail. The contact flags are still kept, while
    // velocity, distance and impacts stay as they were.
    if (step <= 0.0f) {
        lastMoveCollisionFlags |= moveFlags;
        return;
    }

    // Pushed up by the ground: the second squash.
    const float pushUp = (moved.y - target.y) / step;
    if (pushUp > AvatarAttributes::VERTICAL_ELASTICITY2_MIN_SPEED) {
        flags->verticalElasticityTime2 =
            std::max(flags->verticalElasticityTime2,
                     std::clamp(pushUp / AvatarAttributes::VERTICAL_ELASTICITY2_MAX_SPEED, 0.0f, 1.0f));
    }

    // Pushed sideways by what the controller met.
    if (lastChunkBelowHitInfo.chunk && flags->sideImpactInvulnerabilityTime < 0.0f) {
        const Vec3 side = Cross(lastChunkBelowHitInfo.hitForward, lastChunkBelowHitInfo.hitNormal);
        const Vec3 push = (moved - target) / step;
        const float along = Dot(push, side);
        const float sideLength = Length(side);
        // The dot product grows with the length of the side vector, so dividing by that length
        // leaves plain metres a second to compare with the thresholds.
        const float strength = sideLength > TINY_LENGTH ? std::abs(along) / sideLength : 0.0f;
        const bool onSnowmobile = vehicle != nullptr && vehicle->vehicleType == VehicleType::Snowmobile;
        const float threshold =
            onSnowmobile ? AvatarAttributes::SIDE_IMPACT_SNOWMOBILE_MIN_SPEED : AvatarAttributes::SIDE_IMPACT_MIN_SPEED;
        if (strength > threshold) {
            const float full = onSnowmobile ? AvatarAttributes::SIDE_IMPACT_SNOWMOBILE_MAX_SPEED
                                            : AvatarAttributes::SIDE_IMPACT_MAX_SPEED;
            const float impact = std::clamp(std::copysign(strength, along) / full, -1.0f, 1.0f);
            // Compared by size without sign, so a stronger hit on one side replaces a weaker one
            // on the other.
            if (std::abs(impact) > std::abs(flags->sideImpactSpeed)) {
                flags->sideImpactSpeed = impact;
            }
        }
    }

    lastMoveCollisionFlags |= moveFlags;

    // Counts the distance really covered, so pushing against an obstacle earns nothing.
    CountTravel(moved - oldPosition);

    // In this state the real displacement becomes the velocity, so speed lost to the wall is truly
    // lost. The return also leaves floorImpactSpeed as it was.
    if (avatarStateMachine && avatarStateMachine->GetCurrentState() == ActionCode::HIT_WALL) {
        velocity = (moved - oldPosition) / step;
        return;
    }
    // The speed asked for, in the direction really taken.
    const float askedSpeed = Length(Horizontal(newPosition - oldPosition)) / step;
    const Vec3 direction = NormalizedOrZero(Horizontal(moved - oldPosition));
    Vec3 result = direction * askedSpeed;
    result.y = (moved.y - oldPosition.y) / step;
    if (IsOnFloor()) {
        const float length = Length(result);
        const Vec3 normal = lastChunkBelowHitInfo.hitNormal;
        // Laying the velocity onto the slope shortens it, so it is stretched back to its former
        // length; otherwise some speed would be lost at each step on a slope. A velocity with
        // almost nothing along the plane is left unstretched, as the division would blow up.
        const Vec3 onPlane = ProjectOnPlane(result, normal);
        const float planeLength = Length(onPlane);
        result = planeLength > TINY_LENGTH ? onPlane * (length / planeLength) : onPlane;
    }
    if (!avatarOnFloor) {
        // Measured from the requested position, before the floor could cut the move short, so the
        // step that lands still records the full speed of the fall.
        flags->floorImpactSpeed = Length(newPosition - oldPosition) / step;
    }
    velocity = result;
}

void AvatarPhysics::MoveAvatarSimple(Vec3 newPosition, Quat newRotation, bool avatarOnFloor) {
    Vec3 target = newPosition;
    Quat targetRotation = newRotation;
    CorrectAgainstTrack(target, targetRotation, avatarOnFloor);
    // Has to come before the pose is set, because the displacement is measured from the old
    // position. It follows the correction so that the newly found chunk gives the direction.
    CountTravel(target - trans->Position());
    trans->SetPose(target, targetRotation);
}

void AvatarPhysics::CorrectAgainstTrack(Vec3& target, Quat& targetRotation, bool avatarOnFloor) {
    if (TrackPath* path = CurrentPath()) {
        // Copied because the next line overwrites it, and the search far below needs the last
        // known height.
        const TrackChunkHitInfo previous = lastChunkBelowHitInfo;
        lastChunkBelowHitInfo = path->CheckTrackCollisionAvatar(target, targetRotation, lastMoveCollisionFlags,
                                                                -trans->Up(), trans->Forward(), avatarOnFloor);
        // High over the seam of two chunks the query finds neither; without the floor far below, a rider whose
        // jetpack ran dry there would never fall back onto the track.
        if (!lastChunkBelowHitInfo.chunk) {
            lastChunkBelowHitInfo = FindChunkFarBelow(*path, target, previous);
        }
    } else {
        // Without a path the old floor must not linger, or the floor tests would go on answering
        // from it.
        lastChunkBelowHitInfo.Clear();
    }
}

void AvatarPhysics::CountTravel(Vec3 displacement) {
    if (lastChunkBelowHitInfo.chunk && avatar) {
        // Projects the move onto the track's direction: with a direction of length 1, moving 0.5
        // metres at 60 degrees to it counts 0.25. Sideways and backward moves add nothing.
        const float travel = Dot(displacement, lastChunkBelowHitInfo.hitForward);
        if (travel > 0.0f) {
            avatar->IncreaseTravelledDistance(travel);
        }
    }
}

// Queries.

bool AvatarPhysics::IsOnFloor() const {
    // A grinding rider counts as on the floor whatever lies below, so this comes before the chunk
    // tests.
    if (avatarStateMachine && avatarStateMachine->GetCurrentState() == ActionCode::GRINDING) {
        return true;
    }
    const TrackChunkHitInfo& hit = lastChunkBelowHitInfo;
    // The distance is taken without sign, so a rider slightly under the surface is still on it.
    if (!hit.chunk || std::abs(hit.hitDistance) >= ON_FLOOR_DISTANCE) {
        return false;
    }
    // A chunk without a floor, or a place beyond its edge, holds the rider only if the query met a
    // platform.
    const bool withinFloor =
        hit.chunk->HasFloor() && std::abs(hit.pathTangetDistance) < hit.waypoint.halfWidth + ON_FLOOR_WIDTH_MARGIN;
    return withinFloor || hit.hitPlatform;
}

bool AvatarPhysics::HitSomething() const {
    return IsOnFloor() || lastMoveCollisionFlags != COLLIDED_NONE;
}

bool AvatarPhysics::CastAhead(Vec3 origin) const {
    const float radius = charController ? charController->Radius() : AvatarAttributes::AVATAR_CHAR_CONTROLLER_RADIUS;
    static std::vector<RaycastHit> hits;
    Physics::SphereCastAll({origin, trans->Forward()}, radius, FRONT_CAST_DISTANCE, ALL_LAYERS, hits);
    // Triggers are passed over, since they do not block movement.
    return std::ranges::any_of(hits, [](const RaycastHit& hit) { return hit.Collider && !hit.Collider->IsTrigger(); });
}

bool AvatarPhysics::IsColliderInFrontBig() const {
    return CastAhead(trans->Position());
}

bool AvatarPhysics::IsColliderInFrontNearHead() const {
    const float height = charController ? charController->Height() : 2.0f;
    // With a height of 2 the cast starts 0.5 metres above the transform's position.
    return CastAhead(trans->Position() + UP * height * 0.25f);
}

bool AvatarPhysics::IsSomethingBelow() const {
    // Half the body's radius keeps the cast narrow, so that ground beside the rider is less likely
    // to count as ground beneath him.
    const float radius =
        (charController ? charController->Radius() : AvatarAttributes::AVATAR_CHAR_CONTROLLER_RADIUS) * 0.5f;
    static std::vector<RaycastHit> hits;
    Physics::SphereCastAll({trans->Position(), DOWN}, radius, BELOW_CAST_DISTANCE,
                           LayerConstants::LAYER_CHUNK_AND_PLATFORM_MASK, hits);
    return std::ranges::any_of(hits, [](const RaycastHit& hit) {
        if (!hit.Collider || hit.Collider->IsTrigger()) {
            return false;
        }
        // A hit with no usable normal has no slope to measure and is accepted as ground; otherwise
        // the surface must not be steeper than the limit.
        return Length(hit.Normal) < TINY_LENGTH || Angle(hit.Normal, UP) <= BELOW_MAX_SLOPE;
    });
}

bool AvatarPhysics::IsCharControllerEnabled() const {
    return charController && charController->Enabled();
}

// State.

void AvatarPhysics::Reset() {
    lastChunkBelowHitInfo.Clear();
    simulateHitWall = false;
    velocity = ZERO;
}

// Call it after the transform has been placed: the floor is looked up at the present position,
// replacing what was known about the place left behind.
void AvatarPhysics::PositionWasResetted() {
    velocity = ZERO;
    UpdateLastChunkBelowInfo();
}

// Repeats the query from near the track, starting lower by the last known height. If that height
// was 30 and the lower query reports 0.5, adding the drop back gives 30.5, as if measured from the
// rider. A found result also serves as the previous one for the next miss.
TrackChunkHitInfo AvatarPhysics::FindChunkFarBelow(const TrackPath& path, Vec3 position,
                                                   const TrackChunkHitInfo& previous) const {
    // A miss close to the track is taken as a real gap and stays empty, so the rider can fall
    // through it.
    if (!previous.chunk || previous.pathPlaneDistance < FAR_ABOVE_TRACK) {
        return {};
    }
    const Vec3 up = trans->Up();
    const float drop = previous.pathPlaneDistance;
    TrackChunkHitInfo hit = path.GetChunkBelowInfo(position - up * drop, -up, trans->Forward(), 1.0f);
    if (hit.chunk) {
        hit.pathPlaneDistance += drop;
        hit.hitDistance += drop;
    }
    return hit;
}

void AvatarPhysics::UpdateLastChunkBelowInfo() {
    lastChunkBelowHitInfo.Clear();
    if (TrackPath* path = CurrentPath()) {
        lastChunkBelowHitInfo = path->GetChunkBelowInfo(trans->Position(), -trans->Up(), trans->Forward(), 1.0f);
    }
}

void AvatarPhysics::EnableCharController() {
    // Leaving early when the controller is already on keeps the item activation to the moment of
    // switching.
    if (!charController || charController->Enabled()) {
        return;
    }
    charController->SetEnabled(true);
    // Items skipped while it was off become solid.
    ColliderEnabler::ActivateAllInRange(GetTransform().Position(), COLLIDER_ENABLER_REACH);
}

void AvatarPhysics::DisableCharController() {
    if (charController) {
        charController->SetEnabled(false);
    }
}

}  // namespace vallundo
