#pragma once

#include "avatar/avatar.h"
#include "core/entity_types.h"

namespace vallundo {

// TODO(npcs): the rival skiers themselves.
class NpcAvatar final : public Avatar {
public:
    NpcType npcType = NpcType::None;
};

}  // namespace vallundo
