/*
 * Reuses chunk objects: a returned behaviour is cleared, deactivated and queued, and the one
 * returned first goes out first. A new object is made only when the queue is empty.
 */
#include "track/chunks/track_chunk_behavior_pool.h"

#include "run/layer_constants.h"
#include "track/chunks/track_chunk_behavior.h"

namespace vallundo {

REGISTER_COMPONENT(TrackChunkBehaviorPool);

void TrackChunkBehaviorPool::Initialize() {
    // Chunk objects are parented here, so an identity transform adds no offset, turn or scale to
    // them.
    GetTransform().SetPose(ZERO, NO_ROTATION);
    GetTransform().SetLocalScale(ONE);
}

TrackChunkBehavior& TrackChunkBehaviorPool::GetInstance() {
    if (pool.empty()) {
        SceneObject& chunkObject = CreateObject("Chunk", &GetTransform());
        chunkObject.SetLayer(LayerConstants::LAYER_CHUNK);
        return chunkObject.AddComponent<TrackChunkBehavior>();
    }
    // Bound before the pop, which destroys the queue's Ref.
    TrackChunkBehavior& behavior = *pool.front();
    pool.pop_front();
    behavior.Object().SetActive(true);
    return behavior;
}

void TrackChunkBehaviorPool::ReturnInstance(TrackChunkBehavior& behavior) {
    behavior.Clear();
    behavior.Object().SetActive(false);
    pool.emplace_back(&behavior);
}

}  // namespace vallundo
