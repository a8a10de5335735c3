#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(items): the lightning strikes of the storm.
class LightningPool final : public ComponentSingleton<LightningPool> {
public:
    /// Every strike back to the pool.
    void Reset() {}
};

}  // namespace vallundo
