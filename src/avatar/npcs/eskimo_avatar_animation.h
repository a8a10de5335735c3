#pragma once

#include "avatar/avatar_animation.h"

namespace vallundo {

class Animator;

/// A rival's look: the body's animator hears whether he jumps, stands on the floor or is dead, and a double jump
/// turns his whole body once over, forward, finishing the turn after the landing if need be.
class EskimoAvatarAnimation final : public AvatarAnimation {
public:
    Ref<Animator> avatarAnimator;
    bool animateDoubleJump = false;
    float doubleJumpRotationSpeed = 900.0f;  ///< Degrees a second.

    void Describe(Fields& fields) override;
    void Initialize() override;
    void UpdateAnimation() override;

    float DoubleJumpRotation() const { return doubleJumpRotation; }
    bool Flipping() const { return wasDoubleJumping; }

private:
    void TurnFlip(float dt);

    float doubleJumpRotation = 0.0f;  ///< Degrees of the flip so far.
    bool wasDoubleJumping = false;    ///< A flip has started and not yet ended.
};

}  // namespace vallundo
