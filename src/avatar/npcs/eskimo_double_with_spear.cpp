/*
 * Runs the spear thrower as a small state machine driven by Tick: Idle, PlayerClose, Throwing,
 * PostThrow and back to Idle, with Dead entered from any of them once the carrier is dead.
 * CheckNpcDeath cuts him loose from the sledge and gives him a collider and a rigid body; Reset
 * takes both away and puts him back in the pose that OnFirstFrame saved. stateTime, set to zero at
 * each change of state, times the wind-up, the reload and the flight.
 */
#include "avatar/npcs/eskimo_double_with_spear.h"

#include "audio/sound_manager.h"
#include "avatar/avatar_physics.h"
#include "avatar/npcs/npc_avatar.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "character/effects/particle_system_manager.h"
#include "core/math/math_utils.h"
#include "engine/animation/animator.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "items/weapons/spear.h"
#include "run/difficulty_parameters.h"
#include "run/difficulty_progression.h"
#include "run/pause_manager.h"

namespace vallundo {

REGISTER_COMPONENT(EskimoDoubleWithSpear);

namespace {

constexpr Vec3 FLYING_CENTER{0.0f, 0.2f, 0.0f};
constexpr float FLYING_RADIUS = 1.0f;
constexpr float FLYING_LIFT = 10.0f;          ///< Metres a second upward when his carrier dies.
constexpr float SHOOT_EFFECT_HEIGHT = 0.75f;  ///< Metres above him.
constexpr float DEFAULT_RELOAD_TIME = 3.0f;   ///< Seconds, without a difficulty band.

// Null when there is no manager, in which case the callers leave the effect out.
ParticleSystemManager* Effects() {
    return ParticleSystemManager::IsAvailable() ? ParticleSystemManager::Instance() : nullptr;
}

}  // namespace

void EskimoDoubleWithSpear::Describe(Fields& fields) {
    fields.Require("eskimoTransform", eskimoTransform);
    fields.Add("eskimoAnimator", eskimoAnimator);
    fields.Require("spearController", spearController);
    fields.Require("npc", npc);
    fields.Add("followPlayerDistance", followPlayerDistance);
    fields.Add("throwingDistance", throwingDistance);
    fields.Add("spearSpeed", spearSpeed);
    fields.Add("deadTime", deadTime);
}

void EskimoDoubleWithSpear::OnCreated() {
    // His spear, in his hand over the sledge or on its way, never harms the one who pulls him.
    CharacterController* carrier = npc ? npc->GetComponent<CharacterController>() : nullptr;
    Collider* spear =
        spearController && spearController->spear ? spearController->spear->GetComponent<Collider>() : nullptr;
    if (carrier != nullptr && spear != nullptr) {
        Physics::IgnoreCollision(*carrier, *spear);
    }
}

void EskimoDoubleWithSpear::OnFirstFrame() {
    player = CharHelper::GetAvatar();
    trans = &GetTransform();
    originalParent = trans->Parent();
    originalPosition = trans->LocalPosition();
    originalRotation = trans->LocalRotation();
    // With a throwing distance of 40 he gets his own value between 30 and 40, kept for as long as
    // he exists. A short distance can fall below zero, as 4 - 5 = -1 does, and then the plain
    // distance is used.
    throwingDistanceWithNoise = throwingDistance - Random().Value() * THROWING_DISTANCE_NOISE;
    if (throwingDistanceWithNoise < 0.0f) {
        throwingDistanceWithNoise = throwingDistance;
    }
    if (spearController) {
        spearController->Init();
    }
}

void EskimoDoubleWithSpear::SwitchState(EskimoState next) {
    // Switching to the state he is already in changes nothing, so its clock runs on.
    if (next != state) {
        state = next;
        stateTime = 0.0f;
    }
}

void EskimoDoubleWithSpear::TurnTowardPlayer() {
    if (!player || !eskimoTransform) {
        return;
    }
    Vec3 toPlayer = player->GetTransform().Position() - eskimoTransform->Position();
    // Only the heading counts: without this he would tip up or down toward a player at another
    // height. A player straight above or below leaves no direction to look in, hence the length
    // test.
    toPlayer.y = 0.0f;
    if (Length(toPlayer) < TINY_LENGTH) {
        return;
    }
    const Quat look = LookRotation(Normalized(toPlayer), UP);
    // Limits the turn to 180 degrees a second: a step of 0.02 s turns him by 3.6 degrees at most,
    // and a half turn takes a second.
    eskimoTransform->SetRotation(
        MathUtils::RotateTowards(eskimoTransform->Rotation(), look, TURN_SPEED * Time::DeltaTime()));
}

void EskimoDoubleWithSpear::Tick() {
    if (PauseManager::Pause() || !player || !trans) {
        return;
    }
    stateTime += Time::DeltaTime();
    const Vec3 toPlayer = player->GetTransform().Position() - trans->Position();
    // Squared, to be compared with squared limits: 70 metres becomes 4900. Height counts here,
    // unlike in TurnTowardPlayer.
    const float distanceSqr = Dot(toPlayer, toPlayer);
    bool checkDeath = true;
    switch (state) {
        case EskimoState::Idle:
            if (player->Alive() && distanceSqr < followPlayerDistance * followPlayerDistance) {
                SwitchState(EskimoState::PlayerClose);
            }
            break;
        case EskimoState::PlayerClose:
            if (!player->Alive()) {
                SwitchState(EskimoState::Idle);
                break;
            }
            TurnTowardPlayer();
            // The tolerance is taken off his lead, so he must be at least 3 metres ahead along the
            // track: a lead of 2 gives 2 - 3 < 0 and counts as behind. Without a carrier he never
            // throws.
            if (distanceSqr < throwingDistanceWithNoise * throwingDistanceWithNoise && npc &&
                !npc->IsNpcBehindPlayer(DONT_SHOOT_WHEN_BEHIND_PLAYER_DISTANCE)) {
                SwitchState(EskimoState::Throwing);
                // Sound and effect mark the start of the wind-up; the spear itself leaves a
                // quarter of a second later.
                SoundManager::PlayFx(SndIdInGame::SND_ESKIMO_SPEAR_TOSS, trans->Position());
                if (ParticleSystemManager* effects = Effects()) {
                    effects->PlayNPCShootEffect(*trans, Vec3(0.0f, SHOOT_EFFECT_HEIGHT, 0.0f));
                }
            }
            break;
        case EskimoState::Throwing:
            TurnTowardPlayer();
            if (stateTime > SPEAR_THROW_ANIMATION_DELAY) {
                if (spearController) {
                    spearController->ThrowSpear(*player);
                }
                SwitchState(EskimoState::PostThrow);
            }
            break;
        case EskimoState::PostThrow: {
            TurnTowardPlayer();
            const float reload = DifficultyParameters::IsAvailable()
                                     ? DifficultyParameters::Instance()->GetDifficultyByDistance().trapShootReloadTime
                                     : DEFAULT_RELOAD_TIME;
            // With the player dead he waits here while the clock runs on, so he may reload as soon
            // as the player lives again.
            if (stateTime > reload && player->Alive()) {
                if (spearController) {
                    spearController->Reset();
                    spearController->Init();
                }
                // Back to Idle rather than PlayerClose, so both distances are tested afresh before
                // the next throw. The carrier's death is next looked at in the following tick.
                SwitchState(EskimoState::Idle);
                checkDeath = false;
            }
            break;
        }
        case EskimoState::Dead:
            checkDeath = false;
            // A living carrier brings him back at once, even before deadTime is over.
            if (stateTime > deadTime || (npc && npc->Alive())) {
                if (ParticleSystemManager* effects = Effects()) {
                    effects->PlayNPCDestroyed(trans->Position());
                }
                if (npc) {
                    Reset();
                } else {
                    // Without a carrier there is no sledge to return to, so he goes for good. The
                    // return keeps the rest of the tick from running on an object that is being
                    // destroyed.
                    vallundo::Destroy(&Object());
                    return;
                }
            }
            break;
    }
    if (checkDeath) {
        CheckNpcDeath();
    }
    UpdateAnimator();
}

void EskimoDoubleWithSpear::CheckNpcDeath() {
    // The test for Dead lets the launch happen once for each death; repeated, it would set his
    // speed anew every tick.
    if (!npc || npc->Alive() || state == EskimoState::Dead) {
        return;
    }
    // He leaves the sledge and flies on his own.
    if (eskimoTransform) {
        eskimoTransform->SetParent(nullptr, KeepPose::World);
    }
    // Keeping the world pose starts the flight from where he sat.
    trans->SetParent(nullptr, KeepPose::World);
    if (!npcCollider) {
        npcCollider = &Object().AddComponent<SphereCollider>([](SphereCollider& sphere) {
            sphere.SetCenter(FLYING_CENTER);
            sphere.SetRadius(FLYING_RADIUS);
        });
    }
    if (!npcRigidBody) {
        npcRigidBody = &Object().AddComponent<RigidBody>();
    }
    const Vec3 carrierVelocity = npc->GetPhysics() != nullptr ? npc->GetPhysics()->velocity : Vec3();
    // A carrier without physics counts as standing still, which sends him straight up at 10 metres
    // a second.
    npcRigidBody->SetVelocity(carrierVelocity * NpcAvatar::RAGDOLL_SPEED_FACTOR + UP * FLYING_LIFT);
    npcRigidBody->SetAngularVelocity(carrierVelocity);
    CharacterController* playerCollider = player ? player->GetCharController() : nullptr;
    if (playerCollider != nullptr && playerCollider->Enabled() && player->Object().ActiveInHierarchy()) {
        // Keeps his flying body from bumping into the player. Reset destroys the collider, so the
        // pair has to be set again for each flight.
        Physics::IgnoreCollision(*playerCollider, *npcCollider);
    }
    SwitchState(EskimoState::Dead);
}

void EskimoDoubleWithSpear::Reset() {
    // Body and collider must be gone before the pose is restored, or physics could still move him
    // on the sledge. Clearing the references makes CheckNpcDeath add new ones next time.
    if (npcRigidBody) {
        DestroyImmediate(npcRigidBody.Get());
        npcRigidBody = nullptr;
    }
    if (npcCollider) {
        DestroyImmediate(npcCollider.Get());
        npcCollider = nullptr;
    }
    // Not set before the first frame, when there is no saved pose to go back to.
    if (trans) {
        trans->SetParent(originalParent.Get(), KeepPose::Local);
        trans->SetLocalPose(originalPosition, originalRotation);
    }
    // When the body and this object share one transform, the pose above is enough; it cannot be
    // its own parent.
    if (eskimoTransform && trans && eskimoTransform.Get() != trans.Get()) {
        eskimoTransform->SetParent(trans.Get(), KeepPose::Local);
        eskimoTransform->SetLocalPose(Vec3(), NO_ROTATION);
    }
    if (spearController) {
        spearController->Reset();
    }
    SwitchState(EskimoState::Idle);
    UpdateAnimator();
}

void EskimoDoubleWithSpear::UpdateAnimator() {
    if (!eskimoAnimator) {
        return;
    }
    // Exactly one of the three flags is true in each state.
    eskimoAnimator->SetBool("dead", state == EskimoState::Dead);
    eskimoAnimator->SetBool(
        "aiming", state == EskimoState::Idle || state == EskimoState::PlayerClose || state == EskimoState::PostThrow);
    eskimoAnimator->SetBool("shooting", state == EskimoState::Throwing);
}

void EskimoDoubleWithSpear::DrawDebugShapes() {
    if (!trans) {
        return;
    }
    // Drawn without the noise, so the real throw may start up to 10 metres inside this sphere.
    DebugDraw::Sphere(trans->Position(), throwingDistance, Color(1.0f, 0.0f, 0.0f, 1.0f));
    DebugDraw::Sphere(trans->Position(), followPlayerDistance, Color(0.0f, 0.0f, 1.0f, 1.0f));
    // Where a spear thrown now would meet the player, riding on as he rides.
    const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    const AvatarPhysics* physics = player != nullptr ? player->GetPhysics() : nullptr;
    if (physics == nullptr) {
        return;
    }
    // Takes the player to ride straight on along the track's direction at his present speed.
    const Vec3 velocity = physics->lastChunkBelowHitInfo.waypoint.Forward() * physics->GetSpeed();
    Vec3 aim;
    if (MathUtils::CalculateIntersection(trans->Position(), player->GetTransform().Position(), velocity, spearSpeed,
                                         aim)) {
        DebugDraw::Sphere(aim, 0.5f, Color::YELLOW);
        DebugDraw::Line(trans->Position(), aim, Color::YELLOW);
    }
}

}  // namespace vallundo
