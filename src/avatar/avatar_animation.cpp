/*
 * Finds the rider's body through the Avatar on the same object and equips it with an animator that
 * runs the caller's graph. Initialize has to run before DriveBody can look for that animator,
 * since the body is reached through the transform kept there.
 */
#include "avatar/avatar_animation.h"

#include "avatar/avatar.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

REGISTER_COMPONENT(AvatarAnimation);

void AvatarAnimation::Initialize() {
    avatar = GetComponent<Avatar>();
    // Cleared first, so that a repeated call which finds no body does not keep the transform of an
    // earlier one.
    avatarSceneObjectTransform = nullptr;
    if (avatar && avatar->avatarSceneObject) {
        avatarSceneObjectTransform = &avatar->avatarSceneObject->GetTransform();
    }
}

Animator* AvatarAnimation::DriveBody(Animator* animator, const std::shared_ptr<AnimatorGraph>& controller) {
    if (animator == nullptr && avatarSceneObjectTransform) {
        SceneObject& body = avatarSceneObjectTransform->Object();
        animator = body.GetComponent<Animator>();
        if (animator == nullptr && controller) {
            animator = &body.AddComponent<Animator>();
        }
    }
    // The graph is set only when it differs, so repeated calls with the same controller leave the
    // animator as it is.
    if (animator != nullptr && controller && animator->Graph() != controller) {
        animator->SetGraph(controller);
    }
    return animator;
}

}  // namespace vallundo
