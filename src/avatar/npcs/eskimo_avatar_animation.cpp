/*
 * Passes a rival's state to his body's animator and turns a double jump into one full flip of the
 * body. The state machine decides when a flip starts; from then on wasDoubleJumping keeps TurnFlip
 * running, even after the state has changed, until the turn is complete.
 */
#include "avatar/npcs/eskimo_avatar_animation.h"

#include "avatar/avatar.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "engine/animation/animator.h"
#include "engine/base/time.h"
#include "engine/math/scalar.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

REGISTER_COMPONENT(EskimoAvatarAnimation);

namespace {

constexpr float FULL_TURN = 360.0f;

}  // namespace

void EskimoAvatarAnimation::Describe(Fields& fields) {
    AvatarAnimation::Describe(fields);
    fields.Add("avatarAnimator", avatarAnimator);
    fields.Add("animateDoubleJump", animateDoubleJump);
    fields.Add("doubleJumpRotationSpeed", doubleJumpRotationSpeed);
}

void EskimoAvatarAnimation::Initialize() {
    AvatarAnimation::Initialize();
    // Death ends UpdateAnimation before its flip code, so a flip can be left half turned; this
    // sets the body upright again.
    if (wasDoubleJumping && avatar) {
        avatar->ResetAvatarTransform();
    }
    wasDoubleJumping = false;
    doubleJumpRotation = 0.0f;
}

void EskimoAvatarAnimation::UpdateAnimation() {
    if (!avatar || avatar->GetStateMachine() == nullptr) {
        return;
    }
    const ActionCode state = avatar->GetStateMachine()->GetCurrentState();
    if (avatarAnimator) {
        avatarAnimator->SetBool("jumping", state == ActionCode::JUMPING || state == ActionCode::DOUBLE_JUMPING);
        avatarAnimator->SetBool("onfloor", avatar->GetPhysics() != nullptr && avatar->GetPhysics()->IsOnFloor());
        avatarAnimator->SetBool("dead", state == ActionCode::DEAD);
    }
    if (!avatar->Alive() || !animateDoubleJump) {
        return;
    }
    const float dt = Time::DeltaTime();
    if (state == ActionCode::DOUBLE_JUMPING) {
        if (!wasDoubleJumping) {
            // A new flip starts from upright, whatever the last one left behind.
            wasDoubleJumping = true;
            doubleJumpRotation = 0.0f;
            return;
        }
        TurnFlip(dt);
        return;
    }
    if (wasDoubleJumping) {
        TurnFlip(dt);
        // MoveTowards stops exactly at 360, so this test is sure to be met. While the double jump
        // lasts, a finished flip rests at 360 and does not begin again.
        if (doubleJumpRotation >= FULL_TURN) {
            wasDoubleJumping = false;
            avatar->ResetAvatarTransform();
        }
    }
}

void EskimoAvatarAnimation::TurnFlip(float dt) {
    // At 900 degrees a second, a step of 0.02 s adds 18 degrees and the flip takes 0.4 s. The
    // angle grows even without a transform to turn, so the flip still ends.
    doubleJumpRotation = MoveTowards(doubleJumpRotation, FULL_TURN, doubleJumpRotationSpeed * dt);
    if (avatarSceneObjectTransform) {
        avatarSceneObjectTransform->SetLocalRotation(avatar->AvatarSceneObjectDefaultRotation() *
                                                     AngleAxis(doubleJumpRotation, RIGHT));
    }
}

}  // namespace vallundo
