#pragma once

#include "core/singleton.h"

namespace vallundo {

struct SegmentsStats;

// TODO(items): pooling.
class ItemPool final : public ComponentSingleton<ItemPool> {
public:
    void PreInstantiateUsingSegmentStats(const SegmentsStats&, int /*segments*/, int /*maxOfOneId*/) {}
};

}  // namespace vallundo
