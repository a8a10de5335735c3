#pragma once

#include "engine/scene/world.h"
#include "track/generators/segment_asset_groups.h"
#include "track/generators/track_generator.h"

namespace vallundo {

/// The endless run. It picks segments by the location's flavours and the difficulty at the distance reached, and
/// paces traps, coins and portals by leaving some out. All distances are metres.
class DefaultTrackGenerator final : public TrackGenerator {
public:
    LocationsConfiguration locationsConfiguration;
    int StartingRestDistance = 100;  ///< Calm segments until this far beyond the opening chunk.
    float StartDistanceWithoutTraps = 400.0f;
    float StartDistanceWithoutCoins = 0.0f;

    int AverageCoinsAmountMin = 50;   ///< With fewer for each AverageCoinsDistance, a chunk keeps its coins.
    int AverageCoinsAmountMax = 100;  ///< With more, it loses them.
    int AverageCoinsDistance = 1000;

    float PortalProbability = 0.05f;  ///< Of keeping a portal that lies between the next two from the last one.
    int MinDistanceBetweenPortals = 3000;
    int MaxDistanceBetweenPortals = 5000;

    static DefaultTrackGenerator* Instance() { return FindComponent<DefaultTrackGenerator>(); }

    void Describe(Fields& fields) override;
    /// Fixed for the life of the scene.
    LocationType ActiveLocation();

private:
    void OnCreated() override;
    void OnInit() override;
    void OnReset() override;
    bool ShouldCreateItem(const ItemReference& reference, ItemType itemType, const TrackChunk& chunk) override;
    std::shared_ptr<Segment> SelectSegmentGenerator() override;

    void LoadSegments();
    void PreInstantiateItems() const;
    void PlanChunk(const TrackChunk& chunk);
    bool ShouldCreateTraps(const TrackChunk& chunk);
    bool ShouldCreateCoins(const TrackChunk& chunk);
    bool ShouldCreatePortal(const ItemReference& reference, const TrackChunk& chunk);

    LocationType activeLocation = LocationType::None;
    SegmentAssetGroups assetsGroups;

    ChunkPtr lastItemsGeneratedChunk;  ///< The chunk that the next two were decided for.
    bool createTraps = true;
    bool createCoins = true;
    float distanceWithTraps = 0.0f;  ///< Of the present row of chunks with traps, or without.
    float distanceWithoutTraps = 0.0f;
    int lastGeneratedPortalDistance = 0;
};

}  // namespace vallundo
