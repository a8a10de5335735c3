/*
 * Answers, for each transition of the avatar's state machine, whether it may fire now. CheckEvents
 * asks after the current action has stepped, so the answers rest on the flags, velocity, input and
 * mount as that step left them. True is not yet a switch: the target must also accept, and a
 * transition filed earlier under the same state goes first. Nothing here clears a flag, so an
 * answer stays true until other code resets what it reads. Helpers at the top hold the tests that
 * several predicates share.
 */
#include "avatar/events/transition_events.h"

#include <cmath>

#include "avatar/actions/warp_actions.h"
#include "avatar/avatar.h"
#include "avatar/avatar_animation.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/vehicles/vehicle.h"
#include "avatar/vehicles/vehicle_bird.h"
#include "challenges/mob_mission_manager.h"
#include "challenges/versus_manager.h"
#include "engine/base/time.h"
#include "run/game_mode_manager.h"
#include "track/chunks/track_chunk.h"
#include "track/meshes/sidewall_mesh_generators.h"
#include "track/meshes/track_mesh_generators.h"
#include "track/track_manager.h"

namespace vallundo {

namespace {

/// Sideways grace beyond the edge where a wall stands.
constexpr float WALL_FALL_GRACE = 2.0f;
// Heights over the track plane, negative below it. The fall limit lies under the skipping band, so
// a sinking rider meets the band first; at -0.7 he is below the band but not yet dead.
constexpr float WATER_FALL_DEPTH = -1.0f;
constexpr float WATER_SKIP_LOWEST = -0.5f;
constexpr float WATER_SKIP_HIGHEST = 0.2f;
constexpr float SIDE_IMPACT_LEAST = 0.5f;
constexpr float RESPAWN_WAIT = 2.7f;
constexpr float RESPAWN_SKIP_AFTER = 0.5f;
/// Of the search for track further on, below a falling rider.
constexpr float FALL_SEARCH_RADIUS = 1.0f;
constexpr float FALL_SEARCH_SIDEWAYS = 400.0f;
constexpr float FALL_SEARCH_AHEAD = 100.0f;

enum class Permission { Braking, Jumping, Stomping };

/// An empty mount forbids nothing.
bool VehiclePermits(const Avatar& avatar, Permission what) {
    // Without a mount, or with an empty one, the avatar's own abilities apply.
    const Vehicle* vehicle = avatar.ActiveVehicle();
    if (vehicle == nullptr || !vehicle->HasFuel()) {
        return true;
    }
    switch (what) {
        case Permission::Braking:
            return vehicle->allowBraking;
        case Permission::Jumping:
            return vehicle->allowJumping;
        case Permission::Stomping:
            return vehicle->allowStomping;
    }
    return true;
}

// The stored type counts only while vehicleHit is set; a type left from an earlier hit is ignored.
bool VehicleHitOfType(const AvatarFlags& flags, VehicleType type) {
    return flags.vehicleHit && flags.vehicleHitVehicleType == type;
}

/// The mount that the running challenge requires; false outside a challenge.
bool MobVehicleIs(VehicleType vehicle) {
    return Vehicle::ChallengeRequires(vehicle);
}

bool MobFinished() {
    // Availability is tested before Instance is called; keep that order.
    return GameModeManager::GetMode() == GameMode::Mob && MobMissionManager::IsAvailable() &&
           MobMissionManager::Instance()->CurrentMobFinished();
}

/// A race against ghosts whose end has been reached: a rider who crossed the line as he died keeps his time.
bool VersusFinished() {
    return GameModeManager::IsAnyVersusMode() && VersusManager::IsAvailable() &&
           VersusManager::Instance()->CurrentVersusFinished();
}

bool IsActiveOfType(const Avatar& avatar, VehicleType type) {
    return avatar.ActiveVehicleType() == type;
}

// Null while there is no track manager; callers must test it.
TrackManager* Tracks() {
    return TrackManager::IsAvailable() ? TrackManager::Instance() : nullptr;
}

// The full length, vertical part included, so a fast fall counts toward a minimum speed too.
float Speed(const AvatarPhysics& physics) {
    return Length(physics.velocity);
}

bool SlalomHolds(const AvatarInput& input, const AvatarPhysics& physics, const AvatarAttributes& attributes,
                 const Avatar& avatar) {
    // With the brake held and permitted, this and EvnBrake exclude each other: BrakeSlalom at
    // MinSpeed or faster gives the slalom, anything else the plain brake. Change the two together.
    return input.Brake && input.BrakeSlalom && Speed(physics) >= attributes.MinSpeed &&
           VehiclePermits(avatar, Permission::Braking);
}

/// Within the skipping band over the water, or through it in the last step: a fast fall moves further in one step
/// than the band is deep, and would otherwise sink him.
bool IsInWaterSkippingBand(const AvatarPhysics& physics, float height) {
    if (height > WATER_SKIP_LOWEST) {
        return height < WATER_SKIP_HIGHEST;
    }
    // Undoes the last step's vertical move. Falling at 60 m/s with a step of 0.02 s, a rider now
    // at -0.9 was at 0.3, above the band's lower end, so he still skips. A rising rider was lower
    // a step ago and fails.
    const float heightOneStepAgo = height - physics.velocity.y * Time::PhysicsStep();
    return heightOneStepAgo > WATER_SKIP_LOWEST;
}

/// Just above water, within the track's width.
bool IsCloseToWaterSkippingDistance(const AvatarPhysics& physics) {
    const TrackChunkHitInfo& hit = physics.lastChunkBelowHitInfo;
    if (!hit.chunk) {
        return false;
    }
    return hit.waypoint.halfWidth > std::abs(hit.pathTangetDistance) &&
           IsInWaterSkippingBand(physics, hit.pathPlaneDistance) &&
           hit.chunk->trackMeshGenerator->Type() == TrackMeshGeneratorType::Water;
}

}  // namespace

// The rider's input.

bool EvnJump::Check() {
    // A press shortly after leaving the floor still jumps. With a tolerance of 0.1 s and the floor
    // last touched at 5.00, a press at 5.08 counts and one at 5.12 does not.
    return input->JumpDown && flags->lastOnFloorTime > Time::GameTime() - attributes->JumpOnFloorTimeTolerance &&
           VehiclePermits(*avatar, Permission::Jumping);
}

bool EvnDoubleJump::Check() {
    // Refused once the vertical speed has dropped under MinDoubleJumpSpeed, however recent the
    // first jump.
    return input->JumpDown && physics->velocity.y >= attributes->MinDoubleJumpSpeed &&
           VehiclePermits(*avatar, Permission::Jumping);
}

bool EvnSnowmobileDoubleJump::Check() {
    // Unlike EvnDoubleJump, this sets no limit on the vertical speed.
    return input->JumpDown && VehiclePermits(*avatar, Permission::Jumping);
}

bool EvnSprint::Check() {
    // If the jump was pressed at 3.0, the floor last touched at 3.1 and the button pressed again
    // at 3.4, the new press fails both tests below, until lastOnFloorTime has passed 3.4.
    if (!physics->IsOnFloor() || !input->Jump()) {
        return false;
    }
    // The held press must be the one that started the last jump, or older than the last time on the floor.
    return flags->lastJumpStartButtonPressedTime == input->LastJumpPressedTime ||
           input->LastJumpPressedTime < flags->lastOnFloorTime;
}

bool EvnStopSprint::Check() {
    return !input->Jump();
}

bool EvnBrake::Check() {
    if (!input->Brake || !VehiclePermits(*avatar, Permission::Braking)) {
        return false;
    }
    // A slalom brake below MinSpeed falls back to plain braking, so a slow rider can still stop.
    return !input->BrakeSlalom || Speed(*physics) < attributes->MinSpeed;
}

bool EvnSlalom::Check() {
    return SlalomHolds(*input, *physics, *attributes, *avatar);
}

bool EvnSlalomFromBrake::Check() {
    // The time restarts at each switch, so under the braking state it counts from the start of the
    // brake. Past the tolerance, a held brake stays a brake.
    return sm->currentActionTime < BRAKE_TO_SLALOM_TIME_TOLERANCE &&
           SlalomHolds(*input, *physics, *attributes, *avatar);
}

bool EvnStopBrake::Check() {
    return !input->Brake;
}

bool EvnSnowmobileBrake::Check() {
    return input->Brake;
}

bool EvnStomp::Check() {
    return input->Brake && avatar->CanStomp() && VehiclePermits(*avatar, Permission::Stomping);
}

bool EvnJumpToStomp::Check() {
    return false;
}

// Floor, walls and rails.

bool EvnOnFloor::Check() {
    return physics->IsOnFloor();
}

bool EvnNotOnFloor::Check() {
    return !physics->IsOnFloor();
}

bool EvnHitWall::Check() {
    // A forced hit skips every test below, contact and speed included.
    if (physics->simulateHitWall) {
        return true;
    }
    if (physics->lastMoveCollisionFlags == COLLIDED_NONE) {
        return false;
    }
    // A scrape along a wall keeps most of the forward speed and is no hit. With a minimum speed of
    // 10, the rider must have dropped under 8.
    if (physics->GetSpeedForward() >= 0.8f * physics->GetMinSpeed()) {
        return false;
    }
    // A mounted rider also resists while the challenge keeps vehicles whole.
    const bool resists =
        avatar->ResistsHitWall() || (avatar->ActiveVehicle() != nullptr && Vehicle::ChallengeKeepsVehiclesWhole());
    if (!physics->IsColliderInFrontBig()) {
        return false;
    }
    // Recovery from an earlier hit blocks a new bounce. Resistance blocks it too, but only until
    // the rider has been under the minimum speed for too long, or he would stay pressed against
    // the wall.
    const bool bounces = flags->hitRecoveryTime <= 0.0f &&
                         (!resists || flags->timeBelowMinSpeed > IGNORE_HIT_WALL_RESISTANCE_AFTER_TIME);
    // With nothing below to carry on over, the hit counts despite recovery or resistance.
    return bounces || !physics->IsSomethingBelow();
}

bool EvnHitWallEnd::Check() {
    // All three must hold: the least time has passed, the avatar touches something, and the
    // animation is over. An avatar without an animation part does not wait for one.
    AvatarAnimation* animation = avatar->GetAnimation();
    return flags->hitWallStateTime > attributes->MinBounceDurationTime && physics->HitSomething() &&
           (animation == nullptr || animation->IsHitWallAnimationFinished());
}

bool EvnSideImpact::Check() {
    // The sign of the speed gives the side, hence the absolute value.
    return std::abs(flags->sideImpactSpeed) > SIDE_IMPACT_LEAST && flags->sideImpactInvulnerabilityTime <= 0.0f;
}

bool EvnTouchRail::Check() {
    return flags->railHit;
}

bool EvnGrindingReachsEndOfRail::Check() {
    return flags->railHitDisFromMountPoint >= flags->railHitTotalDistance;
}

bool EvnWaterSkip::Check() {
    // Skipping counts as a jump, so a fuelled mount that forbids jumping does not skip.
    return IsCloseToWaterSkippingDistance(*physics) && VehiclePermits(*avatar, Permission::Jumping);
}

// One-step hits.

bool EvnAcceleratorHit::Check() {
    return flags->acceleratorHit;
}

bool EvnWarpHit::Check() {
    return flags->warpHit;
}

bool EvnPortalEnterHit::Check() {
    return flags->portalEnterHit;
}

bool EvnPortalExitHit::Check() {
    // The hit alone is not enough; the track must also report that the rider is inside the portal.
    TrackManager* tracks = Tracks();
    return flags->portalExitHit && tracks != nullptr && tracks->InsidePortal();
}

bool EvnJetpackHit::Check() {
    return VehicleHitOfType(*flags, VehicleType::Jetpack);
}

bool EvnSnowballHit::Check() {
    return VehicleHitOfType(*flags, VehicleType::Snowball);
}

bool EvnSnowmobileHit::Check() {
    return VehicleHitOfType(*flags, VehicleType::Snowmobile);
}

bool EvnBirdHit::Check() {
    if (!VehicleHitOfType(*flags, VehicleType::Bird)) {
        return false;
    }
    // A hit that carries no vehicle object still counts; one that does can be refused by the bird
    // itself.
    Vehicle* bird = flags->vehicleHitVehicle;
    return bird == nullptr || bird->CanBeEquipped();
}

// Mounts.

bool EvnUseJetpack::Check() {
    const Vehicle* jetpack = avatar->ActiveVehicle();
    if (!IsActiveOfType(*avatar, VehicleType::Jetpack) || jetpack == nullptr || !jetpack->HasFuel()) {
        return false;
    }
    // A jetpack locked in height flies without the button.
    if (jetpack->IsLockedPositionY()) {
        return true;
    }
    if (!input->Jump()) {
        return false;
    }
    const ActionCode state = sm->GetCurrentState();
    // On the ground or early in a double jump, the button must be held for a while, so that a tap
    // remains a jump. In ON_AIR the held button starts the jetpack at once.
    return Time::GameTime() > input->LastJumpPressedTime + HOLDING_JUMP_ACTIVATES_JETPACK_TIME ||
           state == ActionCode::ON_AIR ||
           (state == ActionCode::DOUBLE_JUMPING && sm->currentActionTime > HOLDING_JUMP_ACTIVATES_JETPACK_TIME);
}

bool EvnStopUsingJetpack::Check() {
    const Vehicle* jetpack = avatar->ActiveVehicle();
    // Running dry ends the flight even while the height is locked.
    if (!IsActiveOfType(*avatar, VehicleType::Jetpack) || jetpack == nullptr || !jetpack->HasFuel()) {
        return true;
    }
    return !input->Jump() && !jetpack->IsLockedPositionY();
}

bool EvnUnequipJetpack::Check() {
    // A mount that the challenge requires cannot be swiped away.
    return IsActiveOfType(*avatar, VehicleType::Jetpack) && input->Swipe && !MobVehicleIs(VehicleType::Jetpack);
}

bool EvnStopUsingBird::Check() {
    const Vehicle* bird = avatar->ActiveVehicle();
    if (!IsActiveOfType(*avatar, VehicleType::Bird) || bird == nullptr || !bird->HasFuel()) {
        return true;
    }
    // Any active mount that is not a VehicleBird skips this test and can still be left by a swipe
    // below.
    if (const auto* flying = dynamic_cast<const VehicleBird*>(bird); flying != nullptr && flying->ShouldUnequipBird()) {
        return true;
    }
    return input->Swipe && !MobVehicleIs(VehicleType::Bird);
}

bool EvnSnowballDestroyed::Check() {
    const Vehicle* snowball = avatar->ActiveVehicle();
    // The null test must stay ahead of the calls on the mount. Losing the mount in any other way
    // also counts as destroyed.
    return !IsActiveOfType(*avatar, VehicleType::Snowball) || snowball == nullptr || !snowball->HasFuel() ||
           snowball->DamageResistance() <= 0;
}

bool EvnSnowmobileDestroyed::Check() {
    const Vehicle* snowmobile = avatar->ActiveVehicle();
    // The challenge bars only the swipe; damage or an empty tank still ends the ride.
    return !IsActiveOfType(*avatar, VehicleType::Snowmobile) || snowmobile == nullptr ||
           snowmobile->DamageResistance() <= 0 || snowmobile->Fuel() <= 0.0f ||
           (input->Swipe && !MobVehicleIs(VehicleType::Snowmobile));
}

bool EvnVehicleEquipped::Check() {
    // Asks for the type alone, so an empty mount counts as well.
    return avatar->ActiveVehicleType() == vehicleType;
}

// Timers, ends and deaths.

bool EvnAlways::Check() {
    // Transitions filed after this one under the same state are tried only when its target
    // refuses.
    return true;
}

bool EvnAcceleratorEnd::Check() {
    return flags->acceleratorTime <= 0.0f;
}

bool EvnWarpEnd::Check() {
    return flags->exitWarp;
}

bool EvnPortalEnterEnd::Check() {
    TrackManager* tracks = Tracks();
    // Waits for both the transition time and the track, whichever is later; without a track
    // manager it does not end.
    return flags->portalTime > ActPortalEnter::TRANSITION_TIME && tracks != nullptr && tracks->EnterPortalCompleted();
}

bool EvnPortalExitEnd::Check() {
    TrackManager* tracks = Tracks();
    return flags->portalTime > ActPortalExit::TRANSITION_TIME && tracks != nullptr && tracks->ExitPortalCompleted();
}

bool EvnTouchLava::Check() {
    return flags->touchedByLava;
}

bool EvnTouchAcid::Check() {
    return flags->touchedByAcid;
}

bool EvnDead::Check() {
    return !avatar->Alive();
}

bool EvnSafetySpring::Check() {
    return flags->useSafetySpring;
}

bool EvnRespawn::Check() {
    // A finished challenge or race, or having no life left, blocks the skip button as well as the
    // wait.
    if (MobFinished() || VersusFinished() || !avatar->HasLifeLeft()) {
        return false;
    }
    // Two clocks: the wait runs on deadTime, the skip on the time in the current state. A skip
    // pressed 0.3 s into the state does nothing; at 0.6 s it respawns.
    return flags->deadTime > RESPAWN_WAIT ||
           (AvatarInput::IsSkipPressed() && sm->currentActionTime > RESPAWN_SKIP_AFTER);
}

bool EvnDeadFall::Check() {
    // A dead rider cannot fall to his death again; EvnDead answers for him.
    if (!avatar->Alive()) {
        return false;
    }
    const TrackChunkHitInfo& hit = physics->lastChunkBelowHitInfo;
    // No chunk below at all is a fall at any height, and the chunk is dereferenced from here on.
    if (!hit.chunk) {
        return true;
    }
    const TrackChunk& chunk = *hit.chunk;
    const float halfWidth = hit.waypoint.halfWidth;
    const float sideways = hit.pathTangetDistance;
    const bool water = chunk.trackMeshGenerator->Type() == TrackMeshGeneratorType::Water;
    const float depthLimit = water ? WATER_FALL_DEPTH : attributes->AvatarDyingBelowFloorDistance;
    // At or above the limit he is not lost, however far to the side.
    if (hit.pathPlaneDistance >= depthLimit) {
        return false;
    }
    const SidewallMeshGenerator& walls = *chunk.sidewallMeshGenerator;
    // Negative is left. With a half width of 5, a rider at 6 is off an open edge, but behind a
    // wall he is off only beyond 7.
    const bool offRight = walls.HasRightWall() ? sideways > halfWidth + WALL_FALL_GRACE : sideways > halfWidth;
    const bool offLeft = walls.HasLeftWall() ? sideways < -(halfWidth + WALL_FALL_GRACE) : sideways < -halfWidth;
    // Too deep but still within the edges of a chunk with a floor is no fall. Where the chunk has
    // no floor, being within the edges does not save him.
    if (!offRight && !offLeft && chunk.HasFloor()) {
        return false;
    }
    // Track further on, below, may yet catch him.
    TrackManager* tracks = Tracks();
    // Without a path there is nothing to search, so the fall stands.
    TrackPath* path = tracks != nullptr ? tracks->CurrentPath() : nullptr;
    if (path == nullptr) {
        return true;
    }
    const Transform& body = avatar->GetTransform();
    // The search direction is the body's own down, not the world's, so it tilts with the avatar.
    const TrackChunkHitInfo ahead = path->GetChunkAheadAndBelowInfo(
        hit.chunk.get(), body.Position(), -body.Up(), FALL_SEARCH_RADIUS, FALL_SEARCH_SIDEWAYS, FALL_SEARCH_AHEAD);
    return !ahead.chunk;
}

bool EvnDeadFallMobSnowball::Check() {
    // EvnDeadFall is true whenever this is, so under a shared state this one must be filed first
    // to take effect.
    return EvnDeadFall::Check() && MobVehicleIs(VehicleType::Snowball);
}

}  // namespace vallundo
