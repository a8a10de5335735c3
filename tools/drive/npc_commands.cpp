// The rival skiers: one of a kind sent down ahead of the rider, the manager held back, and what the rivals do.

#include <string>

#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/npcs/eskimo_double_with_spear.h"
#include "avatar/npcs/npc_avatar.h"
#include "avatar/npcs/npc_avatar_bombs.h"
#include "avatar/npcs/npc_avatar_carrier.h"
#include "avatar/npcs/npc_avatar_input.h"
#include "avatar/npcs/npc_manager.h"
#include "avatar/npcs/npc_shadow.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "character/trails/snow_trail_target.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/base/enum_names.h"
#include "engine/scene/world.h"
#include "items/item_kinds.h"
#include "items/pickups/item_pickup.h"
#include "items/weapons/spear.h"
#include "track/chunks/track_chunk.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

constexpr float DROP_HEIGHT = 1.5f;  ///< Metres above the floor at which a rival is let go: his centre and a bit.

// Null in a scene without a CharHelper, so that the fields below can read null and the commands
// can fail with a message. Callers must test the result before use.
const PlayerAvatar* Player() {
    return CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
}

NpcManager* Manager() {
    return NpcManager::IsAvailable() ? NpcManager::Instance() : nullptr;
}

// The words are taken while the command is parsed, and the action keeps copies of them. The kind's
// name, the rider, the track and the manager are looked up when the action runs, as the scene may
// have changed in between.
Action ParseNpc(Arguments& arguments) {
    const std::string kind = arguments.Word();
    const float ahead = arguments.Number();
    const float right = arguments.NumberOr(0.0f);
    return [=](Driver&) -> Status {
        // An unknown name gives an empty optional, but "None" parses as a proper value and has to
        // be turned away by itself.
        const std::optional<NpcType> type = ParseEnum<NpcType>(kind);
        if (!type || *type == NpcType::None) {
            return Fail("no rival is called '{}'", kind);
        }
        // The tests below go from left to right: the rider must be known before his chunk is asked
        // for. He may also exist without a chunk below him, and then there is no place to measure
        // from.
        const PlayerAvatar* player = Player();
        const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
        NpcManager* manager = Manager();
        if (player == nullptr || path == nullptr || manager == nullptr || !player->LastChunkBelowHitInfo().chunk) {
            return Fail("there is no rider on a track with rivals to send down");
        }
        const TrackChunkHitInfo& below = player->LastChunkBelowHitInfo();
        const TrackChunkHitInfo there =
            path->GetChunkAheadInfo(below.chunk.get(), below.waypoint.trackDistanceAbsolute, ahead);
        if (!there.chunk) {
            return Fail("the track does not reach {} m ahead yet", ahead);
        }
        // A reference into the local result above, so it holds for the rest of this action and no
        // longer.
        const TrackWaypoint& waypoint = there.waypoint;
        const Vec3 up = waypoint.Normal();
        // The offsets follow the waypoint's own axes, so they fit a sloping track. With RIGHT 2
        // the point lies 2 m along the tangent and then 5 m out along the normal, which lets the
        // search for the floor start above it.
        const Vec3 above = waypoint.position + waypoint.Tangent() * right + up * 5.0f;
        const TrackChunkHitInfo floor = path->GetChunkBelowInfo(above, -up, waypoint.Forward(), 1.0f);
        // When the search finds no floor, the 5 m are taken off again: the foot is then the
        // waypoint's position moved sideways, at the height of the waypoint's own plane.
        const Vec3 foot = floor.chunk ? floor.hitPoint : above - up * 5.0f;
        // The drop height goes along the normal as well, so on a slope he starts 1.5 m off the
        // surface and not 1.5 m straight up. A null result means that no rival was sent, and the
        // command reports it.
        if (manager->AddNpcOfType(*type, foot + up * DROP_HEIGHT, waypoint.rotation) == nullptr) {
            return Fail("no {} waits in the pool", kind);
        }
        return Status();
    };
}

