#pragma once

#include "core/singleton.h"

namespace vallundo {

class ItemReference;
class TrackChunk;

// TODO(items): choosing the pickups of the special slots.
class PickupSpawnerManager final : public ComponentSingleton<PickupSpawnerManager> {
public:
    void Reset(float /*startingDistance*/) {}
    std::string GetNextItemId(const ItemReference&, const TrackChunk&) { return {}; }
};

}  // namespace vallundo
