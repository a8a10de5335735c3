/*
 * Plays a designed sequence of chunks. Init seeds the generator, rewinds to the first chunk and
 * chooses an item set and a side for the whole run; GetNextChunk then hands out configured clones
 * until the list ends. The stored chunks are left for the next Init.
 */
#include "track/segments/segment.h"

#include "track/chunks/track_chunk.h"
#include "track/segments/random_pick.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {

void Segment::Init(int randomSeed) {
    // Must precede OnInit, which already draws from the generator.
    rnd.Init(randomSeed);
    OnInit();
}

std::shared_ptr<SegmentSequence> SegmentSequence::GenerateStraightSegment(float length,
                                                                          const TrackChunk* chunkCopyLookFrom) {
    const auto segment = std::make_shared<SegmentSequence>();
    segment->chunks.push_back(TrackChunk::GetStraightChunk(length, chunkCopyLookFrom));
    // An empty list rather than none: no item set is chosen, but the segment still counts as
    // having the list.
    segment->itemsSets.emplace();
    segment->allowRemoveTraps = false;
    return segment;
}

void SegmentSequence::Serialize(DataSerializer& serializer) {
    serializer.Serialize<DefaultDataSerializableFactory<TrackChunk>>("chunks", chunks);
    serializer.Serialize("itemsSets", itemsSets);
    serializer.Serialize("universalItemSet", universalItemSet);
    serializer.Serialize("flippable", flippable);
    serializer.Serialize("allowRemoveTraps", allowRemoveTraps);
}

void SegmentSequence::OnInit() {
    chunkNumber = 0;
    // The set is drawn before the flip; swapping the two would change what a seed gives.
    currentItemsSet = SelectItemSet();
    currentFlip = SelectFlip();
}

const SegmentItemsSet* SegmentSequence::SelectItemSet() {
    currentItemSetNumber = 0;
    if (!HasItemSets()) {
        return nullptr;
    }
    currentItemSetNumber = PickIndex(rnd, *itemsSets);
    // Points into the vector, so the list must not be changed until the next Init.
    return &(*itemsSets)[currentItemSetNumber];
}

bool SegmentSequence::SelectFlip() {
    // Drawn in a statement of its own, so that `flippable` cannot short-circuit the draw.
    const bool wantsFlip = rnd.Value() > 0.5f;
    return wantsFlip && flippable;
}

std::shared_ptr<TrackChunk> SegmentSequence::GetNextChunk() {
    if (!HasNextChunk()) {
        return nullptr;
    }
    const std::shared_ptr<TrackChunk> chunk = chunks[chunkNumber]->CloneConfiguration();
    chunk->allowRemoveTraps = allowRemoveTraps;
    chunk->AddItems(universalItemSet.GetItemsForChunk(chunkNumber));
    if (currentItemsSet != nullptr) {
        chunk->AddItems(currentItemsSet->GetItemsForChunk(chunkNumber));
    }
    // Follows both AddItems calls, so the chunk already holds its items when it is flipped.
    if (currentFlip) {
        chunk->Flip();
    }
    chunk->debugInfo.flipped = currentFlip;
    chunk->debugInfo.chunkNumber = chunkNumber;
    chunk->debugInfo.itemSetNumber = currentItemSetNumber;
    ++chunkNumber;
    return chunk;
}

// Any other id gives a plain Segment, whose GetNextChunk returns null.
std::shared_ptr<Segment> SegmentFactory::GetInstance(int type) {
    if (static_cast<SegmentType>(type) == SegmentType::Sequence) {
        return std::make_shared<SegmentSequence>();
    }
    return std::make_shared<Segment>();
}

std::map<int, std::string> SegmentFactory::GetTypes() {
    return {{1, "Sequence"}};
}

}  // namespace vallundo
