#pragma once

#include "engine/scene/component.h"

namespace vallundo {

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
    Ref<Avatar> avatar;
    Ref<Transform> avatarSceneObjectTransform;
};

}  // namespace vallundo
