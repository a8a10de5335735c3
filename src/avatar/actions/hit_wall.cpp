/*
 * Runs a crash as a timed bounce: the entry chooses between a throw back and a trip over by what
 * the physics finds near the head, sets the velocity and arms the bounce flags. Each update then
 * reads the contacts, changes that velocity in place and moves the body by it. The state clock
 * lives in the shared flags and is cleared on entry and on exit, while the bounce flags belong to
 * the action, so an entry must arm them again before the first update.
 */
#include "avatar/actions/hit_wall.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "avatar/actions/riding_feedback.h"
#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_blood_texture.h"
#include "character/effects/particle_system_manager.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/scene/scene_object.h"
#include "items/tree_shaker.h"

namespace vallundo {

namespace {

constexpr float HIT_SHAKE = 0.75f;
constexpr float SHAKE_LENGTH = 0.5f;
/// The state time after which a rider still in the air may be hanging on something.
constexpr float STUCK_AFTER = 0.5f;
/// Seconds after touching an item within which a crash counts as into it.
constexpr float TREE_SHAKE_WINDOW = 0.2f;
/// Blood on the screen at the crash, and again where he comes down from the bounce.
constexpr float CRASH_SPLAT_INTENSITY = 0.85f;
constexpr float CRASH_SPLAT_COVERAGE = 0.1f;
constexpr float BOUNCE_SPLAT_INTENSITY = 0.7f;
constexpr float BOUNCE_SPLAT_COVERAGE = 0.15f;
/// The share of crashes that bleed the back of the head rather than the face.
constexpr float BACK_OF_HEAD_CHANCE = 0.1f;

// Does nothing for a player without a blood texture; the random draw is made only when there is
// one to bleed.
void BleedFromTheHead(PlayerAvatar& player) {
    if (PlayerBloodTexture* blood = player.Blood()) {
        blood->BleedMember(Random().Value() < BACK_OF_HEAD_CHANCE ? "Head_Back" : "Head");
    }
}

}  // namespace

ActHitWall::ActHitWall(Avatar& avatar) : IAction(avatar, ActionCode::HIT_WALL) {}

void ActHitWall::GetIn(const ActionArgs*) {
    physics->simulateHitWall = false;
    if (PlayerAvatar* player = RidingFeedback::Player(*avatar)) {
        RidingFeedback::BurstScreenSplat(CRASH_SPLAT_INTENSITY, CRASH_SPLAT_COVERAGE);
        // Sent before the distance counters are cleared below, so that whatever reads them on this
        // event still finds the finished stretch.
        player->DispatchTravelledDistanceWithoutAccidentEvent();
        BleedFromTheHead(*player);
    }
    flags->travelledDistanceSinceLastAccident = 0.0f;
    flags->travelledDistanceSinceLastAccidentPartial = 0.0f;
    // A tree just crashed into shakes.
    if (flags->lastItemHit && Time::GameTime() - flags->lastItemHitTime < TREE_SHAKE_WINDOW &&
        TreeShaker::IsAvailable()) {
        TreeShaker::Instance()->TryShakeItem(flags->lastItemHit.Get(), avatar->IsPlayer());
    }

    Transform& body = avatar->GetTransform();
    Vec3 away = body.Forward();
    away.y = 0.0f;
    const float awayLength = Length(away);
    // The throw runs level however the slope tilts him. Facing straight up or down leaves no level
    // direction; away is then zero and only the upward speed added further down remains.
    away = awayLength > TINY_LENGTH ? away / awayLength : ZERO;

    if (physics->IsColliderInFrontNearHead()) {
        // Head-on: thrown back.
        physics->velocity = -away * attributes->AvatarHitWallBounceSpeed;
        // The sign remembers which way he was thrown: the first nudge in Update goes that way, and
        // each nudge flips it.
        flags->hitWallBounceDirection = -1.0f;
        tripping = false;
        if (ParticleSystemManager* particles = RidingFeedback::Particles()) {
            particles->PlayHitWall(body.Position(), -body.Forward(), false);
        }
        if (avatar->IsPlayer()) {
            RidingFeedback::ShakeCamera(HIT_SHAKE, SHAKE_LENGTH);
            SoundManager::PlayFx(SndIdInGame::SND_HIT_WALL);
        }
    } else {
        // Something low: over it, head first.
        physics->velocity = away * attributes->AvatarHitWallBounceSpeed;
        flags->hitWallBounceDirection = 1.0f;
        tripping = true;
        if (avatar->IsPlayer()) {
            SoundManager::PlayFx(SndIdInGame::SND_HIT_WALL_TRIP);
        }
    }
    // Added after both branches, since each of them assigns the whole velocity and would wipe it
    // out.
    physics->velocity += body.Up() * attributes->AvatarHitWallBounceVerticalSpeed;

    physics->UpdateLastChunkBelowInfo();
    // Lifts him at once by one step of the upward speed: at 5 units per second and a step of 0.02
    // s that is 0.1 units.
    physics->MoveAvatarSimple(
        body.Position() + body.Up() * (Time::DeltaTime() * attributes->AvatarHitWallBounceVerticalSpeed),
        body.Rotation(), false);

    // Only the first bounce is armed here; Bounce arms the second at the first contact. That same
    // contact stamps secondBounceTripTimer before the trip test can read it, so the timer needs no
    // reset.
    hitWallFirstBounce = true;
    hitWallSecondBounce = false;
    tripLastBounce = false;
    flags->hitWallStateTime = 0.0f;
    landingSoundPlayed = false;
}

// Replaces the vertical speed only, so the horizontal throw carries on. The second-bounce flag it
// raises is used up further down in the same update.
void ActHitWall::Bounce() {
    hitWallFirstBounce = false;
    hitWallSecondBounce = true;
    physics->velocity.y = attributes->AvatarHitWallSecondBounceVerticalSpeed;
}

void ActHitWall::Update(float dt) {
    flags->hitWallStateTime += dt;
    bool onFloor = physics->IsOnFloor();
    const bool hit = physics->HitSomething();
    Transform& body = avatar->GetTransform();
    Vec3& velocity = physics->velocity;

    ParticleSystemManager* particles = RidingFeedback::Particles();
    const bool isPlayer = avatar->IsPlayer();
    if (hit) {
        // The first contact runs this block and the second-bounce block in one step. Clearing
        // onFloor keeps that step out of the floor branch, which would play the landing sound at
        // once and leave out gravity.
        if (hitWallFirstBounce) {
            Bounce();
            if (particles != nullptr) {
                particles->PlayBigSnowSplash(body.Position(), isPlayer);
            }
            if (isPlayer) {
                RidingFeedback::BurstScreenSplat(BOUNCE_SPLAT_INTENSITY, BOUNCE_SPLAT_COVERAGE);
            }
            // Still rising from the bounce in this step.
            onFloor = false;
        }
        if (hitWallSecondBounce) {
            if (particles != nullptr) {
                particles->PlayMediumSnowSplash(body.Position() + body.Up(), isPlayer);
            }
            hitWallSecondBounce = false;
            // Starts the delay for the trip's last puff. With the first contact at 0.3 s, the puff
            // comes at the first contact after 0.7 s, once per crash.
            secondBounceTripTimer = flags->hitWallStateTime;
        } else if (flags->hitWallStateTime - secondBounceTripTimer > TRIP_LAST_BOUNCE_DELAY && !tripLastBounce &&
                   tripping) {
            if (particles != nullptr) {
                particles->PlaySmallSnowPuff(body.Position() - body.Forward() * 0.2f - body.Up() * 0.25f, isPlayer);
            }
            if (isPlayer) {
                RidingFeedback::ShakeCamera(HIT_SHAKE, SHAKE_LENGTH);
            }
            tripLastBounce = true;
        }
    }

    // Read after a bounce may have set it but before gravity is added, because the hanging test
    // compares it with one step of gravity.
    const float verticalBefore = velocity.y;
    const float gravity = physics->GetGravity();
    if (onFloor) {
        // Before this time he still slides along the floor; in the air the horizontal speed may
        // last until MaxBounceDurationTime.
        if (flags->hitWallStateTime >= attributes->MinBounceDurationTime) {
            velocity.x = 0.0f;
            velocity.z = 0.0f;
        }
        if (!landingSoundPlayed) {
            landingSoundPlayed = true;
            if (avatar->IsPlayer()) {
                SoundManager::PlayFx(SndIdInGame::SND_HIT_WALL_LAND);
            }
        }
        lastStuckTimer -= dt;
    } else {
        velocity.y += gravity * dt;
        if (flags->hitWallStateTime > attributes->MaxBounceDurationTime) {
            velocity.x = 0.0f;
            velocity.z = 0.0f;
        }
        // With a gravity of -20 and a step of 0.02 s, a vertical speed under 0.4 counts as
        // hanging. The timer then spaces the nudges.
        lastStuckTimer -= dt;
        // Hanging in the air on something: a nudge, one way and then the other.
        if (std::abs(verticalBefore) < std::abs(gravity * dt) && lastStuckTimer < 0.0f &&
            flags->hitWallStateTime > STUCK_AFTER) {
            lastStuckTimer = STUCK_NUDGE_INTERVAL;
            // Replaces the whole velocity, including the gravity just added and the horizontal
            // stop above.
            velocity = body.Forward() * flags->hitWallBounceDirection * attributes->AvatarHitWallBounceSpeed * 0.25f;
            flags->hitWallBounceDirection = -flags->hitWallBounceDirection;
        }
    }

    Quat rotation = body.Rotation();
    physics->AlignAvatarWithFloor(body.Forward(), rotation, onFloor, dt);
    rotation = physics->ClampRotation(rotation, body.Up(), body.Forward());
    physics->MoveAvatar(body.Position() + velocity * dt, rotation, onFloor);
}

void ActHitWall::GetOut() {
    flags->hitRecoveryTime = AvatarAttributes::POST_HIT_RECOVERY_TIME;
    flags->hitWallStateTime = 0.0f;
}

}  // namespace vallundo
