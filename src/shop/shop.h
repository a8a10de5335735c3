#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(shop): the catalog and all that is bought, equipped and selected.
class Shop final : public ComponentSingletonCreate<Shop> {
public:
    float GetItemUpgradeVal(int /*id*/, float fallback) const { return fallback; }
    void RefreshItems() {}
};

}  // namespace vallundo
