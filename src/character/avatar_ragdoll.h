#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

// TODO(character): the rider's ragdoll.
class AvatarRagdoll final : public Component {
public:
    void EnableRagdoll() {}
    void HurtRandomMember() {}
};

}  // namespace vallundo
