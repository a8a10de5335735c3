#pragma once

#include <optional>

#include "core/math/random_generator.h"
#include "track/segments/item_reference.h"

namespace vallundo {

class TrackChunk;

enum class SegmentType { None = 0, Sequence = 1 };

/// A designed stretch of track. A generator starts it with Init and takes chunks until none is left; the same object
/// serves again the next time it is picked.
class Segment : public IDataSerializable {
public:
    float probability = 0.0f;  ///< Of being picked within its folder.
    std::string id;            ///< Its file's name; empty for one made in code.

    virtual SegmentType Type() const { return SegmentType::None; }
    void Serialize(DataSerializer&) override {}

    void Init(int randomSeed);
    virtual bool HasNextChunk() const { return true; }
    /// A fresh copy, not placed yet.
    virtual std::shared_ptr<TrackChunk> GetNextChunk() { return nullptr; }

protected:
    virtual void OnInit() {}

    RandomGenerator rnd;
};

using Segments = std::vector<std::shared_ptr<Segment>>;

/// Chunks in a fixed order. Each use has the items of the universal set and of one other, and may be mirrored.
class SegmentSequence final : public Segment {
public:
    std::vector<std::shared_ptr<TrackChunk>> chunks;
    std::optional<std::vector<SegmentItemsSet>> itemsSets;  ///< Without the list, the segment has no weight.
    SegmentItemsSet universalItemSet;
    bool flippable = false;
    bool allowRemoveTraps = true;

    /// One straight chunk without items, in the look of the given one.
    static std::shared_ptr<SegmentSequence> GenerateStraightSegment(float length, const TrackChunk* chunkCopyLookFrom);

    SegmentType Type() const override { return SegmentType::Sequence; }
    void Serialize(DataSerializer& serializer) override;
    bool HasNextChunk() const override { return chunkNumber < Count(chunks); }
    std::shared_ptr<TrackChunk> GetNextChunk() override;

private:
    void OnInit() override;
    bool HasItemSets() const { return itemsSets && !itemsSets->empty(); }
    /// One of `itemsSets` for this use, or null, without a draw, when there is none.
    const SegmentItemsSet* SelectItemSet();
    /// Always draws, so that making a segment flippable changes no other choice.
    bool SelectFlip();

    int chunkNumber = 0;  ///< Of the next chunk to hand out.
    int currentItemSetNumber = 0;
    const SegmentItemsSet* currentItemsSet = nullptr;  ///< Into `itemsSets`; chosen again by each Init.
    bool currentFlip = false;
};

struct SegmentFactory {
    static int GetSerializableType(const Segment& segment) { return static_cast<int>(segment.Type()); }
    static std::shared_ptr<Segment> GetInstance(int type);
    /// The display name of each type id.
    static std::map<int, std::string> GetTypes();
};

}  // namespace vallundo
