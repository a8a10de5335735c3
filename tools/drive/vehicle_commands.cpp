// The mounts: giving the rider one as a pickup would, and what the state shows of them.

#include "avatar/avatar_flags.h"
#include "avatar/player/player_avatar.h"
#include "avatar/vehicles/bird_manager.h"
#include "avatar/vehicles/vehicle.h"
#include "avatar/vehicles/vehicle_bird.h"
#include "avatar/vehicles/vehicle_jetpack.h"
#include "avatar/vehicles/vehicle_snowmobile.h"
#include "character/char_helper.h"
#include "character/lighting/local_lights.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/particles/particle_system.h"
#include "engine/render/light.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

PlayerAvatar* Rider() {
    return CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
}

Action ParseVehicle(Arguments& arguments) {
    const VehicleType type = arguments.Named<VehicleType>();
    return [=](Driver&) -> Status {
        PlayerAvatar* player = Rider();
        if (player == nullptr || player->GetFlags() == nullptr) {
            return Fail("there is no rider to give a vehicle to");
        }
        player->GetFlags()->VehicleHit(type);
        return Status();
    };
}

/// Mounts lying loose in the scene: dropped, falling or waiting to explode.
int LooseVehicles() {
    int count = 0;
    for (const VehicleJetpack* jetpack : FindComponents<VehicleJetpack>()) {
        count += jetpack->IsDropped() ? 1 : 0;
    }
    for (const VehicleSnowmobile* snowmobile : FindComponents<VehicleSnowmobile>()) {
        count += snowmobile->IsDropped() ? 1 : 0;
    }
    return count;
}

/// The jetpack on the rider's back, if he carries one.
const VehicleJetpack* RiderJetpack() {
    const PlayerAvatar* player = Rider();
    return player != nullptr ? dynamic_cast<const VehicleJetpack*>(player->GetVehicleJetpack()) : nullptr;
}

/// How many of the rider's jetpack's thrust effects are playing, or null without a jetpack.
Json JetpackThrust() {
    const VehicleJetpack* jetpack = RiderJetpack();
    if (jetpack == nullptr) {
        return Json();
    }
    int playing = 0;
    for (const Ref<ParticleSystem>& system : jetpack->particleSystems) {
        playing += system && system->IsPlaying() ? 1 : 0;
    }
    return Json(playing);
}

/// The intensity of the rider's jetpack light while it shines, or null.
Json JetpackLight() {
    const VehicleJetpack* jetpack = RiderJetpack();
    const Light* light = jetpack != nullptr ? jetpack->jetpackLight.Get() : nullptr;
    if (light == nullptr || !light->IsActiveAndEnabled()) {
        return Json();
    }
    return Json(light->Intensity);
}

const bool COMMANDS_ADDED = AddCommands({
    {"vehicle", "Jetpack|Snowball|Bird|Snowmobile: the rider touches that vehicle, as a pickup hands it out",
     ParseVehicle},
});

const bool FIELDS_ADDED = AddStateFields({
    {"vehicle",
     [] {
         const PlayerAvatar* player = Rider();
         return player != nullptr ? Json(std::string(NameOf(player->ActiveVehicleType()))) : Json();
     }},
    {"fuel",
     [] {
         const PlayerAvatar* player = Rider();
         const Vehicle* active = player != nullptr ? player->ActiveVehicle() : nullptr;
         return active != nullptr ? Json(active->Fuel()) : Json();
     }},
    {"jetpack_thrust", JetpackThrust},
    {"jetpack_light", JetpackLight},
    {"loose_vehicles", [] { return Json(LooseVehicles()); }},
    // The intensity of a snowmobile's headlight that is on, or null.
    {"headlight",
     [] {
         for (const SnowmobileLight* headlight : FindComponents<SnowmobileLight>()) {
             const Light* light = headlight->GetComponent<Light>();
             if (light != nullptr && light->Enabled()) {
                 return Json(light->Intensity);
             }
         }
         return Json();
     }},
    {"wild_bird",
     [] {
         const VehicleBird* bird = BirdManager::IsAvailable() ? BirdManager::Instance()->GetBird() : nullptr;
         if (bird == nullptr || bird->IsOnAvatar()) {
             return Json("none");
         }
         return Json(bird->GetBirdState() == VehicleBird::BirdState::FollowingPlayer ? "following" : "leaving");
     }},
});

}  // namespace
}  // namespace vallundo
