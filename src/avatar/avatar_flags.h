#pragma once

#include "avatar/avatar_death_type.h"
#include "core/entity_types.h"
#include "core/math/spline.h"
#include "engine/math/rotation.h"
#include "engine/scene/component.h"
#include "track/chunks/track_chunk_hit_info.h"

namespace vallundo {

class Avatar;
class AvatarPhysics;
class Item;
class Transform;
class Vehicle;

/// The run state of one avatar: counters of the run and of the life, distances by kind, timers, speed factors,
/// health, and the one-step hit flags that contacts and pickups raise for the transition predicates.
///
/// A one-step flag is stamped with the avatar's step counter when raised, and UpdateFlags drops every flag not
/// raised at the current count, so the machine sees a raised flag in two checks running unless the action that
/// takes it clears it. Times are seconds of game time, distances metres along the track.
class AvatarFlags final : public Component {
public:
    static constexpr float COLLECT_COINS_BONUS_TIME = 1.0f;
    static constexpr float DISPATCH_TIME_EVENTS_TIME = 1.0f;
    static constexpr float MAX_NITRO_FUEL = 100.0f;

    Ref<Avatar> avatar;
    Ref<AvatarPhysics> physics;

    // Death.

    int health = 100;  ///< 0 kills.
    AvatarDeathType deathType = AvatarDeathType::None;
    int maxDismemberment = 0;  ///< Members the ragdoll may lose at this death.
    float deathCamVerticalInitialDistance = 0.0f;
    Vec3 ragdollImpactForce;
    Vec3 ragdollImpactAngularVelocity;
    float deadTime = 0.0f;  ///< Since the death; counted by the death states.
    ChunkPtr killedOnChunk;
    bool touchedByLava = false;
    bool touchedByAcid = false;
    bool useSafetySpring = false;  ///< A safety spring will save this fall. Not touched by Reset.
    bool resurrected = false;
    int numberOfUsedResurrects = 0;

    // The run.

    int score = 0;
    int collectedCoins = 0;
    int collectedMysteryBoxes = 0;
    int collectedLifes = 0;
    int collectedShields = 0;
    int collectedBucks = 0;
    int collectedCoinsCombo = 0;  ///< Cleared a second after the last skully.
    int collectedCoinsPortal = 0;
    float lastCollectedCoinsTime = 0.0f;
    /// At most one of each kind in a life.
    int usedShieldsSinceLastDead = 0;
    int usedSafetySpringsSinceLastDead = 0;
    int usedLuckyBreaksSinceLastDead = 0;
    float adrenaline = 0.0f;
    float nitroFuel = 0.0f;  ///< 0 to MAX_NITRO_FUEL.
    float sprintingTimer = 0.0f;

    // Distances; each partial is the part that no mission event has carried yet.

    float travelledDistance = 0.0f;
    float travelledDistancePartial = 0.0f;
    float travelledDistanceSinceLastAccident = 0.0f;
    float travelledDistanceSinceLastAccidentPartial = 0.0f;
    float sprintingDistance = 0.0f;
    float sprintingDistancePartial = 0.0f;
    float vehicleDistance = 0.0f;
    float vehicleDistancePartial = 0.0f;
    float warpDistance = 0.0f;
    float warpDistancePartial = 0.0f;
    float grindDistance = 0.0f;
    float grindDistancePartial = 0.0f;
    float reaperCloseDistance = 0.0f;
    float reaperCloseDistancePartial = 0.0f;

    // Motion and timers.

    float maxSpeedMultiplier = 1.0f;
    float accelerationMultiplier = 1.0f;
    float gravityMultiplier = 1.0f;
    float acceleratorTime = 0.0f;  ///< Boost left.
    float warpTime = 0.0f;
    bool exitWarp = false;
    float portalTime = 0.0f;
    float verticalElasticityTime = 0.0f;   ///< Landing squash from the falling speed, 0 to 1.
    float verticalElasticityTime2 = 0.0f;  ///< Squash from being pushed up by the ground, 0 to 1.
    float sideImpactSpeed = 0.0f;          ///< Signed sideways push, -1 to 1; positive to the track's left.
    float floorImpactSpeed = 0.0f;         ///< Metres a second of the last move made in the air.
    float sideImpactInvulnerabilityTime = 0.0f;
    float airTime = 0.0f;
    float airTimePartial = 0.0f;
    float aliveTime = 0.0f;
    float aliveTimePartial = 0.0f;
    float lifeTime = 0.0f;  ///< Alive since the last reset.
    float timeBelowMinSpeed = 0.0f;
    float adrenalineTime = 0.0f;
    float adrenalineTimePartial = 0.0f;
    float brakingTime = 0.0f;
    float brakingDirection = 0.0f;  ///< -1 to 1: the slalom's side.
    float lastOnFloorTime = 0.0f;
    ChunkPtr lastOnFloorChunk;  ///< Where respawns and safety springs put the avatar.
    Ref<Item> lastItemHit;
    float lastItemHitTime = 0.0f;
    float hitRecoveryTime = 0.0f;  ///< After a wall bounce, while wall resistance counts.
    float hitWallStateTime = 0.0f;
    float hitWallBounceDirection = 0.0f;
    float lastJumpStartButtonPressedTime = 0.0f;  ///< The press that started the last jump.
    Vec3 jumpFromPosition;
    float damageInvulnerabilityTime = 0.0f;  ///< Only ever raised through the larger of old and new.
    float lastSprintTime = 0.0f;
    int updateFrame = 0;  ///< The avatar's physics steps.

