/*
 * Keeps the rider's changing state: contacts of the current step, timers, squash values, distances
 * and the counters of a run and of a life. The hit methods raise a flag and stamp it with
 * updateFrame, and UpdateFlags drops the flags whose stamp is no longer current, so that a contact
 * is acted on in its own step and not again later. UpdateFlags also advances the timers and sends
 * the player's time to the missions. Reset, Resurrected and PositionWasResetted each clear a
 * different share of this state.
 */
#include "avatar/avatar_flags.h"

#include <algorithm>
#include <cmath>

#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_physics.h"
#include "avatar/vehicles/vehicle.h"
#include "core/events/mission_event_factory.h"
#include "engine/base/time.h"
#include "engine/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "items/item.h"
#include "run/game_logic.h"

namespace vallundo {

REGISTER_COMPONENT(AvatarFlags);

namespace {

/// Toward 0 by so much, never past it.
float DecayToZero(float value, float amount) {
    // Works for both signs: with an amount of 0.04, -0.5 becomes -0.46, while 0.03 becomes exactly
    // 0 instead of swinging to the other side.
    return std::abs(value) <= amount ? 0.0f : value - std::copysign(amount, value);
}

// For values that are pushed upward only: a value of 0 or below is returned unchanged.
float FallToZero(float value, float amount) {
    return value > 0.0f ? std::max(0.0f, value - amount) : value;
}

}  // namespace

// Clears in three tiers: run totals for a new game only, the counts of used protections for a new
// game or a new life, and the rest on every call. A reset with both arguments false, therefore,
// still restores health and empties the timers, but keeps the score and what was used up in this
// life.
void AvatarFlags::Reset(bool newGame, bool newLife) {
    if (newGame) {
        travelledDistance = 0.0f;
        aliveTime = 0.0f;
        score = 0;
        numberOfUsedResurrects = 0;
        collectedCoins = 0;
        collectedMysteryBoxes = 0;
        collectedLifes = 0;
        collectedShields = 0;
        collectedBucks = 0;
    }
    if (newGame || newLife) {
        usedShieldsSinceLastDead = 0;
        usedSafetySpringsSinceLastDead = 0;
        usedLuckyBreaksSinceLastDead = 0;
    }

    // Avatar::Alive needs health above 0, so this has to be restored before the rider can count as
    // alive again.
    health = 100;
    deathType = AvatarDeathType::None;
    maxDismemberment = 0;
    deathCamVerticalInitialDistance = 0.0f;
    ragdollImpactForce = ZERO;
    ragdollImpactAngularVelocity = ZERO;
    deadTime = 0.0f;
    killedOnChunk.reset();
    touchedByLava = false;
    touchedByAcid = false;
    resurrected = false;

    collectedCoinsCombo = 0;
    collectedCoinsPortal = 0;
    lastCollectedCoinsTime = 0.0f;
    adrenaline = 0.0f;
    nitroFuel = 0.0f;
    sprintingTimer = 0.0f;

    travelledDistancePartial = 0.0f;
    travelledDistanceSinceLastAccident = 0.0f;
    travelledDistanceSinceLastAccidentPartial = 0.0f;
    sprintingDistance = 0.0f;
    sprintingDistancePartial = 0.0f;
    vehicleDistance = 0.0f;
    vehicleDistancePartial = 0.0f;
    warpDistance = 0.0f;
    warpDistancePartial = 0.0f;
    grindDistance = 0.0f;
    grindDistancePartial = 0.0f;
    reaperCloseDistance = 0.0f;
    reaperCloseDistancePartial = 0.0f;

    maxSpeedMultiplier = 1.0f;
    accelerationMultiplier = 1.0f;
    gravityMultiplier = 1.0f;
    portalTime = 0.0f;
    verticalElasticityTime = 0.0f;
    verticalElasticityTime2 = 0.0f;
    sideImpactInvulnerabilityTime = 0.0f;
    airTime = 0.0f;
    airTimePartial = 0.0f;
    aliveTimePartial = 0.0f;
    lifeTime = 0.0f;
    timeBelowMinSpeed = 0.0f;
    adrenalineTime = 0.0f;
    adrenalineTimePartial = 0.0f;
    brakingTime = 0.0f;
    brakingDirection = 0.0f;
    lastOnFloorTime = 0.0f;
    lastItemHit = nullptr;
    lastItemHitTime = 0.0f;
    hitRecoveryTime = 0.0f;
    jumpFromPosition = ZERO;
    damageInvulnerabilityTime = 0.0f;
    lastSprintTime = 0.0f;

    acceleratorHit = false;
    warpHit = false;
    railHit = false;
    vehicleHit = false;
    portalEnterHit = false;
    portalExitHit = false;
    smackedNpc = false;
    // Clearing this lets VersusEndHit record a finish time again.
    versusEndHit = false;
    versusEndHitRaceTimeMs = 0;
}

void AvatarFlags::UpdateFlags(float deltaTime) {
    // 1. One-step flags live for the step that raised them.
    const auto dropStale = [this](bool& flag, int stamp) { flag = flag && stamp == updateFrame; };
    dropStale(acceleratorHit, acceleratorHitUpdateFrame);
    dropStale(warpHit, warpHitUpdateFrame);
    dropStale(railHit, railHitUpdateFrame);
    // The pointer is dropped together with the flag, so no vehicle is held beyond its step. The
    // type stays behind and means something only while vehicleHit is set.
    if (vehicleHitUpdateFrame != updateFrame) {
        vehicleHit = false;
        vehicleHitVehicle = nullptr;
    }
    dropStale(portalEnterHit, portalEnterHitUpdateFrame);
    dropStale(portalExitHit, portalExitHitUpdateFrame);
    dropStale(smackedNpc, smackedNpcUpdateFrame);

    // 2. The side push fades.
    sideImpactSpeed = DecayToZero(sideImpactSpeed, AvatarAttributes::SIDE_IMPACT_TIME_MULTIPLIER * deltaTime);

    const float now = Time::GameTime();
    const bool alive = avatar && avatar->Alive();
    const float squashDecay = AvatarAttributes::VERTICAL_ELASTICITY_TIME_MULTIPLIER * deltaTime;

    // 3. Floor and air.
    if (physics && physics->IsOnFloor()) {
        lastOnFloorTime = now;
        // Not touched in the air, so it goes on naming the chunk the rider last stood on.
        lastOnFloorChunk = physics->lastChunkBelowHitInfo.chunk;
        verticalElasticityTime = FallToZero(verticalElasticityTime, squashDecay);
        verticalElasticityTime2 = FallToZero(verticalElasticityTime2, squashDecay);
        // The first step on the floor wipes the air time, so the length of a jump has to be read
        // before this runs.
        airTime = 0.0f;
        airTimePartial = 0.0f;
    } else {
        // Without physics the velocity counts as zero, which clears the landing squash. Air time
        // below is counted for a living rider only, so a body thrown about after death adds none.
        UpdateElasticityTime(physics ? physics->velocity : ZERO, false, deltaTime);
        if (alive) {
            airTime += deltaTime;
            airTimePartial += deltaTime;
            if (airTimePartial > DISPATCH_TIME_EVENTS_TIME) {
                DispatchAirTimeEvent();
            }
        }
    }

    // 4. Slow going.
    if (physics && physics->GetSpeedForward() < physics->GetMinSpeed()) {
        timeBelowMinSpeed += deltaTime;
    } else {
        timeBelowMinSpeed = 0.0f;
    }

    // 5. Life.
    if (alive) {
        aliveTime += deltaTime;
        aliveTimePartial += deltaTime;
        lifeTime += deltaTime;
        if (aliveTimePartial > DISPATCH_TIME_EVENTS_TIME) {
            DispatchTimeAliveEvent();
        }
    }

    // 6. Sprint.
    if (avatar && avatar->Sprinting()) {
        lastSprintTime = now;
    }

    // 7. Timers run on below 0; readers only ask whether they are above it.
    hitRecoveryTime -= deltaTime;
    damageInvulnerabilityTime -= deltaTime;
    sideImpactInvulnerabilityTime -= deltaTime;

    // 8. The skully combo ends a second after the last one.
    if (collectedCoinsCombo > 0 && now - lastCollectedCoinsTime >= COLLECT_COINS_BONUS_TIME) {
        collectedCoinsCombo = 0;
    }
}

// In the air the landing squash is prepared from the fall speed: at -20 it is 20 / 40 = 0.5, and
// from -40 downward it is 1. The maximum keeps the strongest value of the fall, even if the rider
// slows before landing. Rising or hanging level clears it. Once he is on the floor it fades by 3 a
// second, so 0.5 lasts about 0.17 seconds.
void AvatarFlags::UpdateElasticityTime(Vec3 avatarVelocity, bool avatarOnFloor, float deltaTime) {
    const float decay = AvatarAttributes::VERTICAL_ELASTICITY_TIME_MULTIPLIER * deltaTime;
    if (avatarOnFloor) {
        verticalElasticityTime = FallToZero(verticalElasticityTime, decay);
    } else if (avatarVelocity.y < 0.0f) {
        const float squash =
            std::clamp(avatarVelocity.y / -AvatarAttributes::VERTICAL_ELASTICITY_MAX_SPEED, 0.0f, 1.0f);
        verticalElasticityTime = std::max(verticalElasticityTime, squash);
    } else {
        verticalElasticityTime = 0.0f;
    }
    verticalElasticityTime2 = FallToZero(verticalElasticityTime2, decay);
}

// Only records the request. The parameters accelerationMultiplier and gravityMultiplier hide the
// fields of the same names, so the factors in force are not changed here.
void AvatarFlags::AcceleratorHit(float duration, float velocityMultiplier, float accelerationMultiplier,
                                 float gravityMultiplier, bool useNewRotation, Quat newRotation) {
    acceleratorHit = true;
    acceleratorHitUpdateFrame = updateFrame;
    acceleratorHitDuration = duration;
    acceleratorHitVelocityMultiplier = velocityMultiplier;
    acceleratorHitAccelerationMultiplier = accelerationMultiplier;
    acceleratorHitGravityMultiplier = gravityMultiplier;
    acceleratorHitUseNewRotation = useNewRotation;
    acceleratorHitNewRotation = newRotation;
}

void AvatarFlags::WarpHit(float duration, float speed, bool consumeEarlyStart) {
    warpHit = true;
    warpHitUpdateFrame = updateFrame;
    warpHitDuration = duration;
    warpHitSpeed = speed;
    warpHitConsumeEarlyStart = consumeEarlyStart;
}

void AvatarFlags::RailHit(Transform& rail, const Spline& spline, float disFromContactPoint, float meshSize) {
    railHit = true;
    railHitUpdateFrame = updateFrame;
    railTransform = &rail;
    railHitSpline = spline;
    // Measured once on the stored spline, so that readers of the hit need not work out the length
    // again.
    railHitTotalDistance = railHitSpline.CalculateLength();
    railHitDisFromMountPoint = disFromContactPoint;
    railHitRailMeshSizeDiv2 = meshSize * 0.5f;
}

void AvatarFlags::VehicleHit(Vehicle& vehicle) {
    vehicleHit = true;
    vehicleHitUpdateFrame = updateFrame;
    vehicleHitVehicle = &vehicle;
    vehicleHitVehicleType = vehicle.vehicleType;
}

// For a mount known by type alone. The pointer is null here, so a reader must check it before use
// and fall back on the type.
void AvatarFlags::VehicleHit(VehicleType vehicleType) {
    vehicleHit = true;
    vehicleHitUpdateFrame = updateFrame;
    vehicleHitVehicle = nullptr;
    vehicleHitVehicleType = vehicleType;
}

void AvatarFlags::PortalEnterHit() {
    portalEnterHit = true;
    portalEnterHitUpdateFrame = updateFrame;
}

void AvatarFlags::PortalExitHit() {
    portalExitHit = true;
    portalExitHitUpdateFrame = updateFrame;
}

void AvatarFlags::SmackedNpc(float smackDirection) {
    smackedNpc = true;
    smackedNpcUpdateFrame = updateFrame;
    smackedNpcDirection = smackDirection;
}

// Unlike the other hits this one carries no step stamp and holds until Reset. Only the first call
// counts, so touching the finish again cannot worsen the time. Fractions of a millisecond are cut
// off: 12.3456 seconds become 12345.
void AvatarFlags::VersusEndHit() {
    if (versusEndHit) {
        return;
    }
    versusEndHit = true;
    versusEndHitRaceTimeMs = static_cast<int>(GameLogic::RaceTime() * 1000.0f);
}

void AvatarFlags::SetDamageInvulnerabilityTime(float time) {
    // Protection is only ever extended: with 3 seconds left, a request for 1 changes nothing. A
    // timer that has run below 0 simply takes the new time.
    damageInvulnerabilityTime = std::max(damageInvulnerabilityTime, time);
}

// Gives back the protections of a life without a full Reset, so distances, score and timers carry
// on.
void AvatarFlags::Resurrected() {
    usedLuckyBreaksSinceLastDead = 0;
    usedShieldsSinceLastDead = 0;
    usedSafetySpringsSinceLastDead = 0;
    collectedLifes = 0;
}

// Clears what belonged to the old place, such as braking and squash. Health, counters and damage
// invulnerability are kept.
void AvatarFlags::PositionWasResetted() {
    hitRecoveryTime = 0.0f;
    brakingTime = 0.0f;
    brakingDirection = 0.0f;
    verticalElasticityTime = 0.0f;
    verticalElasticityTime2 = 0.0f;
}

namespace {

// Sends the whole total, cut down, and the part gathered since the last event, rounded: a total of
// 5.7 with a partial of 2.6 goes out as 5 and 3. The partial is emptied only after sending, so
// time gathered while the total is still at or below 1 second is kept for a later event. Rivals
// and ghosts send nothing.
void DispatchTimeEvent(const Avatar* avatar, std::string_view name, float total, float& partial) {
    if (avatar == nullptr || !avatar->IsPlayer() || total <= 1.0f) {
        return;
    }
    MissionEventFactory::DispatchMissionTimeEvent(name, static_cast<int>(total), RoundToInt(partial));
    partial = 0.0f;
}

}  // namespace

void AvatarFlags::DispatchAirTimeEvent() {
    DispatchTimeEvent(avatar, MissionTimeEvent::AIR_TIME, airTime, airTimePartial);
}

void AvatarFlags::DispatchTimeAliveEvent() {
    DispatchTimeEvent(avatar, MissionTimeEvent::ALIVE_TIME, aliveTime, aliveTimePartial);
}

// UpdateFlags neither counts adrenaline time nor sends it, so the code that adds to it has to call
// this as well.
void AvatarFlags::DispatchAdrenalineTimeEvent() {
    DispatchTimeEvent(avatar, MissionTimeEvent::ADRENALINE_TIME, adrenalineTime, adrenalineTimePartial);
}

}  // namespace vallundo
