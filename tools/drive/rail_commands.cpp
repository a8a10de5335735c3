// A rail laid in the rider's way, and what the rail he met is doing: whether it is solid, how many sparks run.

#include <array>
#include <cmath>
#include <set>

#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/math/rotation.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "items/item_factory.h"
#include "items/rails/rail_new.h"
#include "items/rails/rail_particle_effect.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/segments/item_reference.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

/// The rail that the rider met last; or, before any, none.
const RailNew* LastRail() {
    const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    const AvatarFlags* flags = player != nullptr ? player->GetFlags() : nullptr;
    if (flags == nullptr || !flags->railTransform) {
        return nullptr;
    }
    return flags->railTransform->GetComponent<RailNew>();
}

constexpr float GRIND_HEIGHT = 1.5f;  ///< Of the rail's middle above the snow, as the segments lay them.

/// A straight rail of that length, its start so far ahead of the rider and to the right of his line, along the track.
Action ParseRail(Arguments& arguments) {
    const float ahead = arguments.Number();
    const float right = arguments.Number();
    const float length = arguments.Number();
    return [=](Driver&) -> Status {
        const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
        const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
        if (player == nullptr || path == nullptr || !player->LastChunkBelowHitInfo().chunk) {
            return Fail("there is no rider on a track to lay a rail before");
        }
        const TrackChunkHitInfo& below = player->LastChunkBelowHitInfo();
        const TrackChunkHitInfo there =
            path->GetChunkAheadInfo(below.chunk.get(), below.waypoint.trackDistanceAbsolute, ahead);
        if (!there.chunk) {
            return Fail("the track does not reach {} m ahead yet", ahead);
        }
        const TrackWaypoint& waypoint = there.waypoint;
        const Vec3 up = waypoint.Normal();
        const float across = below.pathTangetDistance + right;
        const Vec3 above = waypoint.position + waypoint.Tangent() * across + up * 5.0f;
        const TrackChunkHitInfo floor = path->GetChunkBelowInfo(above, -up, waypoint.Forward(), 1.0f);
        const Vec3 foot = floor.chunk ? floor.hitPoint : above - up * 5.0f;
        const Vec3 start = foot + up * GRIND_HEIGHT;
        const Quat facing = LookRotation(waypoint.Forward(), waypoint.Normal());
        Item* item = ItemFactory::Instance()->CreateItem("rail", start, facing, Vec3(1.0f), false);
        auto* rail = item != nullptr ? item->GetComponent<RailNew>() : nullptr;
        if (rail == nullptr) {
            return Fail("the pool gave no rail");
        }
        // As the segments write it: the second point at the origin, running along z.
        SegmentItemReferenceRail placement;
        for (int i = -1; i <= 2; ++i) {
            placement.path.push_back({Vec3(0.0f, 0.0f, static_cast<float>(i) * length)});
        }
        rail->InitRail(placement);
        if (TrackChunkBehavior* behavior = path->GetChunkBehavior(there.chunk.get())) {
            behavior->AddItem(*item);
        }
        return Status();
    };
}

/// How many sparks run along the rail.
int PlayingSparks(const RailNew& rail) {
    int playing = 0;
    for (const Ref<RailParticleEffect>& effect : rail.Particles()) {
        const auto* system = effect ? effect->GetComponent<ParticleSystem>() : nullptr;
        playing += system != nullptr && system->IsPlaying() ? 1 : 0;
    }
    return playing;
}

/// Watches the rider's grinds: a rail counts as ridden when he slides it to its end, sparks running all the way.
class GrindWatcher final : public Component {
public:
    /// Rails ridden to their end with sparks, each once, told apart by where they start.
    int Ridden() const { return static_cast<int>(ridden.size()); }
    /// Grinds that ended before the rail's end, or ran without sparks.
    int LeftEarly() const { return leftEarly; }

private:
    void Tick() override {
        const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
        if (player == nullptr || player->GetStateMachine() == nullptr) {
            return;
        }
        const ActionCode action = player->GetStateMachine()->GetCurrentState();
        const RailNew* rail = LastRail();
        if (action == ActionCode::GRINDING && rail != nullptr) {
            if (!grinding) {
                const Vec3 start = rail->GetTransform().Position();
                current = {std::lround(start.x), std::lround(start.y), std::lround(start.z)};
                sparkless = 0;
            }
            grinding = true;
            sparkless += PlayingSparks(*rail) == 0 ? 1 : 0;
            return;
        }
        if (!grinding) {
            return;
        }
        grinding = false;
        // The sparks may start a frame after the rider lands on the rail.
        constexpr int SPARKLESS_FRAMES = 2;
        if (action == ActionCode::ON_AIR && sparkless <= SPARKLESS_FRAMES) {
            ridden.insert(current);
        } else {
            ++leftEarly;
        }
    }

    std::set<std::array<long, 3>> ridden;
    std::array<long, 3> current{};
    int sparkless = 0;
    int leftEarly = 0;
    bool grinding = false;
};

Ref<GrindWatcher> grindWatcher;

Action ParseWatchGrinds(Arguments&) {
    return [](Driver&) {
        if (!grindWatcher) {
            grindWatcher = &CreateObject("GrindWatcher").AddComponent<GrindWatcher>();
        }
        return Status();
    };
}

const bool COMMANDS_ADDED = AddCommands({
    {"rail", "AHEAD RIGHT LENGTH: a straight rail at grinding height, starting so far ahead of the rider", ParseRail},
    {"watch-grinds", ": from now on count the rails that the rider rides to their end, for rails_ridden",
     ParseWatchGrinds},
});

const bool FIELDS_ADDED = AddStateFields({
    {"rail_solid",
     [] {
         const RailNew* rail = LastRail();
         return rail != nullptr ? Json(rail->IsSolid()) : Json();
     }},
    {"rail_sparks",
     [] {
         const RailNew* rail = LastRail();
         return rail != nullptr ? Json(PlayingSparks(*rail)) : Json();
     }},
    {"rails_ridden", [] { return grindWatcher ? Json(grindWatcher->Ridden()) : Json(); }},
    {"rails_left_early", [] { return grindWatcher ? Json(grindWatcher->LeftEarly()) : Json(); }},
    {"rails_built",
     [] {
         int built = 0;
         for (const RailNew* rail : FindComponents<RailNew>()) {
             built += rail->GetSpline().lengthTotal > 0.0f ? 1 : 0;
         }
         return Json(built);
     }},
});

}  // namespace
}  // namespace vallundo
