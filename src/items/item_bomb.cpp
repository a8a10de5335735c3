/*
 * Takes a bomb from carried to thrown to exploded. Throw adds the physics, starts the countdown
 * and turns on the player detection; Tick then wears the life down, and either its end or an
 * avatar's touch leads to Explode, which plays the effect and hands the item back to the pool.
 * OnInit and OnReset stop the countdown and the detection, with NO_LIFE_TIME as the sign that no
 * countdown runs.
 */
#include "items/item_bomb.h"

#include "avatar/player/player_collision_receiver.h"
#include "character/effects/particle_system_manager.h"
#include "engine/base/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "run/pause_manager.h"

namespace vallundo {

REGISTER_COMPONENT(ItemBomb);

void ItemBomb::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Add("model", model);
    fields.Add("physicsColliderRadius", physicsColliderRadius);
    fields.Add("playerCollisionReceiver", playerCollisionReceiver);
}

void ItemBomb::OnInit() {
    lifeTime = NO_LIFE_TIME;
    if (playerCollisionReceiver) {
        playerCollisionReceiver->DisableDetection();
    }
}

void ItemBomb::OnReset() {
    DisablePhysics();
    lifeTime = NO_LIFE_TIME;
    if (playerCollisionReceiver) {
        playerCollisionReceiver->DisableDetection();
    }
}

void ItemBomb::Throw(Vec3 velocity, Vec3 angularVelocity, float maxLifeTime) {
    EnablePhysics(velocity, angularVelocity);
    lifeTime = maxLifeTime;
    if (playerCollisionReceiver) {
        playerCollisionReceiver->EnableDetection();
    }
}

void ItemBomb::EnablePhysics(Vec3 velocity, Vec3 angularVelocity) {
    // A second throw with the physics still on keeps the collider and the body and only replaces
    // the two velocities.
    if (!physicsEnabled) {
        sphereCollider = &Object().AddComponent<SphereCollider>(
            [this](SphereCollider& sphere) { sphere.SetRadius(physicsColliderRadius); });
        rb = &Object().AddComponent<RigidBody>();
        physicsEnabled = true;
    }
    rb->SetVelocity(velocity);
    rb->SetAngularVelocity(angularVelocity);
}

void ItemBomb::DisablePhysics() {
    if (!physicsEnabled) {
        return;
    }
    DestroyImmediate(rb.Get());
    DestroyImmediate(sphereCollider.Get());
    // The refs and the flag are cleared together, so that the next EnablePhysics builds a fresh
    // pair instead of using the destroyed one.
    rb = nullptr;
    sphereCollider = nullptr;
    physicsEnabled = false;
}

void ItemBomb::Explode() {
    if (ParticleSystemManager::IsAvailable()) {
        ParticleSystemManager::Instance()->PlayExplosion(GetTransform().Position());
    }
    ReturnToPool();
}

void ItemBomb::OnHitByAvatar(Avatar&, Collider*) {
    Explode();
}

void ItemBomb::Tick() {
    if (PauseManager::Pause() || lifeTime == NO_LIFE_TIME) {
        return;
    }
    lifeTime -= Time::DeltaTime();
    // With 0.05 seconds left and a frame of 0.1, the life becomes -0.05 and the bomb goes off in
    // this frame.
    if (lifeTime < 0.0f) {
        Explode();
    }
}

}  // namespace vallundo
