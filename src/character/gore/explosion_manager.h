#pragma once

#include <memory>
#include <vector>

#include "core/singleton.h"
#include "engine/base/ref.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"

namespace vallundo {

class Material;

/// Throws a fixed set of body parts, with a blood decal on the floor or on a wall, wherever it is asked to. The parts
/// and planes are made once and shown again by each request; `ResetExplosions` hides them all but the head, which lies
/// where it fell. With the blood option off the requests do nothing.
class ExplosionManager final : public ComponentSingleton<ExplosionManager> {
public:
    std::vector<std::shared_ptr<Material>> bloodTemplate;  ///< One is picked for each blood plane.
    std::vector<Ref<SceneObject>> bodyPartsTemplate;       ///< Each with a rigid body.
    Ref<SceneObject> bloodExplosion;      ///< The decal for the floor; its meshes stretch after an explosion.
    Ref<SceneObject> bloodExplosionDown;  ///< The decal for a wall.
    Ref<SceneObject> bloodExplosionPS;    ///< The burst's particles.
    Ref<SceneObject> plane;               ///< One blood plane.
    /// The scene's object named "head": a head with a rigid body, held by a joint until the first floor explosion
    /// tears it loose and throws it.
    Ref<SceneObject> head;

    static constexpr int BLOOD_PLANES = 5;

    void Describe(Fields& fields) override;

    /// Parts and blood on the floor under the position; each logs an error when the scene has no manager.
    static void Fire(Vec3 position);
    /// Parts and blood on the wall ahead of the position.
    static void FireOnWall(Vec3 position);
    /// As Fire, but the second to seventh parts stay where they are.
    static void Fire2(Vec3 position);
    static void ResetExplosions();

    void fire(Vec3 position);
    void fireOnWall(Vec3 position);
    void fire2(Vec3 position);
    void resetExplosions();

    const std::vector<Ref<SceneObject>>& BodyParts() const { return bodyPartsInstances; }
    const std::vector<Ref<SceneObject>>& BloodPlanes() const { return bloodInstances; }
    SceneObject* Burst() const { return bloodExplosionPSObj.Get(); }
    SceneObject* Head() const { return head.Get(); }

private:
    void OnFirstFrame() override;
    void Tick() override;

    /// A random push and spin, and on.
    void Throw(SceneObject& part);

    std::vector<Ref<SceneObject>> bloodInstances;
    std::vector<Ref<SceneObject>> bodyPartsInstances;
    std::vector<Ref<Transform>> parts;
    float accumTime = 0.0f;
    bool explode = false;
    Ref<SceneObject> bloodExplosionPSObj;
    /// Its own, as the gore only decorates: it never changes a seeded run.
    RandomSource scatter{0xB100D};
};

}  // namespace vallundo
