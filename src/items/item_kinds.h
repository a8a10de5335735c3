#pragma once

#include <limits>

#include "items/item.h"

namespace vallundo {

class RigidBody;
class SphereCollider;

/// Stands in the way: what it does to an avatar comes from its type, layer and colliders.
class ItemObstacle final : public Item {};

/// Smashed by every touch; a slow or merely sliding rider is thrown back as from a wall.
class ItemBreakable final : public Item {
public:
    /// Sliding, or slower than the middle of its speed range.
    static bool AvatarShouldBounce(const Avatar& avatar);

protected:
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;
};

/// Something to ride on. It always lies level, whatever the placement's pitch and roll.
class ItemPlatform final : public Item {
protected:
    void OnInit() override;
};

/// A tree or the like that the tree shaker rattles when the rider passes close.
class ItemShakeable final : public Item {
public:
    Ref<Transform> model;  ///< The part that shakes.

    void Describe(Fields& fields) override;
};

/// A spot that the code fills: the pickup slot.
class ItemSpecial final : public Item {
protected:
    void DrawDebugShapesSelected() override;
};

/// The bomb that bombers carry and throw. It bursts when touched, or when its fuse runs out after a throw.
class ItemBomb final : public Item {
public:
    static constexpr float NO_LIFE_TIME = std::numeric_limits<float>::max();

    Ref<Transform> model;
    float physicsColliderRadius = 1.0f;

    void Describe(Fields& fields) override;

    void Throw(Vec3 velocity, Vec3 angularVelocity, float maxLifeTime);
    /// The first time adds a sphere and a body to the bomb.
    void EnablePhysics(Vec3 velocity, Vec3 angularVelocity);
    void DisablePhysics();
    void SetLifeTime(float seconds) { lifeTime = seconds; }
    float LifeTime() const { return lifeTime; }
    bool PhysicsEnabled() const { return physicsEnabled; }

protected:
    void OnInit() override;
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;
    void DrawDebugShapesSelected() override;
    void Tick() override;

private:
    void Explode();

    float lifeTime = NO_LIFE_TIME;
    bool physicsEnabled = false;
    Ref<RigidBody> rb;
    Ref<SphereCollider> sphereCollider;
};

}  // namespace vallundo
