// What the run's placers have put on the track.

#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/scene/world.h"
#include "items/air/item_spawner.h"
#include "items/item.h"
#include "items/item_kinds.h"
#include "items/item_pool.h"
#include "items/powerups/power_up.h"
#include "items/tree_shaker.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

/// Items of that type on the chunks alive now.
Json ItemsOnTrack(ItemType itemType) {
    const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
    if (path == nullptr) {
        return Json();
    }
    int count = 0;
    for (const TrackChunkBehavior* behavior : path->ChunksAlive()) {
        for (const Item* item : behavior->Items()) {
            count += item != nullptr && item->itemType == itemType && item->Object().ActiveInHierarchy() ? 1 : 0;
        }
    }
    return Json(count);
}

/// Metres straight ahead of the player to the nearest item of that type in front of him.
Json NearestAhead(ItemType itemType) {
    const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
    const Transform* player = CharHelper::IsAvailable() ? CharHelper::GetPlayerTransform() : nullptr;
    if (path == nullptr || player == nullptr) {
        return Json();
    }
    float nearest = -1.0f;
    for (const TrackChunkBehavior* behavior : path->ChunksAlive()) {
        for (const Item* item : behavior->Items()) {
            if (item == nullptr || item->itemType != itemType || !item->Object().ActiveInHierarchy()) {
                continue;
            }
            const float ahead = Dot(item->GetTransform().Position() - player->Position(), player->Forward());
            if (ahead > 0.0f && (nearest < 0.0f || ahead < nearest)) {
                nearest = ahead;
            }
        }
    }
    return nearest < 0.0f ? Json() : Json(nearest);
}

/// The player takes the nearest spawner in the air, wherever it floats.
Action ParseTakeSpawner(Arguments&) {
    return [](Driver&) -> Status {
        PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
        if (player == nullptr) {
            return Fail("there is no rider to take a spawner");
        }
        ItemSpawner* nearest = nullptr;
        for (ItemSpawner* spawner : FindComponents<ItemSpawner>()) {
            if (!spawner->Collected() &&
                (nearest == nullptr ||
                 Distance(spawner->GetTransform().Position(), player->GetTransform().Position()) <
                     Distance(nearest->GetTransform().Position(), player->GetTransform().Position()))) {
                nearest = spawner;
            }
        }
        if (nearest == nullptr) {
            return Fail("no spawner floats anywhere");
        }
        nearest->HitByAvatar(*player, nullptr);
        return Status();
    };
}

int markedObjects = 0;

const bool COMMANDS_ADDED = AddCommands({
    {"mark-objects", ": remembers how many objects there are, for objects_grown",
     [](Arguments&) -> Action {
         return [](Driver&) -> Status {
             markedObjects = World::ObjectCount();
             return Status();
         };
     }},
    {"take-spawner", ": the rider takes the nearest spawner in the air, which then lays its trail", ParseTakeSpawner},
});

const bool FIELDS_ADDED = AddStateFields({
    {"breakables_on_track", [] { return ItemsOnTrack(ItemType::Breakable); }},
    {"breakable_ahead", [] { return NearestAhead(ItemType::Breakable); }},
    {"nitros_on_track", [] { return ItemsOnTrack(ItemType::Nitro); }},
    {"powerup_ahead",
     [] {
         const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
         const Transform* player = CharHelper::IsAvailable() ? CharHelper::GetPlayerTransform() : nullptr;
         if (path == nullptr || player == nullptr) {
             return Json();
         }
         float nearest = -1.0f;
         for (const PowerUp* powerUp : FindComponents<PowerUp>()) {
             const float ahead = Dot(powerUp->GetTransform().Position() - player->Position(), player->Forward());
             if (ahead > 0.0f && (nearest < 0.0f || ahead < nearest)) {
                 nearest = ahead;
             }
         }
         return nearest < 0.0f ? Json() : Json(nearest);
     }},
    {"powerup_shows",
     [] {
         const Transform* player = CharHelper::IsAvailable() ? CharHelper::GetPlayerTransform() : nullptr;
         const PowerUpVehicle* nearest = nullptr;
         float nearestAhead = 0.0f;
         for (const PowerUpVehicle* powerUp : FindComponents<PowerUpVehicle>()) {
             const float ahead = player != nullptr
                                     ? Dot(powerUp->GetTransform().Position() - player->Position(), player->Forward())
                                     : 0.0f;
             if (ahead > 0.0f && (nearest == nullptr || ahead < nearestAhead)) {
                 nearest = powerUp;
                 nearestAhead = ahead;
             }
         }
         return nearest != nullptr ? Json(nearest->ShownPath()) : Json();
     }},
    {"shaking_tree",
     [] {
         const ItemShakeable* tree = TreeShaker::IsAvailable() ? TreeShaker::Instance()->CurrentItem() : nullptr;
         return tree != nullptr ? Json(tree->itemId) : Json("");
     }},
    {"air_spawners",
     [] {
         int count = 0;
         for (const ItemSpawner* spawner : FindComponents<ItemSpawner>()) {
             count += spawner->Collected() ? 0 : 1;
         }
         return Json(count);
     }},
    {"air_trail",
     [] {
         const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
         if (path == nullptr) {
             return Json();
         }
         int count = 0;
         for (const TrackChunkBehavior* behavior : path->ChunksAlive()) {
             for (const Item* item : behavior->Items()) {
                 const auto* pickup = dynamic_cast<const ItemPickup*>(item);
                 count += pickup != nullptr && dynamic_cast<const ItemSpawner*>(item) == nullptr &&
                                  pickup->GetSpawnLocation() == PickupLocationType::Air && !pickup->Collected() &&
                                  pickup->Object().ActiveInHierarchy()
                              ? 1
                              : 0;
             }
         }
         return Json(count);
     }},
    {"objects_grown", [] { return Json(World::ObjectCount() - markedObjects); }},
    {"pooled_by_name",
     [] {
         if (!ItemPool::IsAvailable()) {
             return Json();
         }
         std::map<std::string, int> counts;
         for (const Transform* child : ItemPool::Instance()->GetTransform().Children()) {
             ++counts[std::string(child->Object().Name())];
         }
         std::string text;
         for (const auto& [name, count] : counts) {
             text += fmt::format("{}{}:{}", text.empty() ? "" : " ", name, count);
         }
         return Json(text);
     }},
    {"pooled_items",
     [] {
         return ItemPool::IsAvailable() ? Json(static_cast<int>(ItemPool::Instance()->GetTransform().Children().size()))
                                        : Json();
     }},
});

}  // namespace
}  // namespace vallundo
