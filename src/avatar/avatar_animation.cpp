#include "avatar/avatar_animation.h"

#include "avatar/avatar.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

REGISTER_COMPONENT(AvatarAnimation);

void AvatarAnimation::Initialize() {
    avatar = GetComponent<Avatar>();
    avatarSceneObjectTransform = nullptr;
    if (avatar && avatar->avatarSceneObject) {
        avatarSceneObjectTransform = &avatar->avatarSceneObject->GetTransform();
    }
}

}  // namespace vallundo
