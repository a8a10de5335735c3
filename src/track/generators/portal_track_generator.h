#pragma once

#include "engine/scene/world.h"
#include "track/generators/track_generator.h"

namespace vallundo {

/// The treasure cave behind a portal: a start, some middles, of which one may be a curve, and an end. It draws from
/// the global random source, so the run's seed does not decide it.
class PortalTrackGenerator final : public TrackGenerator {
public:
    int randomOffset = 2;  ///< The middles are the treasure upgrade's, plus from -randomOffset to randomOffset - 1.

    static PortalTrackGenerator* Instance() { return FindComponent<PortalTrackGenerator>(); }

    void Describe(Fields& fields) override;
    void InitAssets();

private:
    void OnInit() override;
    bool ShouldCreateItem(const ItemReference& reference, ItemType itemType, const TrackChunk& chunk) override;
    std::shared_ptr<Segment> SelectSegmentGenerator() override;

    Segments segmentsStart;
    Segments segmentsMiddle;
    Segments segmentsCurve;
    Segments segmentsEnd;

    bool first = true;
    int repetitions = 0;  ///< Middles still to come; 0 the end is next, -1 the cave is over.
    int curves = 0;
};

}  // namespace vallundo
