#pragma once

#include <string>

#include "engine/scene/scene_object.h"
#include "items/air/item_spawner.h"

namespace vallundo {

class Avatar;
class TrackChunkBehavior;

/// Drops things into the air ahead of the player while its own condition holds: one every so many metres of his
/// progress, well ahead of him and high above the track.
class AirThingsSpawner : public Component {
public:
    float minDistanceBetweenSpawns = 100.0f;  ///< Metres of his progress.
    float maxDistanceBetweenSpawns = 200.0f;
    float spawnAheadPlayerDistance = 300.0f;  ///< Metres along the track.
    float spawnFloorDistance = 40.0f;         ///< Metres above the track.

    void Describe(Fields& fields) override;

    void Init(Avatar* newPlayer);
    void Reset() { spawnerActive = false; }
    /// One frame: switches itself on or off, and spawns when he has come far enough.
    void UpdateSpawner();
    /// At a free spot ahead, if there is one; true all the same.
    bool SpawnItem();
    bool GetValidRandomItemPosition(Vec3& position, TrackChunkBehavior*& chunkBehavior) const;

    bool SpawnerActive() const { return spawnerActive; }
    float NextSpawnDistance() const { return nextSpawnDistance; }

protected:
    virtual void OnInit() {}
    virtual bool ShouldActivate() { return false; }
    virtual void SpawnItem(Vec3, TrackChunkBehavior&) {}
    /// Of the free space that a spawn needs; a length of 0 asks only for a sphere.
    virtual float GetRandomPositionRadius() const { return 0.0f; }
    virtual float GetRandomPositionLength() const { return 0.0f; }

    Ref<Avatar> player;

private:
    bool spawnerActive = false;
    float nextSpawnDistance = 0.0f;
};

/// Drops an item spawner and sets the trail that it will lay.
class AirThingsSpawnerSpawner : public AirThingsSpawner {
public:
    int spawnerItemsToSpawn = 20;
    std::vector<ItemSpawnerProbability> itemsProbabilities;
    float spawnerDistanceBetweenItems = 5.0f;
    float spawnerOscilationLength = 4.0f;
    float spawnerOscilationFrequency = 1.0f;
    float spawnerTimeBetweenSpawns = 0.025f;

    void Describe(Fields& fields) override;

protected:
    void SpawnItem(Vec3 position, TrackChunkBehavior& chunkBehavior) override;
    float GetRandomPositionRadius() const override { return spawnerOscilationLength + 4.0f; }
    float GetRandomPositionLength() const override {
        return spawnerDistanceBetweenItems * static_cast<float>(spawnerItemsToSpawn) + 20.0f;
    }
    virtual std::string GetSpawnerItemId() { return {}; }
};

/// Skully trails while he flies a jetpack in the endless run.
class AirThingsSpawnerCoins final : public AirThingsSpawnerSpawner {
protected:
    bool ShouldActivate() override;
    std::string GetSpawnerItemId() override;
};

/// Trails of food for points while he rides the bird in the endless run.
class AirThingsSpawnerPoints final : public AirThingsSpawnerSpawner {
protected:
    bool ShouldActivate() override;
    std::string GetSpawnerItemId() override;
};

/// Fuel in a challenge that is ridden on the jetpack.
class AirThingsSpawnerFuel final : public AirThingsSpawner {
protected:
    bool ShouldActivate() override;
    void SpawnItem(Vec3 position, TrackChunkBehavior& chunkBehavior) override;
};

}  // namespace vallundo
