#pragma once

#include "engine/scene/world.h"
#include "track/generators/track_generator.h"

namespace vallundo {

/// The treasure cave behind a portal: a start, some middles, of which one may be a curve, and an end. It draws from
/// the global random source, so the run's seed does not decide it.
class PortalTrackGenerator final : public TrackGenerator {
public:
    int randomOffset = 2;  ///< A cave has up to this many middles fewer than the treasure upgrade gives.

    static PortalTrackGenerator* Instance() { return FindComponent<PortalTrackGenerator>(); }

    void Describe(Fields& fields) override;
    void InitAssets();

private:
    enum class Stage { Start, Middle, Finished };

    void OnInit() override;
    bool ShouldCreateItem(const ItemReference& reference, ItemType itemType, const TrackChunk& chunk) override;
    std::shared_ptr<Segment> SelectSegmentGenerator() override;

    Segments segmentsStart;
    Segments segmentsMiddle;
    Segments segmentsCurve;
    Segments segmentsEnd;

    Stage stage = Stage::Start;
    int repetitions = 0;  ///< Middles still to come.
    int curves = 0;
};

}  // namespace vallundo
