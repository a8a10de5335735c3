#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(challenges): recording the player's run.
class GhostRecorder final : public ComponentSingleton<GhostRecorder> {
public:
    void Reset() {}
};

}  // namespace vallundo
