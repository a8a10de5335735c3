#pragma once

#include <string>

#include "items/pickups/item_pickup.h"
#include "track/chunks/track_chunk_hit_info.h"

namespace vallundo {

class TrackPath;

/// One entry of a list from which an item is drawn.
struct ItemSpawnerProbability {
    std::string itemId;
    float probability = 0.0f;  ///< A share of 1.

    void Describe(Fields& fields);
};

/// A pickup in the air that, once the player takes it, lays a trail of new pickups ahead of him along the track,
/// weaving from side to side ever wider, at the height he had when the first was laid.
class ItemSpawner : public ItemPickup {
public:
    int itemsToSpawn = 10;
    float distanceBetweenItems = 10.0f;  ///< Metres along the track.
    float oscilationLength = 2.0f;       ///< The widest swing, towards the trail's end.
    float oscilationFrequency = 1.0f;    ///< Full swings over the trail.
    float timeBetweenSpawns = 0.15f;
    std::vector<ItemSpawnerProbability> itemsProbabilities;

    void Describe(Fields& fields) override;

    /// The last id whatever the draw; empty for an empty list.
    static std::string GetNextItemId(const std::vector<ItemSpawnerProbability>& probabilities, float draw);
    bool Spawning() const { return spawning; }
    int ItemsStillToSpawn() const { return spawningItemsCouns; }

protected:
    void OnCreated() override;
    void OnInit() override;
    void OnReset() override;
    void OnPickedUp(Avatar& avatar) override;
    void Tick() override;

private:
    /// Lays what is due by the countdown.
    void AddItems();

    bool spawning = false;
    float spawningTime = 0.0f;
    int spawningItemsCouns = 0;
    float spawningOscilationAngle = 0.0f;  ///< Radians.
    float spawningOscilationDeltaAngle = 0.0f;
    float spawningPositionY = 0.0f;
    Vec3 spawningPositionOffset;
    TrackChunkHitInfo spawningHitInfo;  ///< Holds its chunk; a chunk no longer on the path is not live.
    /// Only compared with the current path, never followed: a path left behind may be gone.
    const TrackPath* spawnerPath = nullptr;
    bool firstSpawn = false;
};

/// Pays points, then lays its trail.
class ItemSpawnerPoints final : public ItemSpawner {
public:
    int points = 100;

    void Describe(Fields& fields) override;

protected:
    void OnPickedUp(Avatar& avatar) override;
};

/// Pays one skully, then lays its trail.
class ItemSpawnerSkully final : public ItemSpawner {
protected:
    void OnPickedUp(Avatar& avatar) override;
};

}  // namespace vallundo
