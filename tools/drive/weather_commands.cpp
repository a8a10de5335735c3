// Set-ups and readings for the run's weathers and special pickup slots.
#include <optional>

#include "avatar/avatar_flags.h"
#include "character/camera/camera_weather_effects.h"
#include "character/char_helper.h"
#include "character/effects/particle_system_manager.h"
#include "character/effects/snowfall_behaviour.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/world.h"
#include "items/item_factory.h"
#include "items/pickups/pickup_spawner_manager.h"
#include "items/weather/lightning_pool.h"
#include "items/weather/weather_blizzard.h"
#include "items/weather/weather_lightning.h"
#include "items/weather/weather_manager.h"
#include "items/weather/weather_meteor_shower.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/segments/item_reference.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

std::string lastSlot;  ///< What the last slot-ahead was filled with.

Action ParseWeather(Arguments& arguments) {
    const std::string name = arguments.OneOf({"None", "Blizzard", "Lightning", "Meteor"});
    const int level = arguments.IsEmpty() ? 0 : arguments.Integer();
    return [type = *ParseEnum<WeatherType>(name), level](Driver&) {
        if (!WeatherManager::IsAvailable()) {
            return Status(Fail("there is no weather in this scene"));
        }
        WeatherManager::Instance()->ForceWeather(type, level);
        return Status();
    };
}

/// No weather comes by chance for the rest of this run, for rides that prove the track, not the rider's luck; the
/// `weather` command still brings one.
Action ParseCalm(Arguments&) {
    return [](Driver&) {
        if (!WeatherManager::IsAvailable()) {
            return Status(Fail("there is no weather in this scene"));
        }
        constexpr float NEVER = 1.0e9f;
        WeatherManager& weather = *WeatherManager::Instance();
        weather.minTimeBetweenWeathers = weather.maxTimeBetweenWeathers = NEVER;
        weather.Reset();
        return Status();
    };
}

/// Every kind due at every slot, and every roll won, so that a short ride shows them all.
Action ParseEagerSlots(Arguments&) {
    return [](Driver&) {
        if (!PickupSpawnerManager::IsAvailable()) {
            return Status(Fail("there are no special slots in this scene"));
        }
        PickupSpawnerManager& slots = *PickupSpawnerManager::Instance();
        slots.BuckProbabilityMatch = slots.MysteryBoxProbabilityMatch = 1.0f;
        for (float* spacing :
             {&slots.MinDistanceBetweenBucks, &slots.MaxDistanceBetweenBucks, &slots.MinDistanceBetweenMysteryBoxes,
              &slots.MaxDistanceBetweenMysteryBoxes, &slots.MinDistanceBetweenLifes, &slots.MaxDistanceBetweenLifes,
              &slots.MinDistanceBetweenShields, &slots.MaxDistanceBetweenShields}) {
            *spacing = 0.0f;
        }
        slots.MaxPlayerBucks = 1000000;
        slots.Reset(0.0f);
        return Status();
    };
}

/// A shine over the pickups now, as a lucky frame starts one.
Action ParseShine(Arguments&) {
    return [](Driver&) {
        PickupManager* shine = FindComponent<PickupManager>();
        if (shine == nullptr) {
            return Status(Fail("nothing makes the pickups shine in this scene"));
        }
        shine->StartShine();
        return Status();
    };
}

/// Where the rider is on the track, and the track so far ahead of him: `there` has no chunk past the track's end.
struct RiderAhead {
    TrackChunkHitInfo below;
    TrackChunkHitInfo there;
};

/// Empty when no rider is on a track.
std::optional<RiderAhead> TrackAheadOfRider(float ahead) {
    TrackManager* track = TrackManager::Instance();
    if (track == nullptr || track->CurrentPath() == nullptr || !track->Rider || !track->Rider->IsPresent()) {
        return std::nullopt;
    }
    RiderAhead found{track->Rider->ChunkBelow(), {}};
    found.there = track->CurrentPath()->GetChunkAheadInfo(found.below.chunk.get(),
                                                          found.below.waypoint.trackDistanceAbsolute, ahead);
    return found;
}

/// A special slot on the centre line of the chunk so far ahead, filled as the track fills its own.
Action ParseSlotAhead(Arguments& arguments) {
    const float ahead = arguments.Number();
    return [ahead](Driver&) {
        const std::optional<RiderAhead> place = TrackAheadOfRider(ahead);
        if (!place) {
            return Status(Fail("there is no rider on a track"));
        }
        const TrackChunkHitInfo& there = place->there;
        TrackChunkBehavior* behavior = TrackManager::Instance()->CurrentPath()->GetChunkBehavior(there.chunk.get());
        if (behavior == nullptr) {
            return Status(Fail("no chunk {} m ahead", ahead));
        }
        ItemReference slot;
        slot.trackDistance = there.waypoint.trackDistanceNormalized;
        slot.itemId = PickupSpawnerManager::Instance()->GetNextItemId(slot, *there.chunk);
        lastSlot = slot.itemId;
        if (!slot.itemId.empty()) {
            behavior->CreateAndAddItem(slot);
        }
        return Status();
    };
}

/// A strike of the storm in the rider's line so far ahead, as long-lived as the storm's longest.
Action ParseStrikeAhead(Arguments& arguments) {
    const float ahead = arguments.Number();
    return [ahead](Driver&) {
        const std::optional<RiderAhead> place = TrackAheadOfRider(ahead);
        if (!place || !LightningPool::IsAvailable()) {
            return Status(Fail("there is no rider on a track, or no storm"));
        }
        Lightning* strike = LightningPool::Instance()->GetLightning(7.0f, 7.0f);
        if (!place->there.chunk || strike == nullptr) {
            return Status(Fail("no chunk {} m ahead, or every strike is out", ahead));
        }
        strike->GetTransform().SetPosition(place->there.waypoint.GetTrackPosition(place->below.pathTangetDistance));
        strike->GetTransform().SetRotation(LookRotation(UP, FORWARD));
        strike->move = false;
        return Status();
    };
}

