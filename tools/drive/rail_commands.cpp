// What the rail under the rider is doing: whether it is solid, and how many of its sparks run.

#include "avatar/avatar_flags.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "drive/commands.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "items/rails/rail_new.h"
#include "items/rails/rail_particle_effect.h"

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

const bool FIELDS_ADDED = AddStateFields({
    {"rail_solid",
     [] {
         const RailNew* rail = LastRail();
         return rail != nullptr ? Json(rail->IsSolid()) : Json();
     }},
    {"rail_sparks",
     [] {
         const RailNew* rail = LastRail();
         if (rail == nullptr) {
             return Json();
         }
         int playing = 0;
         for (const Ref<RailParticleEffect>& effect : rail->Particles()) {
             const auto* system = effect ? effect->GetComponent<ParticleSystem>() : nullptr;
             playing += system != nullptr && system->IsPlaying() ? 1 : 0;
         }
         return Json(playing);
     }},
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
