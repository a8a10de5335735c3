#pragma once

#include "engine/math/curve.h"
#include "items/item_activable.h"

namespace vallundo {

class ParticleSystem;
class PlayerAvatar;

/// A glowing meteor lying where it landed. It pulses faster as the player nears and bursts, once, when set off.
class ItemTrapMeteor final : public ItemActivable {
public:
    Ref<ParticleSystem> explosionParticleSystem;
    Ref<SceneObject> meteor;            ///< The body, hidden by the burst.
    Ref<Transform> meteorTransform;     ///< What pulses; not `meteor` itself, or it would grow with every reuse.
    Curve scaleAnimation;               ///< The pulse over one cycle.
    float scaleAnimationLength = 1.0f;  ///< Seconds of one cycle.
    float trapAwarenessDistance = 100.0f;
    bool animated = false;

    void Describe(Fields& fields) override;

    void Explode();
    bool Exploded() const { return exploded; }

protected:
    void OnInit() override;
    void OnItemActivableReset() override;
    void OnItemActivated() override;
    void OnItemActivableUpdate() override;

private:
    bool exploded = false;
    float timeCounter = 0.0f;
    Vec3 originalScale{1.0f};
    Ref<PlayerAvatar> player;
};

}  // namespace vallundo
