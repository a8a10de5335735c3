#pragma once

#include <memory>
#include <string>

#include "items/placers/item_placer.h"

namespace vallundo {

class Item;
class TrackChunk;

/// A fixed sequence of ids, repeated along both edges of the track at a fixed spacing: one id left and right, then
/// the next a step further on. The spacing restarts on each chunk; the sequence runs on.
class ItemPlacerSequenceOnSidewall : public ItemPlacer {
public:
    std::vector<std::string> itemIdsSequence;
    float separationsBetweenItems = 20.0f;  ///< Metres between two steps.
    float minScale = 1.0f;
    float maxScale = 1.0f;
    float minRotation = 0.0f;  ///< Degrees about the ground's normal.
    float maxRotation = 0.0f;
    float sidewallDistance = 1.0f;  ///< Metres outward from the track's edge.

    void Describe(Fields& fields) override;

    int GetAmountItemsToCreate(RandomGenerator& rnd, TrackChunkBehavior& chunkBehavior) override;
    void Reset() override;
    bool AddItem(TrackChunkBehavior& chunkBehavior, RandomGenerator& rnd) override;
    void PreInstantiateItems() override;

    /// The ground beside the edge at the present step; false when there is none.
    bool GetItemPositionOnTrack(RandomGenerator& rnd, const Item* templateItem, const TrackChunk& chunk, Vec3& position,
                                Vec3& normal, Quat& rotation) const;

    int SequenceCounter() const { return sequenceCounter; }

private:
    std::weak_ptr<const TrackChunk> lastChunk;  ///< The chunk itself: its behaviour serves others later.
    float nextItemDistance = 0.0f;
    int sequenceCounter = 0;
    int sideCounter = 0;  ///< 0 left, 1 right.
};

/// Markers along the edges of open hillsides.
class ItemPlacerBoundaryMarkers final : public ItemPlacerSequenceOnSidewall {
public:
    bool ShouldAddItems(TrackChunkBehavior& chunkBehavior) override;
    void Reset() override;
};

}  // namespace vallundo
