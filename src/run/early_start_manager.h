#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(run): the early-start offer.
class EarlyStartManager final : public ComponentSingleton<EarlyStartManager> {
public:
    /// Offers the early start when the player owns one.
    void Reset() {}
};

}  // namespace vallundo
