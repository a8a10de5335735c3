// The deadly part of the state: traps laid in the rider's way, his shields and grace, and the reaper behind him.

#include "avatar/avatar_flags.h"
#include "avatar/avatar_inventory.h"
#include "avatar/player/player_avatar.h"
#include "avatar/reaper/reaper.h"
#include "avatar/reaper/reaper_manager.h"
#include "character/char_helper.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "run/layer_constants.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

// It serves as the height and, doubled, as the width, so the box measures 4 by 2 by 1.
constexpr float TRAP_SIZE = 2.0f;
constexpr float TRAP_DEPTH = 1.0f;

const PlayerAvatar* Player() {
    return CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
}

/// A bare harmful box, a trigger on the floor: it kills through no protection that a trap would not.
Action ParseTrap(Arguments& arguments) {
    // The words are read here, while the script is parsed; the action captures the two numbers by
    // value and looks up the rider and the track only when its turn comes.
    const float ahead = arguments.Number();
    const float right = arguments.NumberOr(0.0f);
    return [=](Driver&) -> Status {
        const PlayerAvatar* player = Player();
        const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
        // The rider's last chunk is the origin for the measuring below, so without one there is
        // nowhere to count from.
        if (player == nullptr || path == nullptr || !player->LastChunkBelowHitInfo().chunk) {
            return Fail("there is no rider on a track to put a trap before");
        }
        const TrackChunkHitInfo& below = player->LastChunkBelowHitInfo();
        const TrackChunkHitInfo there =
            path->GetChunkAheadInfo(below.chunk.get(), below.waypoint.trackDistanceAbsolute, ahead);
        if (!there.chunk) {
            return Fail("the track does not reach {} m ahead yet", ahead);
        }
        const TrackWaypoint& waypoint = there.waypoint;
        const Vec3 up = waypoint.Normal();
        // The sideways offset starts from the rider's own: at 1.5 with RIGHT -2 the trap lies at
        // -0.5 along the tangent. The point is raised 5 along the normal so that the search for
        // the floor starts above the surface and looks back down.
        const Vec3 above = waypoint.position + waypoint.Tangent() * (below.pathTangetDistance + right) + up * 5.0f;
        const TrackChunkHitInfo floor = path->GetChunkBelowInfo(above, -up, waypoint.Forward(), 1.0f);
        // With no floor found, taking the 5 off again gives the point level with the waypoint.
        const Vec3 foot = floor.chunk ? floor.hitPoint : above - up * 5.0f;
        SceneObject& trap = CreateObject("Trap");
        trap.SetLayer(LayerConstants::LAYER_DAMAGE);
        // Lifted by half its height, 1, so that the box stands on the foot point instead of being
        // sunk halfway into it.
        trap.GetTransform().SetPose(foot + up * (TRAP_SIZE * 0.5f), waypoint.rotation);
        BoxCollider& box = trap.AddComponent<BoxCollider>();
        box.SetSize({TRAP_SIZE * 2.0f, TRAP_SIZE, TRAP_DEPTH});
        box.SetTrigger(true);
        return Status();
    };
}

Action ParseReaper(Arguments& arguments) {
    return [on = arguments.Switch()](Driver&) -> Status {
        if (!ReaperManager::IsAvailable()) {
            return Fail("this scene has no reaper");
        }
        ReaperManager& reaper = *ReaperManager::Instance();
        reaper.reaperDisabled = !on;
        // Only "off" resets the manager; "on" just clears the flag and leaves the rest of its
        // state as it was.
        if (!on) {
            reaper.Reset();
        }
        return Status();
    };
}

// The constant exists for its initialiser, which registers the commands during static
// initialisation.
const bool COMMANDS_ADDED = AddCommands({
    {"trap", "AHEAD [RIGHT]: a harmful box across the rider's line, metres ahead of him", ParseTrap},
    {"reaper", "on|off: let the reaper chase the rider, or keep him away for a long ride", ParseReaper},
});

const bool FIELDS_ADDED = AddStateFields({
    {"shields",
     [] {
         // Null means that there is no rider, which a script can tell apart from a rider with 0
         // shields.
         const PlayerAvatar* player = Player();
         return player != nullptr ? Json(player->GetInventory()->GetShields()) : Json();
     }},
    {"invulnerable",
     [] {
         const PlayerAvatar* player = Player();
         return player != nullptr ? Json(player->GetFlags()->damageInvulnerabilityTime) : Json();
     }},
    {"reaper", [] { return ReaperManager::IsAvailable() ? Json(ReaperManager::Instance()->Distance) : Json(); }},
    {"reaper_visible", [] { return ReaperManager::IsAvailable() ? Json(ReaperManager::IsReaperVisible()) : Json(); }},
});

}  // namespace
}  // namespace vallundo
