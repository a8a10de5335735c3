/*
 * Carries the rider along a rail by distance, not by simulated motion: each step advances a
 * distance on the hit spline and places the body at that point. The rail, its spline and its
 * length come from the shared flags, filled in before the action begins. Once the rail is missing
 * or used up, Update moves the rider through the air instead.
 */
#include "avatar/actions/grinding.h"

#include <algorithm>

#include "avatar/actions/riding_feedback.h"
#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "character/effects/particle_system_manager.h"
#include "engine/base/time.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

namespace {

/// The rider looks this much further along the rail than where he is.
constexpr float LOOK_AHEAD_FACTOR = 1.1f;

}  // namespace

ActGrinding::ActGrinding(Avatar& avatar) : IAction(avatar, ActionCode::GRINDING) {
    flags->railHit = false;
    avatarTransform = &avatar.GetTransform();
    if (ParticleSystemManager* effects = RidingFeedback::Particles()) {
        particles = effects->grindingParticles;
    }
}

void ActGrinding::GetIn(const ActionArgs*) {
    // With a half size of 0.25 the rider's centre rides 1.25 above the spline, one unit above the
    // sparks.
    yPosOffset = flags->railHitRailMeshSizeDiv2 + 1.0f;
    ParticleSystemManager* effects = RidingFeedback::Particles();
    // The effects manager may not have been available at construction, so the particles are looked
    // up again.
    if (effects != nullptr && !particles) {
        particles = effects->grindingParticles;
    }
    if (effects != nullptr && particles) {
        effects->PlayParticleSystem(particles);
    }
    flags->RailHitHandled();
    flags->grindDistance = 0.0f;
    flags->grindDistancePartial = 0.0f;
}

void ActGrinding::Update(float dt) {
    // Progress uses the top speed, not the current velocity: at 20 units a second, a 0.02 step
    // adds 0.4.
    flags->railHitDisFromMountPoint += physics->GetMaxSpeed() * dt;
    const float distance = flags->railHitDisFromMountPoint;
    Transform* rail = flags->railTransform;
    if (rail != nullptr && distance < flags->railHitTotalDistance) {
        const Vec3 up = avatarTransform->Up();
        const Vec3 point = rail->TransformPoint(flags->railHitSpline.GetPointAtDistance(distance));
        physics->MoveAvatarSimple(point + up * yPosOffset, avatarTransform->Rotation(), false);
        // The lead grows with the distance: at 10 he looks at 11. On a rail of 100, at 95 the
        // product 104.5 is capped to 100, so the spline is not sampled past its end.
        const float lookDistance = std::min(flags->railHitTotalDistance, LOOK_AHEAD_FACTOR * distance);
        const Vec3 look = rail->TransformPoint(flags->railHitSpline.GetPointAtDistance(lookDistance));
        if (particles) {
            const Vec3 sparksUp = up * flags->railHitRailMeshSizeDiv2;
            particles->GetTransform().SetPosition(point + sparksUp);
            particles->GetTransform().LookAt(look + sparksUp, up);
        }
        avatarTransform->LookAt(look + up * yPosOffset, up);
    } else {
        physics->MoveAvatarOnAir(dt);
    }
    flags->lastOnFloorTime = Time::GameTime();
    // Taken after LookAt, so the velocity follows the new heading and the next action inherits it.
    physics->velocity = avatarTransform->Forward() * physics->GetMaxSpeed();
}

void ActGrinding::GetOut() {
    ParticleSystemManager* effects = RidingFeedback::Particles();
    if (effects != nullptr && particles) {
        effects->StopParticleSystem(particles);
    }
    if (PlayerAvatar* player = RidingFeedback::Player(*avatar)) {
        // Sent while the counters still hold this ride's values; they are cleared just below.
        player->DispatchGrindDistanceEvent();
    }
    flags->grindDistance = 0.0f;
    flags->grindDistancePartial = 0.0f;
}

}  // namespace vallundo
