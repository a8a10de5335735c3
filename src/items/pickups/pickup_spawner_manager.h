#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/math/curve.h"

namespace vallundo {

class AvatarFlags;
class AvatarInventory;
class ItemReference;
class Material;
class PlayerAvatar;
class TrackChunk;

/// Chooses what fills each special slot of the track: a buck, a mystery box, a shield, a life, a treasure, a warp, a
/// fruit, or nothing. Each kind keeps its own spacing along the track, some are capped per run, and the mode's item
/// switches rule them all.
class PickupSpawnerManager final : public ComponentSingleton<PickupSpawnerManager> {
public:
    int MaxBucksSpawnedPerMatch = 1;
    int MaxPlayerBucks = 10;
    float MinDistanceBetweenBucks = 3000.0f;
    float MaxDistanceBetweenBucks = 12000.0f;
    float BuckProbabilityMatch = 0.25f;
    int MaxMysteryBoxesCollectedPerMatch = 1;
    float MinDistanceBetweenMysteryBoxes = 3000.0f;
    float MaxDistanceBetweenMysteryBoxes = 6000.0f;
    float MysteryBoxProbabilityMatch = 0.5f;
    int MaxLifesCollectedPerMatch = 1;
    float MinDistanceBetweenLifes = 4000.0f;
    float MaxDistanceBetweenLifes = 8000.0f;
    int MaxShieldsCollectedPerMatch = 1;
    float MinDistanceBetweenShields = 4000.0f;
    float MaxDistanceBetweenShields = 8000.0f;
    float MinDistanceBetweenTreasures = 500.0f;
    float MaxDistanceBetweenTreasures = 2000.0f;
    float MinDistanceBetweenPoints = 250.0f;
    float MaxDistanceBetweenPoints = 500.0f;
    float MinDistanceBetweenWarps = 2000.0f;
    float MaxDistanceBetweenWarps = 6000.0f;

    void Describe(Fields& fields) override;

    /// At each start of the main generator, from the absolute distance of the path's last chunk.
    void Reset(float startingDistance);
    /// Empty leaves the slot out.
    std::string GetNextItemId(const ItemReference& itemReference, const TrackChunk& chunk);
    /// Passes when the kind is due at the slot, and then sets its next distance.
    static bool ShouldCreateTest(const ItemReference& itemReference, const TrackChunk& chunk,
                                 float& nextGeneratedDistance, float minDistance, float maxDistance);
    /// The slot's metres from the start of the path, whole.
    static float SlotDistance(const ItemReference& itemReference, const TrackChunk& chunk);

    bool CreateBuck() const { return createBuck; }
    bool CreateMysteryBox() const { return createMysteryBox; }
    int BucksSpawned() const { return bucksSpawned; }
    float NextBuckDistance() const { return nextBuckDistance; }
    float NextMysteryBoxDistance() const { return nextMysteryBoxDistance; }
    float NextShieldDistance() const { return nextShieldDistance; }
    float NextLifeDistance() const { return nextLifeDistance; }
    float NextTreasureDistance() const { return nextTreasureDistance; }
    float NextWarpDistance() const { return nextWarpDistance; }
    float NextPointsDistance() const { return nextPointsDistance; }

private:
    bool createMysteryBox = false;
    bool createBuck = false;
    int bucksSpawned = 0;
    float nextBuckDistance = 0.0f;
    float nextMysteryBoxDistance = 0.0f;
    float nextLifeDistance = 0.0f;
    float nextShieldDistance = 0.0f;
    float nextTreasureDistance = 0.0f;
    float nextPointsDistance = 0.0f;
    float nextWarpDistance = 0.0f;
    Ref<PlayerAvatar> player;
};

/// Now and then a shine runs over the pickups' shared materials.
class PickupManager final : public Component {
public:
    float randomness = 0.001f;  ///< Chance a frame that a shine starts.
    std::vector<std::shared_ptr<Material>> pickupMaterials;
    Curve intensityCurve;
    float shineLength = 0.1f;

    void Describe(Fields& fields) override;
    void Step(float deltaTime);
    /// Starts a shine now, as a lucky frame does; it runs from the next `Step`.
    void StartShine();
    bool Shining() const { return shine; }

private:
    void Tick() override;

    bool shine = false;
    float timeCounter = 0.0f;
};

}  // namespace vallundo
