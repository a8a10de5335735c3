/*
 * Places items high over the track ahead of the player, at intervals measured by his progress
 * along the path. UpdateSpawner runs the cycle: the derived class's ShouldActivate switches it on
 * and off, and a due spawn goes through the parameterless SpawnItem, which asks
 * GetValidRandomItemPosition for a free spot and passes it to the virtual SpawnItem. The derived
 * classes differ in their condition, in the item they create and in the free room they ask for.
 * Init must supply a player before a position can be found.
 */
#include "items/air/air_things_spawner.h"

#include "avatar/avatar.h"
#include "avatar/avatar_physics.h"
#include "challenges/mob_mission_manager.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "items/item_factory.h"
#include "items/item_ids.h"
#include "run/game_mode_manager.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {

REGISTER_COMPONENT(AirThingsSpawnerCoins);
REGISTER_COMPONENT(AirThingsSpawnerPoints);
REGISTER_COMPONENT(AirThingsSpawnerFuel);

namespace {

constexpr float LEAST_HEIGHT_OVER_A_GAP = 80.0f;
constexpr float SPOT_MARGIN = 4.0f;

bool NormalRunOn(const Avatar* player, VehicleType vehicle) {
    return GameModeManager::GetMode() == GameMode::Normal && player != nullptr &&
           player->ActiveVehicleType() == vehicle;
}

}  // namespace

void AirThingsSpawner::Describe(Fields& fields) {
    fields.Add("minDistanceBetweenSpawns", minDistanceBetweenSpawns);
    fields.Add("maxDistanceBetweenSpawns", maxDistanceBetweenSpawns);
    fields.Add("spawnAheadPlayerDistance", spawnAheadPlayerDistance);
    fields.Add("spawnFloorDistance", spawnFloorDistance);
}

void AirThingsSpawner::Init(Avatar* newPlayer) {
    player = newPlayer;
    OnInit();
}

void AirThingsSpawner::UpdateSpawner() {
    const bool was = spawnerActive;
    const bool should = ShouldActivate();
    if (was && should) {
        const float distance = player && player->GetPhysics() != nullptr
                                   ? player->GetPhysics()->lastChunkBelowHitInfo.pathDistanceAbsolute
                                   : 0.0f;
        if (distance > nextSpawnDistance) {
            SpawnItem();
            // The mark moves on even when SpawnItem found no free spot, so a blocked place is
            // skipped, not retried each frame. At distance 1000 with the default range, the next
            // try comes once he is past a mark between 1100 and 1200.
            nextSpawnDistance = distance + Random().Range(minDistanceBetweenSpawns, maxDistanceBetweenSpawns);
        }
    } else if (was) {
        spawnerActive = false;
    } else if (should) {
        spawnerActive = true;
        // Any progress above 0 is past this mark, so the first spawn is due at the next update
        // that still finds the condition true.
        nextSpawnDistance = 0.0f;
    }
}

bool AirThingsSpawner::SpawnItem() {
    Vec3 position;
    TrackChunkBehavior* chunkBehavior = nullptr;
    if (GetValidRandomItemPosition(position, chunkBehavior)) {
        SpawnItem(position, *chunkBehavior);
    }
    return true;
}