    // One-step flags, each with its stamp and details.

    bool acceleratorHit = false;
    int acceleratorHitUpdateFrame = 0;
    float acceleratorHitDuration = 0.0f;
    float acceleratorHitVelocityMultiplier = 1.0f;
    float acceleratorHitAccelerationMultiplier = 1.0f;
    float acceleratorHitGravityMultiplier = 1.0f;
    bool acceleratorHitUseNewRotation = false;
    Quat acceleratorHitNewRotation = NO_ROTATION;

    bool warpHit = false;
    int warpHitUpdateFrame = 0;
    float warpHitDuration = 0.0f;
    float warpHitSpeed = 0.0f;
    bool warpHitConsumeEarlyStart = false;

    bool railHit = false;
    int railHitUpdateFrame = 0;
    Ref<Transform> railTransform;
    Spline railHitSpline;
    float railHitTotalDistance = 0.0f;
    float railHitDisFromMountPoint = 0.0f;
    float railHitRailMeshSizeDiv2 = 0.0f;

    bool vehicleHit = false;
    int vehicleHitUpdateFrame = 0;
    Ref<Vehicle> vehicleHitVehicle;  ///< None for a power-up.
    VehicleType vehicleHitVehicleType = VehicleType::None;

    bool portalEnterHit = false;
    int portalEnterHitUpdateFrame = 0;
    bool portalExitHit = false;
    int portalExitHitUpdateFrame = 0;

    bool smackedNpc = false;
    int smackedNpcUpdateFrame = 0;
    float smackedNpcDirection = 0.0f;  ///< -1 or 1.

    bool versusEndHit = false;  ///< Stays until handled or reset.
    int versusEndHitRaceTimeMs = 0;

    /// A new game clears the run; a new life clears the per-life counters; every reset clears the life's state.
    void Reset(bool newGame, bool newLife);
    /// Once a physics step, from the avatar.
    void UpdateFlags(float deltaTime);
    void UpdateElasticityTime(Vec3 avatarVelocity, bool avatarOnFloor, float deltaTime);

    void AcceleratorHit(float duration, float velocityMultiplier, float accelerationMultiplier, float gravityMultiplier,
                        bool useNewRotation, Quat newRotation);
    void WarpHit(float duration, float speed, bool consumeEarlyStart);
    /// The rail's place, its line, how far along it the rider met it, and its mesh's size across. Given as those
    /// pieces rather than the rail itself, so that the flags know nothing of the items that the rider meets.
    void RailHit(Transform& rail, const Spline& spline, float disFromContactPoint, float meshSize);
    void VehicleHit(Vehicle& vehicle);
    void VehicleHit(VehicleType vehicleType);
    void PortalEnterHit();
    void PortalExitHit();
    void SmackedNpc(float smackDirection);
    /// Keeps the first race time of a life.
    void VersusEndHit();

    // Each clears its flag and keeps the details.

    void AcceleratorHitHandled() { acceleratorHit = false; }
    void WarpHitHandled() { warpHit = false; }
    void RailHitHandled() { railHit = false; }
    void VehicleHitHandled() { vehicleHit = false; }
    void PortalEnterHitHandled() { portalEnterHit = false; }
    void PortalExitHitHandled() { portalExitHit = false; }
    void VersusEndHitHandled() { versusEndHit = false; }

    void SetDamageInvulnerabilityTime(float time);
    void Resurrected();
    void PositionWasResetted();

    // For the player only: each reports its time and starts the partial again.

    void DispatchAirTimeEvent();
    void DispatchTimeAliveEvent();
    void DispatchAdrenalineTimeEvent();
};

}  // namespace vallundo
