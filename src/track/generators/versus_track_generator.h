#pragma once

#include "engine/scene/world.h"
#include "track/generators/track_generator.h"

namespace vallundo {

/// A race: a start, middles until its length is reached, an end, and then straight track for ever. The race's seed
/// decides it, so that ghosts ride the same track.
class VersusTrackGenerator final : public TrackGenerator {
public:
    static VersusTrackGenerator* Instance() { return FindComponent<VersusTrackGenerator>(); }

    void InitAssets();
    /// Lays out a race of that many metres from those of the segments that are named.
    void PlanRace(int length, const std::vector<std::string>& chunksIds, int seed);

    /// Whole metres from the path's start: the middles of the start chunk and of the end chunk.
    int StartFlagPosition() const { return startFlagPosition; }
    int EndFlagPosition() const { return endFlagPosition; }

private:
    void OnInit() override;
    bool ShouldCreateItem(const ItemReference& reference, ItemType itemType, const TrackChunk& chunk) override;
    std::shared_ptr<Segment> SelectSegmentGenerator() override { return SelectSegmentAt(DistanceCounter()); }

    std::shared_ptr<Segment> SelectSegmentAt(int distance);
    std::shared_ptr<Segment> Pick(const Segments& segments, std::string_view subGroup);
    std::shared_ptr<Segment> RunOutSegment() const;
    void UpdateFlagsPositions();
    void Rewind();

    Segments segmentsStart;
    Segments segmentsMiddle;
    Segments segmentsEnd;
    Segments activeSegmentsStart;
    Segments activeSegmentsMiddle;
    Segments activeSegmentsEnd;
    std::shared_ptr<Segment> selectedEndSegment;

    bool startSegmentCreated = false;
    bool endSegmentCreated = false;  ///< Straight track follows for ever.
    int raceLength = 0;
    int startFlagPosition = 0;
    int endFlagPosition = 0;
};

}  // namespace vallundo
