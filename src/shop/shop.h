#pragma once

#include "core/singleton.h"

namespace vallundo {

// TODO(shop): the catalog and all that is bought, equipped and selected.
class Shop final : public ComponentSingletonCreate<Shop> {
public:
    void RefreshItems() {}
};

}  // namespace vallundo
