#pragma once

#include "core/math/random_generator.h"
#include "items/placers/item_placer_random_on_track.h"

namespace vallundo {

class ItemsBundle;

/// Whole bundles drawn at random and put down, with their members, in groups spaced by distance. Where a bundle goes
/// is the subclass's choice.
class ItemPlacerRandomBundle : public ItemPlacer {
public:
    /// How a free spot is told.
    enum class PlacementValidationLogic { SphereCast = 0, SpheresCollection = 1 };

    std::vector<Ref<ItemsBundle>> itemsBundles;  ///< Sorted by name when created.
    float minScale = 1.0f;
    float maxScale = 1.0f;
    float minRotation = 0.0f;
    float maxRotation = 0.0f;
    PlacementValidationLogic placementValidationLogic = PlacementValidationLogic::SpheresCollection;
    bool createNewItemIfPoolIsEmpty = true;
    ItemPlacerGroupRule group;

    void Describe(Fields& fields) override;

    int GetAmountItemsToCreate(RandomGenerator& rnd, TrackChunkBehavior& chunkBehavior) override;
    void Reset() override;
    bool AddItem(TrackChunkBehavior& chunkBehavior, RandomGenerator& rnd) override;
    /// Puts that bundle down; false when its spot or one of its check points is refused.
    bool AddItem(TrackChunkBehavior& chunkBehavior, ItemsBundle& bundle, RandomGenerator& rnd);

    /// The bundle's position, up and heading on the chunk. None in the base.
    virtual bool GetBundlePosition(RandomGenerator& rnd, ItemsBundle& bundle, const TrackChunk& chunk, Vec3& position,
                                   Vec3& normal, Quat& rotation);
    /// The bundles usable in this run; all of them in the base.
    virtual std::vector<Ref<ItemsBundle>> FilterActiveBundles(const std::vector<Ref<ItemsBundle>>& bundles) {
        return bundles;
    }

    /// By their objects' names, ignoring case.
    static int ItemsBundleComparer(const ItemsBundle& a, const ItemsBundle& b);

protected:
    void OnCreated() override;

private:
    std::optional<std::vector<Ref<ItemsBundle>>> activeItemsBundles;
    std::vector<ItemPlacerSpheresCollection::Sphere> spheresToAdd;
    RandomGenerator itemAttributesRnd;
};
ENUM_NAMES(ItemPlacerRandomBundle::PlacementValidationLogic, {SphereCast, "SphereCast"},
           {SpheresCollection, "SpheresCollection"});

/// On the floor, away from the edges.
class ItemPlacerRandomBundleOnTrack : public ItemPlacerRandomBundle {
public:
    bool GetBundlePosition(RandomGenerator& rnd, ItemsBundle& bundle, const TrackChunk& chunk, Vec3& position,
                           Vec3& normal, Quat& rotation) override;
};

/// Halfway up one of a cave's walls, facing into the track.
class ItemPlacerRandomBundleOnCaveWall : public ItemPlacerRandomBundle {
public:
    bool GetBundlePosition(RandomGenerator& rnd, ItemsBundle& bundle, const TrackChunk& chunk, Vec3& position,
                           Vec3& normal, Quat& rotation) override;
};

/// Under a cave's roof, facing down.
class ItemPlacerRandomBundleOnCaveCeiling : public ItemPlacerRandomBundle {
public:
    bool GetBundlePosition(RandomGenerator& rnd, ItemsBundle& bundle, const TrackChunk& chunk, Vec3& position,
                           Vec3& normal, Quat& rotation) override;
};

/// Trap bundles on the floor.
class ItemPlacerTrapsBundleTrack final : public ItemPlacerRandomBundleOnTrack {
public:
    bool ShouldAddItems(TrackChunkBehavior& chunkBehavior) override;
    std::vector<Ref<ItemsBundle>> FilterActiveBundles(const std::vector<Ref<ItemsBundle>>& bundles) override;
    void Reset() override;
};

/// Trap bundles on cave walls.
class ItemPlacerTrapsBundleCaveWall final : public ItemPlacerRandomBundleOnCaveWall {
public:
    bool ShouldAddItems(TrackChunkBehavior& chunkBehavior) override;
    std::vector<Ref<ItemsBundle>> FilterActiveBundles(const std::vector<Ref<ItemsBundle>>& bundles) override;
    void Reset() override;
};

/// Trap bundles under cave roofs.
class ItemPlacerTrapsBundleCaveCeiling final : public ItemPlacerRandomBundleOnCaveCeiling {
public:
    bool ShouldAddItems(TrackChunkBehavior& chunkBehavior) override;
    std::vector<Ref<ItemsBundle>> FilterActiveBundles(const std::vector<Ref<ItemsBundle>>& bundles) override;
    void Reset() override;
};

}  // namespace vallundo
