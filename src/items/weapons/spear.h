#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

class Avatar;
class RigidBody;
class SpearController;
class StretchableBySpeed;

/// A spear that waits in its thrower's hand, flies at the rider spinning, and sticks in what it hits.
class Spear final : public Component {
public:
    static constexpr float ROTATION_SPEED = 720.0f;  ///< Degrees a second of the model's spin in flight.

    Ref<RigidBody> rb;
    Ref<StretchableBySpeed> spearTrail;
    Ref<SceneObject> model;  ///< The visible spear, spun about its own z in flight.

    void Describe(Fields& fields) override;
    void Init(SpearController& controller);
    /// Back in the hand: armed, frozen, trail hidden.
    void Reset();
    void Thrown();
    /// The player was impaled: the spear hangs in his ragdoll until his next reset.
    void HitPlayer();

    bool IsThrown() const { return thrown; }
    bool HasHitPlayer() const { return hitPlayer; }
    bool Rotating() const { return rotate; }

protected:
    void OnCreated() override;
    void Tick() override;
    void OnContactEnter(const Contact& contact) override;
    void OnVolumeEnter(Collider& collider) override;

private:
    void Stick(Collider& other);
    void ShowTrail(bool show);

    Transform* trans = nullptr;
    Ref<SpearController> spearController;
    Quat startingModelRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool hitPlayer = false;
    bool rotate = false;
    bool thrown = false;
};

/// Holds a spear and throws it at the point where it will meet a moving rider.
class SpearController final : public Component {
public:
    Ref<Spear> spear;
    Ref<RigidBody> spearRigidBody;  ///< The spear's own body; the spear's when the data names none.
    float spearSpeed = 45.0f;       ///< Metres a second.

    void Describe(Fields& fields) override;
    /// A spear in the hand.
    void Init();
    void Reset();
    void ResetSpearPosition();
    /// False when the rider cannot be caught: the spear stays in the hand.
    bool ThrowSpear(Avatar& target);
    /// Throws at a point moving at a given velocity; what ThrowSpear does once it knows the rider's motion.
    bool ThrowSpearAt(Vec3 targetPosition, Vec3 targetVelocity);

protected:
    void OnCreated() override;

private:
    Ref<Transform> spearParent;
    Vec3 spearStartPosition;
    Quat spearStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace vallundo
