#pragma once

#include "engine/scene/scene_object.h"
#include "items/item_type.h"
#include "track/chunks/track_chunk.h"
#include "track/segments/segment.h"

namespace vallundo {

class Item;
class TrackChunkBehavior;

/// Decides what comes next on a path: which segment follows, and which of its items are really created. This base
/// chains the chunks and queues the items. The same seed gives the same track.
class TrackGenerator : public Component {
public:
    /// When it becomes a path's generator.
    void Init() { OnInit(); }
    /// Back to the start, with the same seed.
    void Reset(int firstChunkId);
    /// From the clock.
    void RandomizeSeed();
    void SetRandomSeed(int seed);
    int RandomSeed() const { return randomSeed; }
    /// Whole metres generated since the last Reset.
    int DistanceCounter() const { return distanceCounter; }

    /// The live chunk after `lastChunk`, or at `defaultPose` without one. Null when there is none to be had now.
    TrackChunkBehavior* GetNextChunk(const TrackChunk* lastChunk, const TrackPose& defaultPose = {});
    TrackChunkBehavior* GetStraightChunk(float length, const TrackChunk* lastChunk, const TrackPose& defaultPose = {});
    /// Queues the chunk's items; creates big ones at once, and shares with it those that reach into it.
    void AddItemsChunk(TrackChunkBehavior& behavior);

protected:
    virtual void OnInit() {}
    virtual void OnReset() {}
    virtual bool ShouldCreateItem(const ItemReference&, ItemType, const TrackChunk&) { return true; }
    /// The next segment; null when there is none now, and it will be asked again.
    virtual std::shared_ptr<Segment> SelectSegmentGenerator() { return nullptr; }

    /// Coins accepted since the last Reset.
    int CreatedCoins() const { return createdCoins; }

    RandomGenerator rndSegmentSelector;
    RandomGenerator rndMisc;

private:
    /// The current segment's next chunk, or the first of the next segment.
    TrackChunkBehavior* CreateChunkFromSegmentGenerator(const TrackChunk* lastChunk, const TrackPose& defaultPose);
    TrackChunkBehavior& CreateChunkBehavior(std::shared_ptr<TrackChunk> chunk, const TrackChunk* lastChunk,
                                            const TrackPose& defaultPose);
    void AddItemsFromArray(const ItemReferences& references, TrackChunkBehavior& behavior);
    /// What stands in the reference's place this time, or null.
    std::shared_ptr<ItemReference> Resolve(std::shared_ptr<ItemReference> reference, const TrackChunk& chunk);
    void ShareBigItems(TrackChunkBehavior& behavior);

    std::shared_ptr<const TrackPointGenerator> trackPointGenerator =
        TrackPointGeneratorFactory::GetGenerator(TrackPointGeneratorType::Default);
    int randomSeed = 0;
    int nextChunkId = 0;
    int distanceCounter = 0;
    int createdCoins = 0;
    std::shared_ptr<Segment> currentSegment;
    std::vector<Ref<Item>> bigItemsAlive;  ///< Made on earlier chunks; they may reach into later ones.
    std::vector<Ref<Item>> newBigItems;
    RandomGenerator rndItems;
    RandomGenerator rndItemsProbability;
    RandomGenerator rndTrackDecoration;
};

}  // namespace vallundo
