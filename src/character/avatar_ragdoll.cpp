/*
 * Registers the ragdoll component and lists its two references by name, after the base component's
 * own fields.
 */
#include "character/avatar_ragdoll.h"

#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(AvatarRagdoll);

void AvatarRagdoll::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("avatarRagdollSceneObject", avatarRagdollSceneObject);
    fields.Add("avatarRagdollSkeletonRootTransform", avatarRagdollSkeletonRootTransform);
}

}  // namespace vallundo
