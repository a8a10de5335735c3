/*
 * Runs a pickup from its appearance to its collection. OnInit restores a reused copy to its first
 * state; after that PlaySpawnAnimation, Throw or SetSpawnedOnAir may change how it appears. Until
 * it is touched, Tick spins it, grows it, keeps a thrown one on the track and counts down its
 * life. OnHitByAvatar marks it collected, and from then on Tick flies it to the collector until
 * DisablePickup puts it away.
 */
#include "items/pickups/item_pickup.h"

#include "avatar/avatar.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_collision_receiver.h"
#include "avatar/vehicles/vehicle.h"
#include "character/char_helper.h"
#include "character/effects/coin_pickup_effect.h"
#include "character/effects/particle_system_manager.h"
#include "character/effects/player_avatar_effects.h"
#include "character/quality_manager.h"
#include "core/events/mission_event_factory.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "run/pause_manager.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

constexpr float AIR_RECEIVER_RADIUS_FACTOR = 1.5f;
// Serves as the first share of the model's size and also as the first value of the animation's
// clock.
constexpr float SPAWN_START_SCALE = 0.01f;
// Compared with a squared distance, so it means a gap of 0.00001.
constexpr float ARRIVED_SQUARED_DISTANCE = 1e-10f;
constexpr float VEHICLE_LOCK_SECONDS = 0.5f;

/// The sign of 0 counts as positive.
float SignOrPlus(float value) {
    return value < 0.0f ? -1.0f : 1.0f;
}

}  // namespace

REGISTER_COMPONENT(ItemPickup);

void ItemPickup::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Add("RotationSpeed", RotationSpeed);
    fields.Add("model", model);
    fields.Add("playerCollisionReceiver", playerCollisionReceiver);
    fields.Add("physicsColliderRadius", physicsColliderRadius);
    fields.Add("spawnOffset", spawnOffset);
    fields.Add("disableAfterCollected", disableAfterCollected);
}

void ItemPickup::OnCreated() {
    Item::OnCreated();
    if (model) {
        modelTransform = &model->GetTransform();
        // Spin and Grow change the model's rotation and scale, so the first values are kept here
        // for OnInit to put back.
        modelFirstRotation = modelTransform->LocalRotation();
        modelFirstScale = modelTransform->LocalScale();
    }
    if (playerCollisionReceiver) {
        // Kept because SetSpawnedOnAir widens the receiver, and the next use has to start from the
        // plain radius.
        playerCollisionReceiverRadius = playerCollisionReceiver->radius;
    }
}

void ItemPickup::OnFirstFrame() {
    // Without a player or its effects container, pickupEffect stays empty, and Fly ends without
    // the effect.
    if (const PlayerAvatar* player = CharHelper::GetAvatar(); player != nullptr && player->fxContainer) {
        pickupEffect = player->fxContainer->coinFX;
    }
    updateRotation = QualityManager::HasRotatePickups();
}

void ItemPickup::OnInit() {
    Transform& node = GetTransform();
    const Vec3 euler = node.EulerAngles();
    // Keeps the heading and drops pitch and roll, so that the pickup stands upright.
    if (euler.x != 0.0f || euler.z != 0.0f) {
        node.SetEulerAngles({0.0f, euler.y, 0.0f});
    }
    // Fly shrinks the node itself, not the model, so a collected copy would otherwise come back
    // small.
    if (node.LocalScale() != ONE) {
        node.SetLocalScale(ONE);
    }
    if (spawnOffset != ZERO) {
        node.SetPosition(node.Position() + spawnOffset);
    }
    if (modelTransform) {
        // DisablePickup may have hidden only the model, so it has to be shown again here.
        model->SetActive(true);
        modelTransform->SetLocalRotation(modelFirstRotation);
        modelTransform->SetLocalScale(modelFirstScale);
    }
    // The same object is used many times, so each trace of the last collection, animation and
    // throw is cleared. Throw, SetSpawnedOnAir and PlaySpawnAnimation have to come after this, or
    // their settings are lost.
    collected = false;
    transformToFollow = nullptr;
    playSpawnAnimation = false;
    followSpeed = 0.0f;
    followTime = 0.0f;
    spawnAnimationTime = 0.0f;
    disableCollectionTime = 0.0f;
    spawnedOnAir = false;
    returnToPoolAfterCollected = false;
    modelActive = true;
    lifeTime = NO_LIFE_TIME;
    if (PlayerCollisionReceiver* receiver = playerCollisionReceiver.Get()) {
        receiver->radius = playerCollisionReceiverRadius;
        receiver->EnableDetection();
        receiver->EnableFixedPosition();
    }
    // Removes the body and sphere of an earlier throw, so that the pickup stands still until it is
    // thrown again.
    DisablePhysics();
}

void ItemPickup::PlaySpawnAnimation() {
    if (modelTransform) {
        modelTransform->SetLocalScale(modelFirstScale * SPAWN_START_SCALE);
    }
    playSpawnAnimation = true;
    spawnAnimationTime = SPAWN_START_SCALE;
}

