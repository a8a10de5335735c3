// Traps put straight in the rider's way, a pause switch, and what a trap did to him.

#include "avatar/avatar_flags.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/base/text.h"
#include "engine/scene/world.h"
#include "items/item.h"
#include "items/item_activable.h"
#include "items/item_factory.h"
#include "items/traps/periodic_traps.h"
#include "run/pause_manager.h"
#include "track/chunks/track_chunk.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

// Puts items from the pool on the track ahead of the rider, changes his pause, shields and
// invulnerability, and reports what became of him and of the item. Commands are parsed into
// actions that look up the rider and the track only when they run, and fail with a message if
// these are missing. The placed item is the one piece of state shared here: the place command sets
// it, and the placed fields read it. It holds the latest item only, so a second placement takes
// over those fields.
Ref<Item> placed;

// The words are read in a fixed order, so "still" can be given only after a value for the sideways
// place: "0 still" or "line still".
Action ParsePlace(Arguments& arguments) {
    const std::string itemId = arguments.Word();
    const float ahead = arguments.Number();
    // Metres right of the track's middle, or "line": in the rider's own line.
    const std::string across = arguments.IsEmpty() ? "0" : arguments.Word();
    const bool inHisLine = across == "line";
    const std::optional<float> number = inHisLine ? std::optional(0.0f) : ParseFloat(across);
    // Only a word that is neither "line" nor a number gets here; left out, the sideways place is
    // 0, the middle of the track.
    if (!number) {
        arguments.Reject(Fail("'{}' is no number, nor 'line'", across));
    }
    const bool still = !arguments.IsEmpty() && arguments.Word() == "still";
    // Everything is captured by value, since the action runs after this function has returned.
    return [=](Driver&) -> Status {
        const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
        const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
        if (player == nullptr || path == nullptr || !player->LastChunkBelowHitInfo().chunk) {
            return Fail("there is no rider on a track to put an item before");
        }
        if (!ItemFactory::IsAvailable() || ItemFactory::Instance()->GetTemplate(itemId) == nullptr) {
            return Fail("no item has the id '{}'", itemId);
        }
        const TrackChunkHitInfo& below = player->LastChunkBelowHitInfo();
        // The distance is measured along the track from the rider's own waypoint, so 25 m ahead
        // means 25 m of track, round a bend too.
        const TrackChunkHitInfo there =
            path->GetChunkAheadInfo(below.chunk.get(), below.waypoint.trackDistanceAbsolute, ahead);
        if (!there.chunk) {
            return Fail("the track does not reach {} m ahead yet", ahead);
        }
        const TrackWaypoint& waypoint = there.waypoint;
        const Vec3 up = waypoint.Normal();
        // The rider's own offset is read now, when the action runs, so "line" means where he is at
        // that moment and not where he was when the script was parsed.
        const float right = inHisLine ? below.pathTangetDistance : number.value_or(0.0f);
        const Vec3 above = waypoint.position + waypoint.Tangent() * right + up * 5.0f;
        // Searches downwards from 5 m above the track, so the item stands on the real floor where
        // that differs from the middle line's height. If nothing is found, taking the same 5 m off
        // again leaves it level with the waypoint.
        const TrackChunkHitInfo floor = path->GetChunkBelowInfo(above, -up, waypoint.Forward(), 1.0f);
        const Vec3 foot = floor.chunk ? floor.hitPoint : above - up * 5.0f;
        // Its +z along the rider's way: he arrives from its -z side, as on a segment.
        const Vec3 velocity = player->GetPhysics()->velocity;
        // Takes out the part of the velocity along the track's normal, so a jump or fall does not
        // tilt the item: with up (0, 1, 0), a velocity of (0, -3, 8) becomes (0, 0, 8).
        const Vec3 heading = velocity - up * Dot(velocity, up);
        // At 1 m/s or less the heading is too short to give a sure direction, and zero would give
        // none, so the waypoint's rotation is used.
        const Quat facing = Length(heading) > 1.0f ? LookRotation(heading, up) : waypoint.rotation;
        Item* item = ItemFactory::Instance()->CreateItem(itemId, foot, facing, Vec3(1.0f), false);
        if (item == nullptr) {
            return Fail("the pool gave no '{}'", itemId);
        }
        // Its chunk holds it, as the chunk's own items: smashed, it leaves; passed, it goes back with the chunk.
        if (TrackChunkBehavior* behavior = path->GetChunkBehavior(there.chunk.get())) {
            behavior->AddItem(*item);
        }
        // "still" acts on saws alone; for other items the cast gives null and the word changes
        // nothing. The speed is set to zero before the position is worked out afresh.
        if (auto* saw = dynamic_cast<ItemTrapSaw*>(item); saw != nullptr && still) {
            saw->sawSpeed = 0.0f;
            saw->UpdateSawPosition();
        }
        placed = item;
        return Status();
    };
}

