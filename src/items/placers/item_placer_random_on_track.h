#pragma once

#include <string>

#include "core/math/random_generator.h"
#include "items/placers/item_placer.h"

namespace vallundo {

class Item;
class TrackChunk;
class VersusData;
struct VersusItemsPlacerData;

/// The spacing of groups along the track that the random placers share: nothing in the first metres, then a group
/// sized by the chunk's length, then a gap.
struct ItemPlacerGroupRule {
    int averageItemSeparationMeters = 80;  ///< Metres of chunk per item in a group.
    float startingDistanceWithoutItems = 200.0f;
    float minDistanceBetweenItemsGroup = 200.0f;
    float maxDistanceBetweenItemsGroup = 300.0f;
    int maxItemsInGroup = 4;

    // Run state.
    float chunksDistance = 0.0f;  ///< Metres of the chunks counted so far.
    float nextGroupDistance = 0.0f;

    void Describe(Fields& fields);
    /// Counts the chunk and answers its group's size; draws the following gap only when a group is made.
    int GetAmountItemsToCreate(RandomGenerator& rnd, float chunkLength);
    void Reset() { chunksDistance = nextGroupDistance = 0.0f; }
};

/// Single items drawn from a list and put at free random spots on the floor, in groups spaced by distance.
class ItemPlacerRandomOnTrack : public ItemPlacer {
public:
    /// How a free spot is told.
    enum class PlacementValidationLogic { SphereCast = 0, SpheresCollection = 1 };

    std::vector<std::string> itemsIds;  ///< Sorted when created, so draws do not hang on the data's order.
    int amountToPreinstantiate = 5;
    float minScale = 0.8f;
    float maxScale = 1.2f;
    float minRotation = -15.0f;  ///< Degrees about the floor normal.
    float maxRotation = 15.0f;
    float minFloorDistance = 0.0f;  ///< A lift along the floor normal; both 0 puts it on the floor.
    float maxFloorDistance = 0.0f;
    PlacementValidationLogic placementValidationLogic = PlacementValidationLogic::SpheresCollection;
    bool createNewItemIfPoolIsEmpty = false;
    ItemPlacerGroupRule group;

    void Describe(Fields& fields) override;

    int GetAmountItemsToCreate(RandomGenerator& rnd, TrackChunkBehavior& chunkBehavior) override;
    void Reset() override;
    bool AddItem(TrackChunkBehavior& chunkBehavior, RandomGenerator& rnd) override;
    void PreInstantiateItems() override;

    /// The ids usable in this run; all of them in the base.
    virtual std::vector<std::string> FilterActiveItemIds(const std::vector<std::string>& ids) { return ids; }

    /// A free spot on the floor of the chunk for the template at that scale, and the floor's normal and heading.
    bool GetItemPositionOnTrack(RandomGenerator& rnd, const Item& templateItem, float itemScale,
                                const TrackChunk& chunk, Vec3& position, Vec3& normal, Quat& rotation) const;

protected:
    void OnCreated() override;

private:
    std::optional<std::vector<std::string>> activeItemsIds;
    RandomGenerator itemAttributesRnd;
};
ENUM_NAMES(ItemPlacerRandomOnTrack::PlacementValidationLogic, {SphereCast, "SphereCast"},
           {SpheresCollection, "SpheresCollection"});

/// Traps on the floor; in a race, only those the race's track allows, and not past its end.
class ItemPlacerTraps final : public ItemPlacerRandomOnTrack {
public:
    bool ShouldAddItems(TrackChunkBehavior& chunkBehavior) override;
    std::vector<std::string> FilterActiveItemIds(const std::vector<std::string>& ids) override;
    void Reset() override;
};

/// Nitros on the floor or above it; in a race not past its end.
class ItemPlacerNitros final : public ItemPlacerRandomOnTrack {
public:
    bool ShouldAddItems(TrackChunkBehavior& chunkBehavior) override;
    void Reset() override;
};

/// Things to smash on the floor.
class ItemPlacerBreakables final : public ItemPlacerRandomOnTrack {
public:
    bool ShouldAddItems(TrackChunkBehavior& chunkBehavior) override;
};

/// Tests shared by the placers' subclasses.
struct ItemPlacerRules {
    /// A chunk with a floor, automatic items allowed, and the feature on.
    static bool FloorChunk(TrackChunkBehavior& chunkBehavior, bool featureOn);
    /// In a race, the chunk starts before the end of its track.
    static bool WithinVersusLength(const TrackChunkBehavior& chunkBehavior);
    /// Of the sidewall's kind.
    static bool SidewallIs(const TrackChunkBehavior& chunkBehavior, int sidewallType);
    /// An index below count, however the draw falls; count must be above 0.
    static int DrawIndex(RandomGenerator& rnd, int count);
    /// The race being ridden, or null outside races.
    static const VersusData* Race();
    /// A race's own spacing of a placer's groups.
    static void TakeRaceSpacing(ItemPlacerGroupRule& group, const VersusItemsPlacerData& spacing);
};

}  // namespace vallundo
