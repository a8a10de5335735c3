/*
 * Adds to the common avatar what a rival needs: his lead over the player, a top speed that depends
 * on it, idle calls, and a ragdoll for his death. DistanceAheadOfPlayer is the base for both
 * OnTick and IsNpcBehindPlayer. EnableRagdoll and DisableRagdoll are a pair that share bodyLayer
 * and ragdollEnabled, and OnReset undoes the ragdoll for the next life.
 */
#include "avatar/npcs/npc_avatar.h"

#include <array>

#include "audio/sound_manager.h"
#include "avatar/avatar_animation.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "core/events/mission_event_factory.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "run/layer_constants.h"
#include "run/pause_manager.h"

namespace vallundo {

REGISTER_COMPONENT(NpcAvatar);

namespace {

constexpr std::array IDLE_SOUNDS{SndIdInGame::SND_ESKIMO_IDLE1, SndIdInGame::SND_ESKIMO_IDLE2,
                                 SndIdInGame::SND_ESKIMO_IDLE3};
constexpr Vec3 RAGDOLL_CENTER{0.0f, 0.2f, 0.0f};

}  // namespace

void NpcAvatar::Describe(Fields& fields) {
    Avatar::Describe(fields);
    fields.Add("npcType", npcType);
    fields.Add("minTimeBetweenIdleSounds", minTimeBetweenIdleSounds);
    fields.Add("maxTimeBetweenIdleSounds", maxTimeBetweenIdleSounds);
}

void NpcAvatar::Initialize() {
    Avatar::Initialize();
    nextIdleSound = Random().Range(minTimeBetweenIdleSounds, maxTimeBetweenIdleSounds);
}

void NpcAvatar::OnReset(bool) {
    DisableRagdoll();
    if (physics) {
        physics->UpdateLastChunkBelowInfo();
    }
    // Lets the event go out again, once, after this reset.
    dispatchedNpcBehindEvent = false;
}

bool NpcAvatar::DistanceAheadOfPlayer(float& ahead) const {
    const PlayerAvatar* player = CharHelper::GetAvatar();
    if (player == nullptr || player->GetPhysics() == nullptr || !physics) {
        return false;
    }
    const TrackChunkHitInfo& mine = physics->lastChunkBelowHitInfo;
    const TrackChunkHitInfo& theirs = player->GetPhysics()->lastChunkBelowHitInfo;
    if (!mine.chunk || !theirs.chunk) {
        return false;
    }
    // Positive when the rival leads: 250 against the player's 210 gives 40. When the method
    // returns false, ahead is left untouched.
    ahead = mine.pathDistanceAbsolute - theirs.pathDistanceAbsolute;
    return true;
}

bool NpcAvatar::IsNpcBehindPlayer(float tolerance) const {
    float ahead = 0.0f;
    if (!DistanceAheadOfPlayer(ahead)) {
        // An unknown distance counts as not behind.
        return false;
    }
    // With a tolerance of 3, a lead of 2 still counts as behind and a lead of 3 does not.
    return ahead - tolerance < 0.0f;
}

void NpcAvatar::OnTick() {
    if (PauseManager::Pause() || !Alive() || !CharHelper::GetAvatarAlive()) {
        return;
    }
    float ahead = 0.0f;
    // While the distance is unknown, the speed multiplier keeps its last value.
    if (DistanceAheadOfPlayer(ahead)) {
        if (ahead < 0.0f && !dispatchedNpcBehindEvent) {
            dispatchedNpcBehindEvent = true;
            MissionEventFactory::DispatchNpcBehindEvent(npcType);
        }
        if (ahead > FAR_AHEAD_DISTANCE) {
            flags->maxSpeedMultiplier = FAR_AHEAD_SPEED_MULTIPLIER;
        } else if (ahead > AHEAD_DISTANCE) {
            flags->maxSpeedMultiplier = AHEAD_SPEED_MULTIPLIER;
        } else {
            flags->maxSpeedMultiplier = 1.0f;
        }
    }
    nextIdleSound -= Time::DeltaTime();
    if (nextIdleSound <= 0.0f) {
        nextIdleSound = Random().Range(minTimeBetweenIdleSounds, maxTimeBetweenIdleSounds);
        SoundManager::PlayRandomFx(IDLE_SOUNDS, GetTransform().Position());
    }
}

void NpcAvatar::EnableRagdoll() {
    if (charController) {
        // The controller is switched off so that it does not hold or push the body, which physics
        // moves from here on.
        charController->SetEnabled(false);
    }
    if (avatarSceneObject) {
        SceneObject& body = *avatarSceneObject;
        // On the ragdolls' layer, so that the body tumbles over the track without the player running into it.
        bodyLayer = body.Layer();
        body.SetLayer(LayerConstants::LAYER_RAGDOLL);
        // A collider or rigid body already there is used as it is, so none is added twice.
        if (body.GetComponent<Collider>() == nullptr) {
            body.AddComponent<SphereCollider>([](SphereCollider& sphere) {
                sphere.SetCenter(RAGDOLL_CENTER);
                sphere.SetRadius(RAGDOLL_RADIUS);
            });
        }
        RigidBody* rb = body.GetComponent<RigidBody>();
        if (rb == nullptr) {
            rb = &body.AddComponent<RigidBody>();
        }
        rb->MaxAngularVelocity = RAGDOLL_MAX_ANGULAR_SPEED;
        // Carries the rival's motion over into the tumble; without physics the body starts at
        // rest.
        rb->SetVelocity(physics ? physics->velocity * RAGDOLL_SPEED_FACTOR : Vec3());
    }
    if (avatarAnimation) {
        avatarAnimation->EnterDeadState();
    }
    Object().SetLayer(LayerConstants::LAYER_DEFAULT);
    ragdollEnabled = true;
}

void NpcAvatar::DisableRagdoll() {
    if (avatarSceneObject) {
        SceneObject& body = *avatarSceneObject;
        // Destroyed at once, before the transform is reset below, so that physics cannot move the
        // body out of its restored pose.
        if (RigidBody* rb = body.GetComponent<RigidBody>()) {
            DestroyImmediate(rb);
        }
        if (Collider* collider = body.GetComponent<Collider>()) {
            DestroyImmediate(collider);
        }
        // OnReset also comes here when no ragdoll was on, and then bodyLayer holds no saved layer
        // to give back.
        if (ragdollEnabled) {
            body.SetLayer(bodyLayer);
        }
    }
    ResetAvatarTransform();
    if (charController) {
        charController->SetEnabled(true);
    }
    if (avatarAnimation) {
        avatarAnimation->ExitDeadState();
    }
    Object().SetLayer(LayerConstants::LAYER_NPC);
    ragdollEnabled = false;
}

}  // namespace vallundo
