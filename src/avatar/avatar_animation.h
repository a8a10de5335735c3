#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace vallundo {

class Animator;
class AnimatorGraph;
class Avatar;

/// Drives the body's look from the avatar's state. The base animates nothing and lets every wall hit end.
class AvatarAnimation : public Component {
public:
    /// Finds the avatar on the same object and keeps its body's transform.
    virtual void Initialize();
    /// Once a physics step, from the avatar.
    virtual void UpdateAnimation() {}
    /// The wall hit's bounce has played out, so the rider may ride on.
    virtual bool IsHitWallAnimationFinished() { return true; }
    /// When the ragdoll takes over the body, and when it gives it back.
    virtual void EnterDeadState() {}
    virtual void ExitDeadState() {}

protected:
    /// The body's animator, given the controller: the one that the body has, or, when it has none and a controller
    /// waits for it, one added to it. A body made for display only comes without one; in a run it is driven from here.
    Animator* DriveBody(Animator* animator, const std::shared_ptr<AnimatorGraph>& controller);

    Ref<Avatar> avatar;
    Ref<Transform> avatarSceneObjectTransform;
};

}  // namespace vallundo