/// Keeps the manager from sending any more on its own, or lets it again.
Action ParseNpcs(Arguments& arguments) {
    return [on = arguments.Switch()](Driver&) -> Status {
        NpcManager* manager = Manager();
        if (manager == nullptr) {
            return Fail("this scene has no rivals");
        }
        manager->SetEnabled(on);
        // Switching on makes no Reset, so rivals set down earlier with "npc" are not cleared by it
        // here.
        if (!on) {
            manager->Reset();
        }
        return Status();
    };
}

/// The first active rival, or none.
const NpcAvatar* FirstNpc() {
    const NpcManager* manager = Manager();
    if (manager == nullptr) {
        return nullptr;
    }
    // An entry may be an empty Ref; it is passed over, so the first rival is the first entry that
    // still points at one. The raw pointer is meant for use at once: the fields below ask anew at
    // each reading.
    for (const Ref<NpcAvatar>& npc : manager->ActiveNpcs()) {
        if (npc) {
            return npc.Get();
        }
    }
    return nullptr;
}

// The registration is a side effect of setting up this constant when the program starts; its value
// is not read in this file.
const bool COMMANDS_ADDED = AddCommands({
    {"npc",
     "KIND AHEAD [RIGHT]: a rival of that kind (Eskimo, EskimoDouble, Penguin, EskimoCarrier, EskimoBombs) "
     "riding, metres ahead of the rider",
     ParseNpc},
    {"npcs", "on|off: let the rivals come on their own, or send them all back and keep them away", ParseNpcs},
});

