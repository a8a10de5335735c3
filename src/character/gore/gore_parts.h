#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class PlayerAvatar;
class RigidBody;

/// Placed in a scene, it turns a hard landing of the player into a burst of gore: the player dies, the parts of a
/// container fly apart from this object's place, and a fan of blood is thrown on the floor, leaning forward. Only
/// while the gore setting is on.
class BloodExplosion final : public Component {
public:
    float goreImpulse = 5.0f;  ///< Upper bound of a part's launch speed (m/s) and spin (rad/s).
    float minSize = 0.25f;     ///< Width range of a fan splat.
    float maxSize = 1.25f;
    float maxDirectionalSize = 1.0f;         ///< Upper bound of a fan splat's extra length.
    float directionalBias = 0.25f;           ///< How much the fan leans forward.
    Ref<SceneObject> goreContainerTemplate;  ///< Its children, each with a rigid body, are the parts.

    /// Below this vertical speed (m/s) a landing explodes.
    static constexpr float HARD_LANDING_SPEED = -10.0f;

    void Describe(Fields& fields) override;

    void Explode();

    const std::vector<Ref<RigidBody>>& GoreParts() const { return goreParts; }

private:
    void OnFirstFrame() override;
    void Tick() override;

    std::vector<Ref<RigidBody>> goreParts;
    bool jumping = false;
    Ref<PlayerAvatar> player;
};

/// A chunk of gore with a rigid body: wherever it meets the floor, it leaves a splat of blood, stretched by its speed.
class BloodyPart final : public Component {
public:
    float bloodScale = 1.0f;  ///< Size factor of its splats.

    void Describe(Fields& fields) override;

    /// Lays one splat on the floor under the part; nothing without a floor below.
    void InitializeSplat();

private:
    void OnFirstFrame() override;
    void OnContactEnter(const Contact& contact) override;

    Ref<RigidBody> rb;
};

/// Turns the death impact's particles red while the gore setting is on.
class DeathImpactColorSwitcher final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
};

}  // namespace vallundo
