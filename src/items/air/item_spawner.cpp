/*
 * Turns a taken pickup into a trail of new ones. OnPickedUp records where the player is on the
 * track and sets the counters, Tick runs the countdown, and AddItems steps along the path from the
 * last spot, draws an item id and places the item with a sideways swing. The trail ends when the
 * count runs out, when its chunk or the track ahead is gone, or when the current path is no longer
 * the one noted in OnInit; the spawner's object is then switched off.
 */
#include "items/air/item_spawner.h"

#include <cmath>
#include <numbers>

#include "avatar/avatar.h"
#include "avatar/avatar_physics.h"
#include "character/char_helper.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/scene/fields.h"
#include "items/item_factory.h"
#include "items/pickups/pickups.h"
#include "run/pause_manager.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {

REGISTER_COMPONENT(ItemSpawnerPoints);
REGISTER_COMPONENT(ItemSpawnerSkully);

namespace {

const TrackPath* CurrentPath() {
    return TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
}

}  // namespace

void ItemSpawnerProbability::Describe(Fields& fields) {
    fields.Add("itemId", itemId);
    fields.Add("probability", probability);
}

void ItemSpawner::Describe(Fields& fields) {
    ItemPickup::Describe(fields);
    fields.Add("itemsToSpawn", itemsToSpawn);
    fields.Add("distanceBetweenItems", distanceBetweenItems);
    fields.Add("oscilationLength", oscilationLength);
    fields.Add("oscilationFrequency", oscilationFrequency);
    fields.Add("timeBetweenSpawns", timeBetweenSpawns);
    fields.Add("itemsProbabilities", itemsProbabilities);
}

std::string ItemSpawner::GetNextItemId(const std::vector<ItemSpawnerProbability>& probabilities, float draw) {
    for (std::size_t index = 0; index < probabilities.size(); ++index) {
        // Walks the shares in order, taking each from the draw. With shares 0.5, 0.3 and 0.2, a
        // draw of 0.6 fails the first, becomes 0.1 and picks the second. The last entry catches
        // what remains, so shares that add up to less than 1 still give an id.
        if (index + 1 == probabilities.size() || draw < probabilities[index].probability) {
            return probabilities[index].itemId;
        }
        draw -= probabilities[index].probability;
    }
    return {};
}

void ItemSpawner::OnCreated() {
    ItemPickup::OnCreated();
    // Taking it hides only the model: the spawner itself goes on laying its trail.
    disableAfterCollected = false;
}

void ItemSpawner::OnInit() {
    ItemPickup::OnInit();
    spawnerPath = CurrentPath();
    SetSpawnedOnAir();
}

void ItemSpawner::OnReset() {
    ItemPickup::OnReset();
    spawning = false;
    spawnerPath = nullptr;
    spawningHitInfo = {};
}

void ItemSpawner::OnPickedUp(Avatar& avatar) {
    if (!avatar.IsPlayer() || avatar.GetPhysics() == nullptr) {
        return;
    }
    spawningHitInfo = avatar.GetPhysics()->lastChunkBelowHitInfo;
    // A positive count is also what keeps the division below valid.
    if (!spawningHitInfo.chunk || itemsToSpawn <= 0) {
        return;
    }
    spawningOscilationAngle = 0.0f;
    spawning = true;
    firstSpawn = true;
    spawningItemsCouns = itemsToSpawn;
    // A frequency of 1 is one full turn over the trail: 10 items then step by about 0.63 radians.
    spawningOscilationDeltaAngle =
        oscilationFrequency * 2.0f * std::numbers::pi_v<float> / static_cast<float>(itemsToSpawn);
    spawningTime = timeBetweenSpawns;
}

void ItemSpawner::Tick() {
    ItemPickup::Tick();
    if (PauseManager::Pause() || !spawning) {
        return;
    }
    spawningTime -= Time::DeltaTime();
    // AddItems dereferences spawnerPath, so it may run only after the path has proved to be the
    // current one.
    if (spawnerPath != nullptr && CurrentPath() == spawnerPath) {
        AddItems();
        if (spawning) {
            return;
        }
    }
    spawning = false;
    Object().SetActive(false);
}

