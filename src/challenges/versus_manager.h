#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(challenges): refereeing a race.
class VersusManager final : public ComponentSingleton<VersusManager> {
public:
    bool CurrentVersusFinished() const { return false; }
};

}  // namespace vallundo
