#pragma once

#include <limits>

#include "core/entity_types.h"
#include "items/item.h"

namespace vallundo {

class CoinPickupEffect;
class PlayerCollisionReceiver;
class RigidBody;
class SphereCollider;

/// Anything that is collected: it spins, may grow in or be thrown, flies into its collector while it shrinks, and
/// vanishes. What it grants is the subclass's OnPickedUp. The player's distance test finds it through its receiver,
/// whose radius is the pickup's.
class ItemPickup : public Item {
public:
    /// A thrown body past the track's edge, moving further out, has its sideways motion mirrored back toward the
    /// track. Thrown pickups and bombs share the rule.
    static void KeepOnTrack(RigidBody& body, const Transform& node, float radius);
    static constexpr float FOLLOW_TARGET_SCALE = 0.25f;
    static constexpr float FOLLOW_TARGET_SCALE_SPEED = 10.0f;    ///< Scale units a second.
    static constexpr float FOLLOW_TARGET_ACCELERATION = 400.0f;  ///< Metres a second, a second.
    static constexpr float MAX_FOLLOW_TIME = 1.0f;               ///< A flight ends by then, arrived or not.
    static constexpr float SPAWN_ANIMATION_TIME = 0.1f;
    static constexpr Vec3 FOLLOW_TARGET_SCALE_VECTOR{FOLLOW_TARGET_SCALE, FOLLOW_TARGET_SCALE, FOLLOW_TARGET_SCALE};
    static constexpr float NO_LIFE_TIME = std::numeric_limits<float>::max();

    float RotationSpeed = 360.0f;  ///< Degrees a second about the up axis.
    Ref<SceneObject> model;        ///< The visible part.
    Ref<PlayerCollisionReceiver> playerCollisionReceiver;
    float physicsColliderRadius = 1.0f;  ///< Of the sphere that a thrown pickup rolls on.
    Vec3 spawnOffset;                    ///< Added to the placement.
    /// After collection the whole item goes inactive; otherwise only the model.
    bool disableAfterCollected = true;

    void Describe(Fields& fields) override;

    /// Grows in from nothing.
    void PlaySpawnAnimation();
    /// An NPC lets it go: it flies, rolls, cannot be taken for a moment, and bursts when nobody takes it in time.
    void Throw(Vec3 velocity, Vec3 angularVelocity, float disableCollectionSeconds, float maxLifeTime);
    void EnablePhysics(Vec3 velocity, Vec3 angularVelocity);
    void DisablePhysics();
    void EnableCollection();
    void DisableCollection();
    void DisableCollectionForTime(float seconds) { disableCollectionTime = seconds; }
    void SetLifeTime(float seconds) { lifeTime = seconds; }
    void EnableReturnToPoolAfterCollected() { returnToPoolAfterCollected = true; }
    /// Made in the air: a wider reach, and the skullies count as taken in the air.
    void SetSpawnedOnAir();
    PickupLocationType GetSpawnLocation() const;
    /// Hides it, or sends it back to the pool.
    void DisablePickup();

    bool Collected() const { return collected; }
    bool PhysicsEnabled() const { return physicsEnabled; }
    bool ModelActive() const { return modelActive; }

protected:
    void OnCreated() override;
    void OnInit() override;
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;
    void DrawDebugShapesSelected() override;
    /// What the pickup grants.
    virtual void OnPickedUp(Avatar&) {}
    void Tick() override;

private:
    void OnFirstFrame() override;

    void Spin(float deltaTime);
    void Grow(float deltaTime);
    void CountDownLifeTime(float deltaTime);
    void Fly(float deltaTime);

    bool collected = false;
    Ref<Transform> transformToFollow;
    Vec3 followPosition;
    Vec3 followScale;
    float followSpeed = 0.0f;
    float followTime = 0.0f;
    float lifeTime = NO_LIFE_TIME;
    Ref<CoinPickupEffect> pickupEffect;
    Ref<Transform> modelTransform;
    Quat modelFirstRotation;
    Vec3 modelFirstScale = ONE;
    float playerCollisionReceiverRadius = 1.0f;
    bool updateRotation = true;
    bool playSpawnAnimation = false;
    float spawnAnimationTime = 0.0f;
    float disableCollectionTime = 0.0f;
    bool modelActive = true;
    bool returnToPoolAfterCollected = false;
    bool physicsEnabled = false;
    Ref<RigidBody> rb;
    Ref<SphereCollider> sphereCollider;
    bool spawnedOnAir = false;
};

}  // namespace vallundo
