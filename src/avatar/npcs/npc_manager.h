#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(npcs): the rival skiers.
class NpcManager final : public ComponentSingleton<NpcManager> {
public:
    void Reset() {}
};

}  // namespace vallundo
