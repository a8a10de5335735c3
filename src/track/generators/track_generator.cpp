/*
 * Turns the segments that a subclass selects into live chunks, and the chunks' item references
 * into items. GetNextChunk uses up the current segment before it asks for another, then places,
 * numbers and measures the chunk. AddItemsChunk works on the live chunk afterwards: each reference
 * is resolved, may be refused by the subclass or by its probability, and is then queued or created
 * at once. Random draws come from separate streams that share one seed, so the order of draws
 * within a stream is part of what makes a track repeatable.
 */
#include "track/generators/track_generator.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/platform/date_time.h"
#include "items/item.h"
#include "items/item_factory.h"
#include "items/pickups/pickup_spawner_manager.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/chunks/track_chunk_behavior_pool.h"
#include "track/segments/item_generators.h"

namespace vallundo {
namespace {

/// The pickup that a special slot holds this time, or null.
std::shared_ptr<ItemReference> FillSpecialSlot(const ItemReference& slot, const TrackChunk& chunk) {
    if (!PickupSpawnerManager::IsAvailable()) {
        return nullptr;
    }
    // Works on a clone, so the authored slot stays as it is and can be filled differently the next
    // time.
    const std::shared_ptr<ItemReference> pickup = slot.Clone();
    pickup->itemId = PickupSpawnerManager::Instance()->GetNextItemId(slot, chunk);
    pickup->scale = ONE;
    return pickup->itemId.empty() ? nullptr : pickup;
}

}  // namespace

void TrackGenerator::Reset(int firstChunkId) {
    nextChunkId = firstChunkId;
    distanceCounter = 0;
    createdCoins = 0;
    currentSegment = nullptr;
    bigItemsAlive.clear();
    SetRandomSeed(randomSeed);
    // Comes last, so the subclass finds the counters cleared and the random streams back at their
    // start.
    OnReset();
}

void TrackGenerator::RandomizeSeed() {
    constexpr std::int64_t TICKS_PER_MILLISECOND = TimeSpan::TICKS_PER_SECOND / 1000;
    // A millisecond count too large for an int keeps its low 32 bits, so the seed can be negative.
    SetRandomSeed(static_cast<int>(DateTime::Now().Ticks() / TICKS_PER_MILLISECOND));
}

void TrackGenerator::SetRandomSeed(int seed) {
    randomSeed = seed;
    // Each purpose has its own stream, so one more roll for an item does not change which segments
    // follow.
    for (RandomGenerator* rnd : {&rndSegmentSelector, &rndMisc, &rndItems, &rndItemsProbability, &rndTrackDecoration}) {
        rnd->Init(seed);
    }
}

TrackChunkBehavior* TrackGenerator::GetNextChunk(const TrackChunk* lastChunk, const TrackPose& defaultPose) {
    return CreateChunkFromSegmentGenerator(lastChunk, defaultPose);
}

TrackChunkBehavior* TrackGenerator::CreateChunkFromSegmentGenerator(const TrackChunk* lastChunk,
                                                                    const TrackPose& defaultPose) {
    if (!currentSegment || !currentSegment->HasNextChunk()) {
        currentSegment = SelectSegmentGenerator();
        if (!currentSegment) {
            return nullptr;
        }
        // Every selection draws a new seed from the selector's stream, even when the same segment
        // comes up again.
        currentSegment->Init(rndSegmentSelector.RandomSeed());
    }
    const std::shared_ptr<TrackChunk> chunk = currentSegment->GetNextChunk();
    if (!chunk) {
        Log::Error("Segment generator returned a null chunk!!");
        return nullptr;
    }
    chunk->segment = currentSegment;
    if (!currentSegment->id.empty()) {
        chunk->debugInfo.segmentId = currentSegment->id;
    }
    return &CreateChunkBehavior(chunk, lastChunk, defaultPose);
}

TrackChunkBehavior* TrackGenerator::GetStraightChunk(float length, const TrackChunk* lastChunk,
                                                     const TrackPose& defaultPose) {
    return &CreateChunkBehavior(TrackChunk::GetStraightChunk(length, nullptr), lastChunk, defaultPose);
}

TrackChunkBehavior& TrackGenerator::CreateChunkBehavior(std::shared_ptr<TrackChunk> chunk, const TrackChunk* lastChunk,
                                                        const TrackPose& defaultPose) {
    chunk->PlaceAfter(lastChunk, defaultPose);
    chunk->id = nextChunkId++;
    // Each chunk is truncated by itself: two chunks of 10.7 metres add 20, not 21. The chunk is
    // counted before its items are decided, so ShouldCreateItem sees a distance that includes it.
    distanceCounter += TruncateToInt(chunk->Length());
    TrackChunkBehavior& behavior = TrackChunkBehaviorPool::Instance()->GetInstance();
    // The chunk is handed over here, so its id, place and length have to be settled before.
    behavior.Init(std::move(chunk), *trackPointGenerator, lastChunk, rndTrackDecoration.RandomSeed());
    return behavior;
}

void TrackGenerator::AddItemsChunk(TrackChunkBehavior& behavior) {
    // Before this chunk's items are made: one of them may be a dropped big item, back from its pool.
    std::erase_if(bigItemsAlive, [](const Item* item) { return item == nullptr || !item->IsInUse(); });

    TrackChunk& chunk = *behavior.Chunk();
    AddItemsFromArray(chunk.items, behavior);
    AddItemsFromArray(chunk.RemoveExtraDecorations(), behavior);
    if (chunk.itemGenerator) {
        AddItemsFromArray(chunk.itemGenerator->GenerateItems(chunk, rndItems.RandomSeed()), behavior);
    }
    ShareBigItems(behavior);
}

void TrackGenerator::ShareBigItems(TrackChunkBehavior& behavior) {
    for (auto item = bigItemsAlive.rbegin(); item != bigItemsAlive.rend(); ++item) {
        // Tests only big items from earlier chunks. The new ones join the list after the loop, as
        // CreateAndAddItem has already given them to this chunk.
        if (behavior.Chunk()->IntersectsBounds((*item)->GetWorldBounds())) {
            behavior.AddItem(**item);
        }
    }
    bigItemsAlive.insert(bigItemsAlive.end(), newBigItems.begin(), newBigItems.end());
    newBigItems.clear();
}

void TrackGenerator::AddItemsFromArray(const ItemReferences& references, TrackChunkBehavior& behavior) {
    for (const std::shared_ptr<ItemReference>& authored : references) {
        const std::shared_ptr<ItemReference> reference = Resolve(authored, *behavior.Chunk());
        if (!reference) {
            continue;
        }
        ItemFactory& factory = *ItemFactory::Instance();
        const ItemType itemType = factory.GetItemType(reference->itemId);
        // Counts the accepted reference, before the queued coin exists.
        if (itemType == ItemType::Coin) {
            ++createdCoins;
        }
        // A big item is created at once because later chunks need its world bounds to see whether
        // it reaches into them.
        if (!factory.GetItemIsBigObject(reference->itemId)) {
            behavior.EnqueueItemCreation(reference, itemType);
        } else if (Item* item = behavior.CreateAndAddItem(*reference)) {
            newBigItems.emplace_back(item);
        }
    }
}

std::shared_ptr<ItemReference> TrackGenerator::Resolve(std::shared_ptr<ItemReference> reference,
                                                       const TrackChunk& chunk) {
    // The selector's choice comes first, since the type, the subclass's veto and the probability
    // all belong to the chosen reference.
    if (const auto selector = std::dynamic_pointer_cast<SegmentItemReferenceSelector>(reference)) {
        reference = selector->SelectItem(rndItemsProbability);
    }
    if (!reference) {
        return nullptr;
    }
    const ItemType itemType = ItemFactory::Instance()->GetItemType(reference->itemId);
    if (!ShouldCreateItem(*reference, itemType, chunk)) {
        return nullptr;
    }
    // With a probability of 0.3, a roll above 0.3 drops the item. At 1 or more nothing is rolled,
    // and the stream does not advance.
    if (reference->probability < 1.0f && rndItemsProbability.Value() > reference->probability) {
        return nullptr;
    }
    return itemType == ItemType::Special ? FillSpecialSlot(*reference, chunk) : reference;
}

}  // namespace vallundo