void ItemPickup::Throw(Vec3 velocity, Vec3 angularVelocity, float disableCollectionSeconds, float maxLifeTime) {
    // For this many seconds OnHitByAvatar ignores touches, so that the pickup isn't taken the
    // moment it is thrown.
    disableCollectionTime = disableCollectionSeconds;
    returnToPoolAfterCollected = true;
    EnablePhysics(velocity, angularVelocity);
    EnableCollection();
    lifeTime = maxLifeTime;
}

void ItemPickup::EnablePhysics(Vec3 velocity, Vec3 angularVelocity) {
    if (!physicsEnabled) {
        sphereCollider = &Object().AddComponent<SphereCollider>(
            [this](SphereCollider& sphere) { sphere.SetRadius(physicsColliderRadius); });
        rb = &Object().AddComponent<RigidBody>();
        if (PlayerCollisionReceiver* receiver = playerCollisionReceiver.Get()) {
            // The body now moves the pickup, so the receiver can no longer work from a fixed
            // position.
            receiver->DisableFixedPosition();
        }
        physicsEnabled = true;
    }
    rb->SetVelocity(velocity);
    rb->SetAngularVelocity(angularVelocity);
}

void ItemPickup::DisablePhysics() {
    if (!physicsEnabled) {
        return;
    }
    DestroyImmediate(rb.Get());
    DestroyImmediate(sphereCollider.Get());
    rb = nullptr;
    sphereCollider = nullptr;
    physicsEnabled = false;
}

void ItemPickup::EnableCollection() {
    if (PlayerCollisionReceiver* receiver = playerCollisionReceiver.Get()) {
        receiver->EnableDetection();
    }
}

void ItemPickup::DisableCollection() {
    if (PlayerCollisionReceiver* receiver = playerCollisionReceiver.Get()) {
        receiver->DisableDetection();
    }
}

void ItemPickup::SetSpawnedOnAir() {
    spawnedOnAir = true;
    if (PlayerCollisionReceiver* receiver = playerCollisionReceiver.Get()) {
        // Computed from the stored radius, not the current one, so that repeated calls don't add
        // up: 2 becomes 3, and stays 3 the second time.
        receiver->radius = playerCollisionReceiverRadius * AIR_RECEIVER_RADIUS_FACTOR;
    }
}

PickupLocationType ItemPickup::GetSpawnLocation() const {
    return spawnedOnAir ? PickupLocationType::Air : PickupLocationType::Floor;
}

void ItemPickup::DisablePickup() {
    // The first case that fits wins. A thrown pickup goes back to the pool, even if
    // disableAfterCollected is set; otherwise the whole object is switched off, or just its model.
    if (returnToPoolAfterCollected) {
        ReturnToPool();
    } else if (disableAfterCollected) {
        Object().SetActive(false);
    } else if (model) {
        model->SetActive(false);
    }
}

void ItemPickup::OnHitByAvatar(Avatar& avatar, Collider*) {
    // A touch during the lock leaves the pickup uncollected, so a later touch can still take it.
    if (collected || disableCollectionTime > 0.0f) {
        return;
    }
    // Set at the first touch, before the flight, so that further touches on the way don't count it
    // again.
    collected = true;
    transformToFollow = &avatar.GetTransform();
    followPosition = GetTransform().Position();
    followScale = GetTransform().LocalScale();
    const AvatarStateMachine* machine = avatar.GetStateMachine();
    // In this state the pickup still flies to the avatar, but sends no mission event, locks no
    // vehicle and skips OnPickedUp.
    if (machine != nullptr && machine->GetCurrentState() == ActionCode::MOB_FINISHED) {
        return;
    }
    // Rivals can collect as well, but only the player's catch counts for missions.
    if (avatar.IsPlayer()) {
        MissionEventFactory::DispatchItemCollectedEvent(*this, Object().Tag());
    }
    if (spawnedOnAir) {
        // Whoever takes a skully in the air on a flying mount is held at that height for a moment: the collector's
        // mount, so that a rival's catch never holds the player's bird.
        if (Vehicle* vehicle = avatar.ActiveVehicle(); vehicle != nullptr && vehicle->CanFly()) {
            vehicle->LockPositionY(avatar.GetTransform().Position().y, VEHICLE_LOCK_SECONDS);
        }
    }
    OnPickedUp(avatar);
}

void ItemPickup::Tick() {
    // modelActive turns false on arrival, which stops all further work on an object that stays
    // active with its model hidden.
    if (PauseManager::Pause() || !modelActive) {
        return;
    }
    const float deltaTime = Time::DeltaTime();
    // May run far below zero; only a value above zero blocks collection.
    disableCollectionTime -= deltaTime;
    if (updateRotation) {
        Spin(deltaTime);
    }
    // The two branches keep the life countdown out of the flight, so a collected pickup can't
    // explode on its way.
    if (!collected) {
        if (playSpawnAnimation) {
            Grow(deltaTime);
        }
        if (physicsEnabled && rb) {
            KeepOnTrack(*rb, GetTransform(), sphereCollider ? sphereCollider->Radius() : physicsColliderRadius);
        }
        CountDownLifeTime(deltaTime);
    } else if (transformToFollow) {
        Fly(deltaTime);
    }
}

