#pragma once

#include "avatar/avatar.h"
#include "core/entity_types.h"

namespace vallundo {

// TODO(npcs): the rival skiers themselves.
class NpcAvatar final : public Avatar {
public:
    NpcType npcType = NpcType::None;

    /// The body tumbles on its own.
    void EnableRagdoll() {}
};

}  // namespace vallundo