// Only "on" pauses; any other word lifts the pause.
Action ParsePause(Arguments& arguments) {
    const bool pause = arguments.Word() == "on";
    return [pause](Driver&) -> Status {
        if (!PauseManager::IsAvailable()) {
            return Fail("this scene cannot pause");
        }
        PauseManager::Instance()->SetPause(pause);
        return Status();
    };
}

Action ParseShields(Arguments& arguments) {
    // The cast drops the fraction, so 2.9 asks for 2.
    const int count = static_cast<int>(arguments.Number());
    return [count](Driver&) -> Status {
        PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
        if (player == nullptr || player->GetInventory() == nullptr) {
            return Fail("there is no rider to give shields to");
        }
        AvatarInventory& inventory = *player->GetInventory();
        // Fills up to the count and never takes away: a rider with 2 who is to have 5 gets 3 more,
        // and one with 7 keeps them all.
        for (int added = inventory.GetShields(); added < count; ++added) {
            inventory.AddShield();
        }
        // A first game's free shield cannot be taken away: count it as spent in this life instead.
        if (count == 0 && player->GetFlags() != nullptr) {
            player->GetFlags()->usedShieldsSinceLastDead = 1;
        }
        return Status();
    };
}

Action ParseInvulnerable(Arguments& arguments) {
    const float seconds = static_cast<float>(arguments.Number());
    return [seconds](Driver&) -> Status {
        PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
        if (player == nullptr || player->GetFlags() == nullptr) {
            return Fail("there is no rider to make untouchable");
        }
        player->GetFlags()->SetDamageInvulnerabilityTime(seconds);
        return Status();
    };
}

/// Adds up the local poses of everything under the placed item: it changes whenever any part of it moves.
Json PlacedMotion() {
    // Null without an item, so a script can tell a missing item from one that keeps still.
    if (!placed) {
        return Json();
    }
    double sum = 0.0;
    // An open list instead of recursion: each transform taken off adds its children, so parts at
    // any depth are reached.
    std::vector<Transform*> open{&placed->GetTransform()};
    while (!open.empty()) {
        Transform* transform = open.back();
        open.pop_back();
        const Vec3 position = transform->LocalPosition();
        const Quat rotation = transform->LocalRotation();
        const Vec3 scale = transform->LocalScale();
        // The weights differ so that opposite changes do not cancel out: x up by 1 and y down by 1
        // shift the sum by 1 - 3 = -2, where a plain sum would not change. Only a comparison of
        // two readings has a meaning, not the number itself.
        sum += position.x + position.y * 3.0 + position.z * 7.0 + rotation.x * 11.0 + rotation.y * 13.0 +
               rotation.z * 17.0 + scale.x + scale.y * 19.0;
        for (Transform* child : transform->Children()) {
            open.push_back(child);
        }
    }
    return Json(sum);
}

const bool COMMANDS_ADDED = AddCommands({
    {"place",
     "ITEM-ID AHEAD [RIGHT|line] [still]: an item of the pool on the floor, metres ahead of the rider, facing his "
     "way, right of the track's middle or in his own line; a still saw waits in the middle of its slot",
     ParsePlace},
    {"pause", "on|off: the run's pause, as the pause button sets it", ParsePause},
    {"shields", "COUNT: the rider carries at least so many shields; 0 takes away the use of any for this life",
     ParseShields},
    {"invulnerable", "SECONDS: nothing harms the rider for so long, as after a shield, and he keeps his speed",
     ParseInvulnerable},
});

const bool FIELDS_ADDED = AddStateFields({
    {"placed_motion", PlacedMotion},
    {"placed_active", [] { return placed ? Json(placed->Object().ActiveInHierarchy()) : Json(); }},
    {"placed_set_off",
     [] {
         // Casting a null pointer gives null again, so one test covers both no item and an item
         // that cannot be activated.
         const auto* activable = dynamic_cast<const ItemActivable*>(placed.Get());
         return activable != nullptr ? Json(activable->Activated()) : Json();
     }},
    {"death_type",
     [] {
         const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
         return player != nullptr && player->GetFlags() != nullptr
                    ? Json(std::string(NameOf(player->GetFlags()->deathType)))
                    : Json();
     }},
    {"health",
     [] {
         const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
         return player != nullptr && player->GetFlags() != nullptr ? Json(player->GetFlags()->health) : Json();
     }},
    {"burnt",
     [] {
         const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
         const AvatarFlags* flags = player != nullptr ? player->GetFlags() : nullptr;
         // One answer for lava and acid alike; death_type is the field that names the kind of
         // death.
         return flags != nullptr ? Json(flags->touchedByLava || flags->touchedByAcid) : Json();
     }},
    {"shields",
     [] {
         PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
         return player != nullptr && player->GetInventory() != nullptr ? Json(player->GetInventory()->GetShields())
                                                                       : Json();
     }},
});

}  // namespace
}  // namespace vallundo
