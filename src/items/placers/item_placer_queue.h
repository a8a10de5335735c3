#pragma once

namespace vallundo {

// TODO(items): the placers that are still to run on a chunk.
class ItemPlacerQueue {
public:
    bool IsEmpty() const { return true; }
};

}  // namespace vallundo