void ItemSpawner::AddItems() {
    const TrackPath& path = *spawnerPath;
    // A long frame lays several items. With 0.15 between spawns and a first frame of 0.5 the
    // countdown stands at -0.35, so three are laid and 0.1 is left; adding the interval instead of
    // resetting the countdown keeps the pace.
    while (spawning && spawningTime <= 0.0f) {
        if (firstSpawn) {
            firstSpawn = false;
            const Vec3 player = CharHelper::GetAvatarPosition();
            spawningPositionY = player.y;
            // Fixed for the whole trail; its x and z are added to each later waypoint in world
            // axes, while the height comes from spawningPositionY.
            spawningPositionOffset = player - spawningHitInfo.waypoint.position;
        }
        spawningTime += timeBetweenSpawns;
        // A chunk that has left the path is no longer live: the trail ends there.
        const TrackChunk* from = spawningHitInfo.chunk.get();
        TrackChunkBehavior* fromBehavior = from != nullptr ? path.GetChunkBehavior(from) : nullptr;
        if (fromBehavior == nullptr) {
            spawning = false;
            return;
        }
        spawningHitInfo =
            path.GetChunkAheadInfo(from, spawningHitInfo.waypoint.trackDistanceAbsolute, distanceBetweenItems);
        if (!spawningHitInfo.chunk) {
            spawning = false;
            return;
        }
        const TrackWaypoint& waypoint = spawningHitInfo.waypoint;
        Vec3 side = waypoint.Tangent();
        side.y = 0.0f;
        side = Length(side) > 1e-5f ? Normalized(side) : ZERO;
        const std::string id = GetNextItemId(itemsProbabilities, Random().Value());
        // An empty id leaves a gap in the trail: the angle and the count still move on.
        if (!id.empty()) {
            // The swing starts from 0. With 10 items, one turn and a length of 2, the third item
            // has grown to 0.2 and swings by 0.38, the eighth to 0.7 and swings by -1.33.
            const float grown =
                static_cast<float>(itemsToSpawn - spawningItemsCouns) / static_cast<float>(itemsToSpawn);
            const float swing = oscilationLength * grown * std::sin(spawningOscilationAngle);
            const Vec3 position{waypoint.position.x + spawningPositionOffset.x + side.x * swing, spawningPositionY,
                                waypoint.position.z + spawningPositionOffset.z + side.z * swing};
            Item* item = ItemFactory::Instance()->CreateItem(id, position, Quat(), ONE, false);
            if (item != nullptr) {
                if (TrackChunkBehavior* behavior = path.GetChunkBehavior(spawningHitInfo.chunk.get())) {
                    behavior->AddItem(*item);
                }
                if (auto* pickup = dynamic_cast<ItemPickup*>(item)) {
                    pickup->SetSpawnedOnAir();
                    pickup->PlaySpawnAnimation();
                }
            }
        }
        spawningOscilationAngle += spawningOscilationDeltaAngle;
        if (--spawningItemsCouns <= 0) {
            spawning = false;
        }
    }
}

void ItemSpawnerPoints::Describe(Fields& fields) {
    ItemSpawner::Describe(fields);
    fields.Add("points", points);
}

void ItemSpawnerPoints::OnPickedUp(Avatar& avatar) {
    ItemSpawner::OnPickedUp(avatar);
    // Paid even if the base call returned without starting a trail.
    if (avatar.IsPlayer()) {
        ItemPoints::OnPointsPickedUpByPlayer(points);
    }
}

void ItemSpawnerSkully::OnPickedUp(Avatar& avatar) {
    ItemSpawner::OnPickedUp(avatar);
    if (avatar.IsPlayer()) {
        ItemSkully::OnSkullyPickedUpByPlayer(avatar, PickupLocationType::Air);
    }
}

}  // namespace vallundo
