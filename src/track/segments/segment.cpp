#include "track/segments/segment.h"

#include "track/chunks/track_chunk.h"
#include "track/segments/random_pick.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {

void Segment::Init(int randomSeed) {
    rnd.Init(randomSeed);
    OnInit();
}

std::shared_ptr<SegmentSequence> SegmentSequence::GenerateStraightSegment(float length,
                                                                          const TrackChunk* chunkCopyLookFrom) {
    const auto segment = std::make_shared<SegmentSequence>();
    segment->chunks.push_back(TrackChunk::GetStraightChunk(length, chunkCopyLookFrom));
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
    currentItemSetNumber = HasItemSets() ? PickIndex(rnd, *itemsSets) : 0;
    // Drawn in any case, so that making a segment flippable changes no other choice.
    const bool wantsFlip = rnd.Value() > 0.5f;
    currentFlip = wantsFlip && flippable;
}

std::shared_ptr<TrackChunk> SegmentSequence::GetNextChunk() {
    if (!HasNextChunk()) {
        return nullptr;
    }
    const std::shared_ptr<TrackChunk> chunk = chunks[chunkNumber]->CloneConfiguration();
    chunk->allowRemoveTraps = allowRemoveTraps;
    chunk->AddItems(universalItemSet.GetItemsForChunk(chunkNumber));
    if (HasItemSets()) {
        chunk->AddItems((*itemsSets)[currentItemSetNumber].GetItemsForChunk(chunkNumber));
    }
    if (currentFlip) {
        chunk->Flip();
    }
    chunk->debugInfo.flipped = currentFlip;
    chunk->debugInfo.chunkNumber = chunkNumber;
    chunk->debugInfo.itemSetNumber = currentItemSetNumber;
    ++chunkNumber;
    return chunk;
}

std::shared_ptr<Segment> SegmentFactory::GetInstance(int type) {
    if (static_cast<SegmentType>(type) == SegmentType::Sequence) {
        return std::make_shared<SegmentSequence>();
    }
    return std::make_shared<Segment>();
}

}  // namespace vallundo
