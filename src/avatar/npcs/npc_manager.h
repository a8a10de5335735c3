#pragma once

#include "core/singleton.h"

namespace vallundo {

class NpcAvatar;

// TODO(npcs): the rival skiers.
class NpcManager final : public ComponentSingleton<NpcManager> {
public:
    void Reset() {}
    /// A rival's death has played out; he goes back to the pool.
    void OnNpcDied(NpcAvatar& /*npc*/) {}
};

}  // namespace vallundo
