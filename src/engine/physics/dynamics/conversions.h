/*
 * Converts vectors, rotations and poses between the engine's types and Bullet's.
 */
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/math/rotation.h"

namespace vallundo {

static_assert(std::is_same_v<btScalar, double>, "Far from the origin, bodies need Bullet's build in doubles.");

inline btVector3 ToBullet(DVec3 vector) {
    return {vector.x, vector.y, vector.z};
}

inline btTransform ToBullet(DVec3 position, glm::dquat rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w).normalized(), ToBullet(position));
}

inline DVec3 FromBullet(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}

inline Quat FromBullet(const btQuaternion& rotation) {
    // GLM's constructor takes w first, while Bullet's takes it last. All four are plain numbers,
    // so a wrong order would compile and turn bodies wrongly.
    return glm::dquat(rotation.w(), rotation.x(), rotation.y(), rotation.z());
}

}  // namespace vallundo
