/*
 * Turns the list of placers into a queue for one chunk, then spends that queue one unit per
 * AddItem call, and passes resets and pool filling on to each placer. Null references in the list
 * are skipped throughout.
 */
#include "items/placers/item_placer_manager.h"

#include "engine/scene/fields.h"
#include "items/placers/item_placer.h"
#include "track/chunks/track_chunk_behavior.h"

namespace vallundo {

REGISTER_COMPONENT(ItemPlacerManager);

void ItemPlacerManager::Describe(Fields& fields) {
    fields.Add("itemPlacers", itemPlacers);
}

ItemPlacerQueue ItemPlacerManager::GetAmountItemsToCreate(RandomGenerator& rnd, TrackChunkBehavior& chunkBehavior) {
    ItemPlacerQueue queue;
    if (!ItemPlacer::AutomaticItemsAllowed() || chunkBehavior.Chunk() == nullptr ||
        !chunkBehavior.Chunk()->HasFloor()) {
        return queue;
    }
    for (ItemPlacer* placer : itemPlacers) {
        // A placer that declines is not asked for an amount, so its group rule does not count this
        // chunk's distance.
        if (placer != nullptr && placer->ShouldAddItems(chunkBehavior)) {
            queue.Add(*placer, placer->GetAmountItemsToCreate(rnd, chunkBehavior));
        }
    }
    return queue;
}

bool ItemPlacerManager::AddItem(TrackChunkBehavior& chunkBehavior, RandomGenerator& rnd, ItemPlacerQueue& queue) {
    // GetNext uses the unit up before the placer tries, so a refused spot is not retried.
    ItemPlacer* placer = queue.GetNext();
    return placer != nullptr && placer->AddItem(chunkBehavior, rnd);
}

void ItemPlacerManager::Reset() {
    for (ItemPlacer* placer : itemPlacers) {
        if (placer != nullptr) {
            placer->Reset();
        }
    }
}

void ItemPlacerManager::PreInstantiateItems() {
    for (ItemPlacer* placer : itemPlacers) {
        if (placer != nullptr) {
            placer->PreInstantiateItems();
        }
    }
}

}  // namespace vallundo
