#pragma once

#include <limits>

#include "items/item.h"

namespace vallundo {

class PlayerCollisionReceiver;
class RigidBody;
class SphereCollider;

/// The bomb that a bomber carries and throws at the player. Carried, it is still and harmless; thrown, it rolls on
/// a sphere of its own and blows up at the first touch of a rider, or when its life runs out. The harm is the
/// rider's business, by the item's type and layer.
class ItemBomb final : public Item {
public:
    static constexpr float NO_LIFE_TIME = std::numeric_limits<float>::max();

    Ref<SceneObject> model;
    float physicsColliderRadius = 1.0f;  ///< Metres, of the sphere that it rolls on.
    /// Finds the player for the distance test while the bomb flies.
    Ref<PlayerCollisionReceiver> playerCollisionReceiver;

    void Describe(Fields& fields) override;

    void Throw(Vec3 velocity, Vec3 angularVelocity, float maxLifeTime);
    void EnablePhysics(Vec3 velocity, Vec3 angularVelocity);
    void DisablePhysics();

    bool PhysicsEnabled() const { return physicsEnabled; }
    float LifeTime() const { return lifeTime; }
    SphereCollider* GetSphereCollider() const { return sphereCollider.Get(); }

protected:
    void OnInit() override;
    void OnReset() override;
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;
    void Tick() override;

private:
    void Explode();

    float lifeTime = NO_LIFE_TIME;  ///< Seconds left.
    bool physicsEnabled = false;
    Ref<RigidBody> rb;
    Ref<SphereCollider> sphereCollider;
};

}  // namespace vallundo