void ItemPickup::Spin(float deltaTime) {
    // A thrown pickup is turned by its body, so the model's own spin rests.
    if (physicsEnabled || !modelTransform) {
        return;
    }
    const Quat turn = AngleAxis(RotationSpeed * deltaTime, UP);
    // The turn is multiplied from the left, which spins a tilted model about its parent's upright
    // axis instead of its own leaning one.
    modelTransform->SetLocalRotation(turn * modelTransform->LocalRotation());
}

void ItemPickup::Grow(float deltaTime) {
    spawnAnimationTime += deltaTime;
    if (!modelTransform) {
        playSpawnAnimation = false;
        return;
    }
    if (spawnAnimationTime < SPAWN_ANIMATION_TIME) {
        // The size follows the share of time passed: halfway through, the model has half its first
        // scale.
        modelTransform->SetLocalScale(modelFirstScale * (spawnAnimationTime / SPAWN_ANIMATION_TIME));
    } else {
        // The last frame rarely hits the end exactly, so the full size is set outright.
        modelTransform->SetLocalScale(modelFirstScale);
        playSpawnAnimation = false;
    }
}

void ItemPickup::KeepOnTrack(RigidBody& body, const Transform& node, float radius) {
    const TrackManager* track = TrackManager::IsInitialized() ? TrackManager::Instance() : nullptr;
    const TrackPath* path = track != nullptr ? track->CurrentPath() : nullptr;
    if (path == nullptr) {
        return;
    }
    const TrackChunkHitInfo below =
        path->GetChunkBelowInfoWithoutPlatforms(node.Position(), DOWN, node.Forward(), radius);
    if (!below.chunk || std::abs(below.pathTangetDistance) <= below.waypoint.halfWidth) {
        return;
    }
    const Vec3 tangent = below.waypoint.Tangent();
    const Vec3 velocity = body.Velocity();
    const float sideways = Dot(velocity, tangent);
    // Turns the sideways speed round only if it leads further out. With a unit tangent, a half
    // width of 4, an offset of -6 and a sideways speed of -2, the speed becomes 2, towards the
    // middle. The signs then differ, and the next frames leave it alone.
    if (SignOrPlus(sideways) == SignOrPlus(below.pathTangetDistance)) {
        body.SetVelocity(velocity - 2.0f * sideways * tangent);
    }
}

void ItemPickup::CountDownLifeTime(float deltaTime) {
    // A pickup that was not thrown keeps the sentinel from OnInit and stays until it is taken.
    if (lifeTime == NO_LIFE_TIME) {
        return;
    }
    lifeTime -= deltaTime;
    if (lifeTime < 0.0f) {
        if (ParticleSystemManager::IsAvailable()) {
            ParticleSystemManager::Instance()->PlayExplosion(GetTransform().Position());
        }
        // Running out of time puts the pickup away as a catch would, but without the mission event
        // or OnPickedUp.
        DisablePickup();
    }
}

void ItemPickup::Fly(float deltaTime) {
    followTime += deltaTime;
    // The speed builds up from 0. With an acceleration of 10 and frames of 0.1 seconds, it is 1
    // and then 2, for steps of 0.1 and 0.2.
    followSpeed += FOLLOW_TARGET_ACCELERATION * deltaTime;
    // Read again each frame, because the collector keeps moving.
    const Vec3 target = transformToFollow->Position();
    followPosition = MoveTowards(followPosition, target, followSpeed * deltaTime);
    followScale = MoveTowards(followScale, FOLLOW_TARGET_SCALE_VECTOR, FOLLOW_TARGET_SCALE_SPEED * deltaTime);
    GetTransform().SetPosition(followPosition);
    GetTransform().SetLocalScale(followScale);
    // The time limit ends the chase even if the collector stays ahead of the pickup.
    if (DistanceSquared(followPosition, target) < ARRIVED_SQUARED_DISTANCE || followTime > MAX_FOLLOW_TIME) {
        // Both are cleared before DisablePickup, so that a pickup whose object stays active
        // doesn't fly or play the effect a second time.
        transformToFollow = nullptr;
        modelActive = false;
        if (CoinPickupEffect* effect = pickupEffect.Get()) {
            effect->OnItemPickUp();
        }
        DisablePickup();
    }
}

void ItemPickup::DrawDebugShapesSelected() {
    Item::DrawDebugShapesSelected();
    // Shows the reach of the sphere that a throw would add.
    DebugDraw::Sphere(GetTransform().Position(), physicsColliderRadius, Color(1.0f, 0.0f, 1.0f, 1.0f));
}

}  // namespace vallundo
