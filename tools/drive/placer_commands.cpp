// What the run's placers have put on the track.

#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/scene/world.h"
#include "items/air/item_spawner.h"
#include "items/air/path_recorder_behavior.h"
#include "items/item.h"
#include "items/item_kinds.h"
#include "items/item_pool.h"
#include "items/placers/item_placer_random_bundle.h"
#include "items/placers/items_bundle.h"
#include "items/powerups/power_up.h"
#include "items/powerups/power_up_manager.h"
#include "items/tree_shaker.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

/// Items of that type on the chunks alive now.
Json ItemsOnTrack(ItemType itemType) {
    // Null stands for a scene without a track, while 0 means that there is a track and it holds
    // none of these items.
    const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
    if (path == nullptr) {
        return Json();
    }
    int count = 0;
    for (const TrackChunkBehavior* behavior : path->ChunksAlive()) {
        for (const Item* item : behavior->Items()) {
            // The lists may hold null entries and items that are switched off, and neither is
            // counted. Items behind the rider do count as long as their chunk is alive.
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
    // A negative value marks that nothing was found yet. It cannot be mistaken for a result, as
    // distances of 0 or less are refused below.
    float nearest = -1.0f;
    for (const TrackChunkBehavior* behavior : path->ChunksAlive()) {
        for (const Item* item : behavior->Items()) {
            if (item == nullptr || item->itemType != itemType || !item->Object().ActiveInHierarchy()) {
                continue;
            }
            // The offset is projected on the way the player faces: an item 10 m forward and 3 m to
            // the side gives 10, not the 10.4 m between them. In a bend this differs from the
            // distance along the track.
            const float ahead = Dot(item->GetTransform().Position() - player->Position(), player->Forward());
            // Distances of 12, 5 and -3 leave 5: the first is taken because nothing was found yet,
            // the second is smaller, and the third lies behind.
            if (ahead > 0.0f && (nearest < 0.0f || ahead < nearest)) {
                nearest = ahead;
            }
        }
    }
    return nearest < 0.0f ? Json() : Json(nearest);
}

/// The player takes the nearest spawner in the air, wherever it floats.
/// No gift comes on the track for the rest of the run, so that no mount changes how the rider rides.
Action ParseNoGifts(Arguments&) {
    return [](Driver&) {
        if (!PowerUpManager::IsAvailable()) {
            return Status(Fail("there are no gifts in this scene"));
        }
        // Far more than the seconds or metres of a run.
        constexpr float NEVER = 1.0e9f;
        PowerUpManager& gifts = *PowerUpManager::Instance();
        // The lower and upper limits get the same value, which leaves no shorter gap between them
        // to choose. Nothing in this file puts the former limits back.
        gifts.minTimeBetweenPowerups = gifts.maxTimeBetweenPowerups = NEVER;
        gifts.minDistanceBetweenPowerups = gifts.maxDistanceBetweenPowerups = NEVER;
        // Comes after the new limits, so that the manager starts afresh with these already in
        // place.
        gifts.Reset();
        return Status();
    };
}

// Looks through the spawners of the scene for the nearest one not yet collected and reports a hit
// by the rider to it. The action does not move the rider himself.
Action ParseTakeSpawner(Arguments&) {
    return [](Driver&) -> Status {
        PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
        if (player == nullptr) {
            return Fail("there is no rider to take a spawner");
        }
        ItemSpawner* nearest = nullptr;
        for (ItemSpawner* spawner : FindComponents<ItemSpawner>()) {
            // The test for null comes first, since the second distance needs a spawner to compare
            // with. The distance is measured in space and not ahead, so a spawner behind the rider
            // can be the one chosen.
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

// Set by "mark-objects" and subtracted by "objects_grown". Until the first mark it is 0, so the
// field then gives the full number of objects: with 900 at the mark and 912 later it reads 12.
int markedObjects = 0;

// The members of the bundle that ParseBundle put down last, read by BundleAhead. They belong to
// their chunk's list and may go away during the run, so a reader must test each Ref. A "bundle"
// command that fails leaves the earlier members here.
std::vector<Ref<Item>> bundlePlaced;

/// The placer's bundle of that name puts itself down where its placer would, on the chunk after the one so far ahead
/// of the rider.
Action ParseBundle(Arguments& arguments) {
    const std::string name = arguments.Word();
    const float ahead = arguments.Number();
    return [=](Driver&) -> Status {
        const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
        const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
        if (player == nullptr || path == nullptr || !player->LastChunkBelowHitInfo().chunk) {
            return Fail("there is no rider on a track to put a bundle before");
        }
        ItemsBundle* bundle = nullptr;
        for (ItemsBundle* candidate : FindComponents<ItemsBundle>()) {
            // The loop does not stop at a match, so among bundles of the same name the last one
            // found is used.
            bundle = candidate->Object().Name() == name ? candidate : bundle;
        }
        // A bundle is expected to hang directly below the node of its placer. An unknown name, a
        // bundle without a parent and a parent without that placer all end in the failure below.
        const Transform* parent = bundle != nullptr ? bundle->GetTransform().Parent() : nullptr;
        auto* placer = parent != nullptr ? parent->Object().GetComponent<ItemPlacerRandomBundle>() : nullptr;
        if (placer == nullptr) {
            return Fail("no placer has a bundle named '{}'", name);
        }
        const TrackChunkHitInfo& below = player->LastChunkBelowHitInfo();
        const TrackChunkHitInfo there =
            path->GetChunkAheadInfo(below.chunk.get(), below.waypoint.trackDistanceAbsolute, ahead);
        // Null both when the track has no chunk at that distance and when no chunk follows it yet,
        // so one message covers the two cases.
        TrackChunkBehavior* behavior = there.chunk ? path->GetNextChunkBehavior(there.chunk.get()) : nullptr;
        if (behavior == nullptr) {
            return Fail("the track does not reach {} m ahead yet", ahead);
        }
        // Spots are drawn at random on the chunk: a few draws find one that is free.
        constexpr int DRAWS = 20;
        RandomGenerator rnd;
        // The length of the chunk's list shows whether a draw worked: it has to grow. It also
        // marks where the new items begin.
        const std::size_t before = behavior->Items().size();
        for (int draw = 1; draw <= DRAWS && behavior->Items().size() == before; ++draw) {
            // Each draw is seeded with its own number, 1 to 20. That gives each try a different
            // start, and the same command on the same track goes through the same tries again.
            rnd.Init(draw);
            // The loop ends with the first draw that adds something, so one command does not put
            // the bundle down twice. If the list held 7 items and the third draw adds 4, it has 11
            // and there is no fourth draw.
            placer->AddItem(*behavior, *bundle, rnd);
        }
        if (behavior->Items().size() == before) {
            return Fail("'{}' found no room on the chunk {} m ahead", name, ahead);
        }
        // Relies on new items being added at the end of the list. With 7 items before and 11 now,
        // those at index 7 to 10 are kept as the bundle.
        bundlePlaced.assign(behavior->Items().begin() + static_cast<std::ptrdiff_t>(before), behavior->Items().end());
        return Status();
    };
}

/// Metres straight ahead of the rider to the nearest member of the bundle put down last; null once all are behind.
Json BundleAhead() {
    const Transform* player = CharHelper::IsAvailable() ? CharHelper::GetPlayerTransform() : nullptr;
    std::optional<float> nearest;
    for (const Ref<Item>& member : bundlePlaced) {
        // A missing player skips each member, which makes the result null without a test of its
        // own. Members that are gone or switched off are left out, so the reading moves on to the
        // next one that is still active.
        if (player == nullptr || !member || !member->Object().ActiveInHierarchy()) {
            continue;
        }
        const float metres = Dot(member->GetTransform().Position() - player->Position(), player->Forward());
        // The same projection as in NearestAhead, but with an empty optional in place of a
        // negative number for "none yet".
        if (metres > 0.0f && (!nearest || metres < *nearest)) {
            nearest = metres;
        }
    }
    return nearest ? Json(*nearest) : Json();
}

const bool COMMANDS_ADDED = AddCommands({
    {"bundle",
     "NAME AHEAD: that bundle of the run's placers, put down where its placer would, on the chunk after the one "
     "so far ahead of the rider",
     ParseBundle},
    {"mark-objects", ": remembers how many objects there are, for objects_grown",
     [](Arguments&) -> Action {
         return [](Driver&) -> Status {
             // A new mark replaces the one before; there is a single mark for the whole program.
             markedObjects = World::ObjectCount();
             return Status();
         };
     }},
    {"no-gifts", ": no gift with a mount comes on the track for the rest of the run", ParseNoGifts},
    {"take-spawner", ": the rider takes the nearest spawner in the air, which then lays its trail", ParseTakeSpawner},
});

// The functions run when a field is read, not here at the start of the program. That is why each
// of them tests for its manager or player anew.
const bool FIELDS_ADDED = AddStateFields({
    {"breakables_on_track", [] { return ItemsOnTrack(ItemType::Breakable); }},
    {"bundle_ahead", BundleAhead},
    // Metres of the rider's way that the developer's path recorder holds.
    {"path_recorded",
     [] {
         const PathRecorderBehavior* recorder =
             PathRecorderBehavior::IsAvailable() ? PathRecorderBehavior::Instance() : nullptr;
         return recorder != nullptr ? Json(recorder->RecordedLength()) : Json();
     }},
    {"breakable_ahead", [] { return NearestAhead(ItemType::Breakable); }},
    {"trap_ahead", [] { return NearestAhead(ItemType::Trap); }},
    {"traps_on_track", [] { return ItemsOnTrack(ItemType::Trap); }},
    {"nitros_on_track", [] { return ItemsOnTrack(ItemType::Nitro); }},
    {"powerup_ahead",
     [] {
         // The track is only a condition for an answer: the gifts are then looked for in the whole
         // scene, not chunk by chunk as in NearestAhead.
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
             // Without a player the distance stays 0, which the test below refuses, so the field
             // reads null.
             const float ahead = player != nullptr
                                     ? Dot(powerUp->GetTransform().Position() - player->Position(), player->Forward())
                                     : 0.0f;
             // The distance kept so far has a meaning only once a gift is chosen, hence the test
             // of the pointer before the comparison.
             if (ahead > 0.0f && (nearest == nullptr || ahead < nearestAhead)) {
                 nearest = powerUp;
                 nearestAhead = ahead;
             }
         }
         return nearest != nullptr ? Json(nearest->ShownPath()) : Json();
     }},
    {"shaking_tree",
     [] {
         // Without a shaker, or with one that holds no item, the field is an empty text and not
         // null.
         const ItemShakeable* tree = TreeShaker::IsAvailable() ? TreeShaker::Instance()->CurrentItem() : nullptr;
         return tree != nullptr ? Json(tree->itemId) : Json("");
     }},
    {"air_spawners",
     [] {
         int count = 0;
         for (const ItemSpawner* spawner : FindComponents<ItemSpawner>()) {
             // Spawners already taken still turn up in the search and add 0. Without a spawner the
             // result is 0, not null.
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
                 // The cast also turns a null entry into null, so the list needs no separate test.
                 const auto* pickup = dynamic_cast<const ItemPickup*>(item);
                 // The spawner itself is left out, so that the number is that of the pickups in
                 // the air around it. Those already collected or switched off drop out, and the
                 // count sinks as the rider gathers the trail.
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
         // The map keeps the names in order, so the text does not depend on the order of the
         // pool's children. Two nodes named B and one named A give "A:1 B:2".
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
         // Counts the direct children of the pool's node, the same ones that "pooled_by_name"
         // sorts by name, so its numbers add up to this one.
         return ItemPool::IsAvailable() ? Json(static_cast<int>(ItemPool::Instance()->GetTransform().Children().size()))
                                        : Json();
     }},
});

}  // namespace
}  // namespace vallundo