// "npcs" gives the plain length of the active list, whereas the dead and groove counts skip empty
// entries. The fields about a single rival go through FirstNpc and so change over to another one
// when the first leaves the list.
const bool FIELDS_ADDED = AddStateFields({
    {"npcs", [] { return Manager() != nullptr ? Json(static_cast<int>(Manager()->ActiveNpcs().size())) : Json(); }},
    {"npcs_dead",
     [] {
         const NpcManager* manager = Manager();
         if (manager == nullptr) {
             return Json();
         }
         int dead = 0;
         for (const Ref<NpcAvatar>& npc : manager->ActiveNpcs()) {
             // The Ref is tested before Alive is called. A dead rival counts as long as the
             // manager still lists him as active, so the number can fall again.
             dead += npc && !npc->Alive() ? 1 : 0;
         }
         return Json(dead);
     }},
    // Rivals whose groove shows behind them: its tail piece comes out once a few segments are laid.
    {"npc_grooves",
     [] {
         const NpcManager* manager = Manager();
         if (manager == nullptr) {
             return Json();
         }
         int grooves = 0;
         for (const Ref<NpcAvatar>& npc : manager->ActiveNpcs()) {
             // A missing rival, trail or tail piece is handed down as null and adds 0. Of three
             // rivals, one without a trail, one with a hidden tail and one with a visible tail,
             // the result is 1.
             const SnowTrailTarget* trail = npc ? npc->GetComponentInChildren<SnowTrailTarget>() : nullptr;
             const SceneObject* tail = trail != nullptr ? trail->TailPiece() : nullptr;
             grooves += tail != nullptr && tail->ActiveInHierarchy() ? 1 : 0;
         }
         return Json(grooves);
     }},
    {"npc_kind", [] { return FirstNpc() != nullptr ? Json(std::string(NameOf(FirstNpc()->npcType))) : Json(); }},
    {"npc_action",
     [] {
         const NpcAvatar* npc = FirstNpc();
         return npc != nullptr ? Json(std::string(NameOf(npc->GetStateMachine()->GetCurrentState()))) : Json();
     }},
    // Metres along the track that the first rival is ahead of the rider.
    {"npc_ahead",
     [] {
         const NpcAvatar* npc = FirstNpc();
         const PlayerAvatar* player = Player();
         // A rival without a chunk below him has no distance along the track, so the field reads
         // null and not a number left from nowhere.
         if (npc == nullptr || player == nullptr || !npc->GetPhysics()->lastChunkBelowHitInfo.chunk) {
             return Json();
         }
         // Both distances run along the path, so bends count in full: a rival at 540 m and a rider
         // at 500 m give 40. The value turns negative once the rider has passed him.
         return Json(npc->GetPhysics()->lastChunkBelowHitInfo.pathDistanceAbsolute -
                     player->LastChunkBelowHitInfo().pathDistanceAbsolute);
     }},
    // His place across the track, -1 at the left edge to 1 at the right.
    {"npc_across",
     [] {
         const NpcAvatar* npc = FirstNpc();
         if (npc == nullptr) {
             return Json();
         }
         const TrackChunkHitInfo& hit = npc->GetPhysics()->lastChunkBelowHitInfo;
         // An offset of -3 m on a track with a half width of 6 m gives -0.5. The ratio is not
         // clamped, so beyond the edge it goes past 1 or -1; the test of the width keeps the
         // division from a zero.
         return hit.chunk && hit.waypoint.halfWidth > 0.0f ? Json(hit.pathTangetDistance / hit.waypoint.halfWidth)
                                                           : Json();
     }},
    {"npc_avoiding",
     [] {
         const NpcAvatar* npc = FirstNpc();
         // The cast gives null for an input of another kind, which then reads the same as having
         // no rival.
         auto* input = npc != nullptr ? dynamic_cast<NpcAvatarInput*>(npc->GetInput()) : nullptr;
         return input != nullptr ? Json(input->Blackboard().avoidingObstacle) : Json();
     }},
    {"thrower_state",
     [] {
         // The loop serves to take the first thrower, if there is one: it returns in its first
         // round. The state is given as the number of its enum value.
         for (const EskimoDoubleWithSpear* thrower : FindComponents<EskimoDoubleWithSpear>()) {
             return Json(static_cast<int>(thrower->State()));
         }
         return Json();
     }},
    // How much the first shadow of a rival without a body of his own has grown; null while none shows.
    {"npc_shadow_growth",
     [] {
         for (const NpcShadow* shadow : FindComponents<NpcShadow>()) {
             if (shadow->Shown()) {
                 return Json(shadow->Growth());
             }
         }
         return Json();
     }},
    // Thrown spears that went into the rider.
    {"spears_in_rider",
     [] {
         int stuck = 0;
         // A count of the moment and not a running total: a spear that has left the scene no
         // longer adds to it.
         for (const Spear* spear : FindComponents<Spear>()) {
             stuck += spear->HasHitPlayer() ? 1 : 0;
         }
         return Json(stuck);
     }},
    {"bombs_carried",
     [] {
         int carried = 0;
         for (const NpcAvatarBombs* bomber : FindComponents<NpcAvatarBombs>()) {
             carried += bomber->CarryingBomb() != nullptr ? 1 : 0;
         }
         return Json(carried);
     }},
    {"bombs_flying",
     [] {
         int flying = 0;
         for (const ItemBomb* bomb : FindComponents<ItemBomb>()) {
             // Enabled physics is the sign of flight here, not speed or height, so a bomb lying
             // still with its physics on is counted too.
             flying += bomb->PhysicsEnabled() ? 1 : 0;
         }
         return Json(flying);
     }},
    {"items_carried",
     [] {
         int carried = 0;
         for (const NpcAvatarCarrier* carrier : FindComponents<NpcAvatarCarrier>()) {
             carried += carrier->CarryingItem() != nullptr ? 1 : 0;
         }
         return Json(carried);
     }},
    // Pickups let go by a carrier and still about.
    {"items_thrown",
     [] {
         int thrown = 0;
         for (const ItemPickup* pickup : FindComponents<ItemPickup>()) {
             // The pickup's physics alone decides; no carrier is asked whether the pickup was his.
             thrown += pickup->PhysicsEnabled() ? 1 : 0;
         }
         return Json(thrown);
     }},
});

}  // namespace
}  // namespace vallundo