bool AirThingsSpawner::GetValidRandomItemPosition(Vec3& position, TrackChunkBehavior*& chunkBehavior) const {
    const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
    if (!player || player->GetPhysics() == nullptr || path == nullptr) {
        return false;
    }
    const TrackChunkHitInfo& below = player->GetPhysics()->lastChunkBelowHitInfo;
    if (!below.chunk) {
        return false;
    }
    const TrackChunkHitInfo ahead =
        path->GetChunkAheadInfo(below.chunk.get(), below.waypoint.trackDistanceAbsolute, spawnAheadPlayerDistance);
    if (!ahead.chunk) {
        return false;
    }
    chunkBehavior = path->GetChunkBehavior(ahead.chunk.get());
    // A true result must come with a behaviour, because SpawnItem dereferences the pointer without
    // a test of its own.
    if (chunkBehavior == nullptr) {
        return false;
    }
    // Without a floor the height is twice the setting but at least 80: a setting of 40 gives 80,
    // 30 also gives 80, and 50 gives 100.
    const float height =
        ahead.chunk->HasFloor() ? spawnFloorDistance : std::max(2.0f * spawnFloorDistance, LEAST_HEIGHT_OVER_A_GAP);
    position = ahead.waypoint.position + UP * height;
    // With the default trail settings the radius is 4 + 4 + 4 = 12 and the length 5 * 20 + 20 =
    // 120, somewhat more than the 100 metres of the trail. The fuel spawner keeps the base values
    // and tests a single sphere of radius 4.
    const float radius = GetRandomPositionRadius() + SPOT_MARGIN;
    const float length = GetRandomPositionLength();
    if (length == 0.0f) {
        return !Physics::CheckSphere(position, radius);
    }
    Vec3 direction = ahead.hitForward;
    direction.y = 0.0f;
    // A heading that is almost vertical has next to no length once flattened, and normalising it
    // would divide by nearly zero.
    direction = Length(direction) > 1e-5f ? Normalized(direction) : ZERO;
    return !Physics::SphereCast({position, direction}, radius, length);
}

void AirThingsSpawnerSpawner::Describe(Fields& fields) {
    AirThingsSpawner::Describe(fields);
    fields.Add("spawnerItemsToSpawn", spawnerItemsToSpawn);
    fields.Add("itemsProbabilities", itemsProbabilities);
    fields.Add("spawnerDistanceBetweenItems", spawnerDistanceBetweenItems);
    fields.Add("spawnerOscilationLength", spawnerOscilationLength);
    fields.Add("spawnerOscilationFrequency", spawnerOscilationFrequency);
    fields.Add("spawnerTimeBetweenSpawns", spawnerTimeBetweenSpawns);
}

void AirThingsSpawnerSpawner::SpawnItem(Vec3 position, TrackChunkBehavior& chunkBehavior) {
    Item* item = ItemFactory::Instance()->CreateItem(GetSpawnerItemId(), position, Quat(), ONE, false);
    if (item == nullptr) {
        return;
    }
    chunkBehavior.AddItem(*item);
    if (auto* spawner = dynamic_cast<ItemSpawner*>(item)) {
        spawner->PlaySpawnAnimation();
        // These replace the item's own settings and must be in place before the player takes it,
        // since the pickup works out its trail from them.
        spawner->itemsToSpawn = spawnerItemsToSpawn;
        spawner->distanceBetweenItems = spawnerDistanceBetweenItems;
        spawner->oscilationLength = spawnerOscilationLength;
        spawner->oscilationFrequency = spawnerOscilationFrequency;
        spawner->timeBetweenSpawns = spawnerTimeBetweenSpawns;
        spawner->itemsProbabilities = itemsProbabilities;
    }
}

bool AirThingsSpawnerCoins::ShouldActivate() {
    return NormalRunOn(player.Get(), VehicleType::Jetpack);
}

std::string AirThingsSpawnerCoins::GetSpawnerItemId() {
    return std::string(ItemIds::ITEM_ID_SKULLY_SPAWNER);
}

bool AirThingsSpawnerPoints::ShouldActivate() {
    return NormalRunOn(player.Get(), VehicleType::Bird);
}

std::string AirThingsSpawnerPoints::GetSpawnerItemId() {
    return std::string(ItemIds::ITEM_ID_POINTS_SPAWNER);
}

bool AirThingsSpawnerFuel::ShouldActivate() {
    // Judged by the run's requirements alone: neither the game mode nor the vehicle he has now is
    // asked, and no requirements means no fuel.
    const PimoMobRequirements* requirements = MobMissionManager::RunRequirements();
    return requirements != nullptr && requirements->Vehicle == PimoMobVehicleType::JETPACK;
}

void AirThingsSpawnerFuel::SpawnItem(Vec3 position, TrackChunkBehavior& chunkBehavior) {
    Item* item = ItemFactory::Instance()->CreateItem(ItemIds::ITEM_ID_FUEL, position, Quat(), ONE, false);
    if (item != nullptr) {
        chunkBehavior.AddItem(*item);
    }
}

}  // namespace vallundo
