// What the run's placers have put on the track.

#include "character/char_helper.h"
#include "drive/commands.h"
#include "items/item.h"
#include "items/item_pool.h"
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

const bool FIELDS_ADDED = AddStateFields({
    {"breakables_on_track", [] { return ItemsOnTrack(ItemType::Breakable); }},
    {"breakable_ahead", [] { return NearestAhead(ItemType::Breakable); }},
    {"nitros_on_track", [] { return ItemsOnTrack(ItemType::Nitro); }},
    {"pooled_items",
     [] {
         return ItemPool::IsAvailable() ? Json(static_cast<int>(ItemPool::Instance()->GetTransform().Children().size()))
                                        : Json();
     }},
});

}  // namespace
}  // namespace vallundo
