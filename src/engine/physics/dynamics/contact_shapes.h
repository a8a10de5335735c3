#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <memory>

#include "engine/physics/collision/collider_proxy.h"

namespace vallundo {

/// A collider as the solver sees it.
struct ContactShape {
    std::unique_ptr<btCollisionShape> Geometry;
    btTransform Pose;  ///< In the world.
};

/// For the collider of a body: a mesh becomes its box.
ContactShape MakeConvexShape(ColliderProxy& collider);
/// For what bodies bump into. That of a mesh reads the collider's own triangles.
ContactShape MakeFixedShape(ColliderProxy& collider);

/// Makes Bullet heed the collision matrix and the ignored pairs, keeps bodies from catching on the inner edges of
/// meshes, and reports contacts to Touches. Objects must have CF_CUSTOM_MATERIAL_CALLBACK.
void InstallContactRules();

}  // namespace vallundo
