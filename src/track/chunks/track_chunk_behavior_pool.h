#pragma once

#include <deque>

#include "core/singleton.h"

namespace vallundo {

class TrackChunkBehavior;

/// Keeps the behaviours of dropped chunks, with their meshes, for the chunks to come. All live under its object.
class TrackChunkBehaviorPool final : public ComponentSingleton<TrackChunkBehaviorPool> {
public:
    /// Active, and waiting for its Init.
    TrackChunkBehavior& GetInstance();
    void ReturnInstance(TrackChunkBehavior& behavior);

private:
    void Initialize() override;

    std::deque<Ref<TrackChunkBehavior>> pool;
};

}  // namespace vallundo