/// A meteor of the shower's first kind that falls into the rider's line so far ahead, from high up on his right.
Action ParseMeteorAhead(Arguments& arguments) {
    const float ahead = arguments.Number();
    return [ahead](Driver&) {
        const std::optional<RiderAhead> place = TrackAheadOfRider(ahead);
        if (!place || !MeteorPool::IsAvailable()) {
            return Status(Fail("there is no rider on a track, or no meteors"));
        }
        Meteor* meteor = MeteorPool::Instance()->GetMeteor(0);
        if (!place->there.chunk || meteor == nullptr) {
            return Status(Fail("no chunk {} m ahead, or every meteor is out", ahead));
        }
        constexpr float FALL_FROM = 80.0f;
        const TrackWaypoint& waypoint = place->there.waypoint;
        const Vec3 target = waypoint.GetTrackPosition(place->below.pathTangetDistance);
        const Vec3 start = target + Normalized(waypoint.Normal() + waypoint.Tangent() * 0.5f) * FALL_FROM;
        meteor->GetTransform().SetPose(start, LookRotation(Normalized(target - start), UP));
        meteor->targetChunk = place->there.chunk;
        meteor->createMeteorItem = false;
        return Status();
    };
}

Json WaterSplashing() {
    const ParticleSystemManager* effects =
        ParticleSystemManager::IsAvailable() ? ParticleSystemManager::Instance() : nullptr;
    if (effects == nullptr || !effects->waterSplashParticleSystem) {
        return {};
    }
    return Json(effects->waterSplashParticleSystem->IsPlaying());
}

Json DeathType() {
    const AvatarFlags* flags = CharHelper::IsAvailable() ? CharHelper::GetAvatarFlags() : nullptr;
    return flags != nullptr ? Json(NameOf(flags->deathType)) : Json();
}

Json ActiveWeather() {
    if (!WeatherManager::IsAvailable()) {
        return {};
    }
    return Json(NameOf(WeatherManager::Instance()->ActiveWeatherType()));
}

template <int AvatarFlags::*count>
Json Collected() {
    const AvatarFlags* flags = CharHelper::IsAvailable() ? CharHelper::GetAvatarFlags() : nullptr;
    return flags != nullptr ? Json(flags->*count) : Json();
}

/// Whether the blizzard's snow, held by the camera, falls before the view.
Json BlizzardSnowing() {
    const CameraWeatherEffects* effects =
        CameraWeatherEffects::IsAvailable() ? CameraWeatherEffects::Instance() : nullptr;
    if (effects == nullptr || !effects->blizzard) {
        return Json();
    }
    const BlizzardParticles& snow = *effects->blizzard;
    return Json(snow.Object().ActiveInHierarchy() && snow.particles && snow.particles->IsPlaying());
}

/// How bright the shine's band runs over the pickups now.
Json PickupShine() {
    const PickupManager* shine = FindComponent<PickupManager>();
    if (shine == nullptr || shine->pickupMaterials.empty()) {
        return {};
    }
    return Json(shine->pickupMaterials.front()->GetFloat("_ShineValue"));
}

Json OnTrack(std::string_view id) {
    const TrackManager* track = TrackManager::IsAvailable() ? TrackManager::Instance() : nullptr;
    return track != nullptr ? Json(track->HasItem(id)) : Json();
}

const bool COMMANDS_ADDED = AddCommands({
    {"weather", "None|Blizzard|Lightning|Meteor [LEVEL]: that weather for the rest of the run, once it may come",
     ParseWeather},
    {"calm", ": no weather comes by chance for the rest of the run", ParseCalm},
    {"eager-slots", ": every special slot offers the first kind that its caps allow", ParseEagerSlots},
    {"strike-ahead", "METRES: a lightning strike in the rider's line, so far ahead", ParseStrikeAhead},
    {"meteor-ahead", "METRES: a meteor that falls into the rider's line, so far ahead", ParseMeteorAhead},
    {"shine", ": a shine runs over the pickups from the next frame", ParseShine},
    {"slot-ahead", "METRES: fill a special slot on the track so far ahead of the rider", ParseSlotAhead},
});

const bool FIELDS_ADDED = AddStateFields({
    {"weather", ActiveWeather},
    {"weatherLevel",
     [] { return WeatherManager::IsAvailable() ? Json(WeatherManager::Instance()->ActiveWeatherLevel()) : Json(); }},
    {"blizzard_snow", BlizzardSnowing},
    // Flakes of the snow that falls round the run's camera under an open sky.
    {"snowfall",
     [] {
         const SnowfallBehaviour* behaviour = FindComponent<SnowfallBehaviour>();
         return behaviour != nullptr && behaviour->snowfall ? Json(behaviour->snowfall->ParticleCount()) : Json();
     }},
    {"strikes", [] { return LightningPool::IsAvailable() ? Json(LightningPool::Instance()->UsedCount()) : Json(); }},
    {"crater", [] { return OnTrack("meteorcrater"); }},
    {"water_splash", WaterSplashing},
    {"slot", [] { return Json(lastSlot); }},
    {"pickup_shine", PickupShine},
    {"death", DeathType},
    {"shieldsTaken", Collected<&AvatarFlags::collectedShields>},
    {"livesTaken", Collected<&AvatarFlags::collectedLifes>},
    {"boxesTaken", Collected<&AvatarFlags::collectedMysteryBoxes>},
    {"runBucks", Collected<&AvatarFlags::collectedBucks>},
});

}  // namespace
}  // namespace vallundo
