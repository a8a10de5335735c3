#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

/// The rider's ragdoll: the unanimated copy of the skeleton that takes over from the animated body at a death.
// TODO(character): the ragdoll's physics, its members and their gore. Until then it is set up and stays idle.
class AvatarRagdoll final : public Component {
public:
    Ref<SceneObject> avatarRagdollSceneObject;          ///< The body's ragdoll copy; set by the builder.
    Ref<Transform> avatarRagdollSkeletonRootTransform;  ///< Its "Character1_Reference".

    void Describe(Fields& fields) override;

    void EnableRagdoll() {}
    void DisableRagdoll() {}  // TODO(ragdoll): undoes EnableRagdoll at a respawn.
    void HurtRandomMember() {}
};

}  // namespace vallundo
