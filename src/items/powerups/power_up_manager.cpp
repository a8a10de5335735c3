/*
 * Puts a power-up at the start of the newest chunk when enough time or distance has passed since
 * the last one. Tick keeps the timer and the distance, and AddPowerUp picks a template and creates
 * the item; when that fails, the counts stand and a later frame tries again. Reset starts these
 * counts for a run and also stores the path and skin of the vehicles to show, which vehicle
 * power-ups ask for when they load their model.
 */
#include "items/powerups/power_up_manager.h"

#include <cmath>

#include "avatar/vehicles/vehicle_factory.h"
#include "challenges/mob_mission_manager.h"
#include "character/accessory_manager.h"
#include "engine/base/time.h"
#include "engine/scene/fields.h"
#include "items/item.h"
#include "items/item_factory.h"
#include "items/item_ids.h"
#include "items/placers/item_placer_random_on_track.h"
#include "run/game_mode_manager.h"
#include "run/pause_manager.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/generators/default_track_generator.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {

REGISTER_COMPONENT(PowerUpManager);

namespace {

constexpr VehicleType SHOWN_VEHICLES[] = {VehicleType::Jetpack, VehicleType::Snowmobile, VehicleType::Snowball,
                                          VehicleType::Bird};

}  // namespace

void PowerUpManager::Describe(Fields& fields) {
    fields.Add("minTimeBetweenPowerups", minTimeBetweenPowerups);
    fields.Add("maxTimeBetweenPowerups", maxTimeBetweenPowerups);
    fields.Add("minDistanceBetweenPowerups", minDistanceBetweenPowerups);
    fields.Add("maxDistanceBetweenPowerups", maxDistanceBetweenPowerups);
}

// The clock is counted in ten-millionths of a second and cut to its low 32 bits, so the seed wraps
// about every 429 seconds: 500 s gives 5,000,000,000, which becomes 705,032,704. Both generators
// must be seeded before Reset, because it draws the first waiting time.
void PowerUpManager::Initialize() {
    const auto ticks = static_cast<std::int32_t>(static_cast<std::int64_t>(Time::PreciseRealTime() * 1.0e7));
    rnd.Init(ticks);
    rndItemIds.Init(ticks / 1000);
    Reset();
}

void PowerUpManager::Reset() {
    nextPowerUpTime = rnd.Range(minTimeBetweenPowerups, maxTimeBetweenPowerups);
    lastPowerUpDistance = 0.0f;
    lastPowerUpTrackChunkBehavior.reset();
    vehiclePowerupPaths.clear();
    vehiclePowerupSkins.clear();
    VehicleFactory* vehicles = VehicleFactory::IsAvailable() ? VehicleFactory::Instance() : nullptr;
    AccessoryManager* accessories = AccessoryManager::IsAvailable() ? AccessoryManager::Instance() : nullptr;
    // Paths and skins are looked up once here, so a choice made later shows only after the next
    // Reset. Without a vehicle factory the default template is used; without accessories, or for a
    // vehicle with no accessory key, the skin is null.
    for (const VehicleType type : SHOWN_VEHICLES) {
        vehiclePowerupPaths[type] =
            vehicles != nullptr ? vehicles->GetVehiclePath(type) : VehicleFactory::GetDefaultTemplatePath(type);
        const std::string_view key = VehicleFactory::GetVehicleAccesoryType(type);
        vehiclePowerupSkins[type] =
            accessories != nullptr && !key.empty() ? accessories->GetSelectedAccessorySkinTexture(key) : nullptr;
    }
}

// A type that Reset did not store gives an empty path, which PowerUpVehicle treats as a missing
// template.
std::string PowerUpManager::GetVehiclePath(VehicleType type) const {
    const auto found = vehiclePowerupPaths.find(type);
    return found != vehiclePowerupPaths.end() ? found->second : std::string();
}

std::shared_ptr<Texture> PowerUpManager::GetVehicleSkin(VehicleType type) const {
    const auto found = vehiclePowerupSkins.find(type);
    return found != vehiclePowerupSkins.end() ? found->second : nullptr;
}

// The early returns come before the timer, so waiting time does not run down in a pause, inside a
// portal or while a mission rules the vehicles.
void PowerUpManager::Tick() {
    if (PauseManager::Pause() || !GameModeManager::AllowVehicles() || !TrackManager::IsAvailable()) {
        return;
    }
    const TrackManager& track = *TrackManager::Instance();
    const TrackPath* path = track.CurrentPath();
    TrackChunkBehavior* newest = path != nullptr ? path->GetLastChunkBehavior() : nullptr;
    if (newest == nullptr || newest->Chunk() == nullptr || track.InsidePortal()) {
        return;
    }
    if (MobMissionManager::RunRulesVehicle()) {
        return;
    }
    const float distance = newest->Chunk()->absoluteDistance;
    if (track.TutorialActive()) {
        // The distance mark moves along during the tutorial, so the stretch ridden there does not
        // count towards the first power-up after it.
        lastPowerUpDistance = distance;
        return;
    }
    nextPowerUpTime -= Time::DeltaTime();
    // At most one power-up per chunk. The timer has already been lowered above, so it runs on
    // while the same chunk remains the newest.
    if (lastPowerUpTrackChunkBehavior.lock() == newest->Chunk()) {
        return;
    }
    const bool timerDue = nextPowerUpTime < 0.0f && distance < lastPowerUpDistance + minDistanceBetweenPowerups;
    // This holds whatever the timer says. With the last power-up at 1000 and a maximum of 600, a
    // chunk at 1650 is due and one at 1600 is not yet.
    const bool distanceDue = distance > lastPowerUpDistance + maxDistanceBetweenPowerups;
    if ((timerDue || distanceDue) && AddPowerUp()) {
        lastPowerUpTrackChunkBehavior = newest->Chunk();
        nextPowerUpTime = rnd.Range(minTimeBetweenPowerups, maxTimeBetweenPowerups);
        lastPowerUpDistance = distance;
    }
}

// Nothing is drawn at random here: the spot is the start pose of the path's last chunk. The
// position and rotation are set only when it answers true. TrackManager must exist, which Tick has
// checked before coming here.
bool PowerUpManager::GetValidRandomPowerUpPosition(Vec3& position, Quat& rotation, TrackChunkBehavior*& chunk) const {
    const TrackManager& track = *TrackManager::Instance();
    chunk = track.CurrentPath() != nullptr ? track.CurrentPath()->GetLastChunkBehavior() : nullptr;
    if (chunk == nullptr || chunk->Chunk() == nullptr) {
        return false;
    }
    const TrackPose pose = track.GetStartPosition(chunk->Chunk().get());
    position = pose.position;
    rotation = pose.rotation;
    return true;
}

bool PowerUpManager::AddPowerUp() {
    Vec3 position;
    Quat rotation;
    TrackChunkBehavior* chunk = nullptr;
    if (!ItemFactory::IsAvailable() || !GetValidRandomPowerUpPosition(position, rotation, chunk)) {
        return false;
    }
    const std::vector<Ref<Item>>& templates = ItemFactory::Instance()->powerups;
    // DrawIndex needs a count above 0, so an empty list has to leave here.
    if (templates.empty()) {
        return false;
    }
    // The choice has its own generator, so repeated draws after a refusal do not shift the waiting
    // times drawn from rnd.
    const Item* chosen = templates[ItemPlacerRules::DrawIndex(rndItemIds, Count(templates))].Get();
    if (chosen == nullptr) {
        return false;
    }
    // No birds in the caves: the next frame draws again.
    DefaultTrackGenerator* generator = DefaultTrackGenerator::Instance();
    if (generator != nullptr && generator->ActiveLocation() == LocationType::IcyCaves &&
        chosen->itemId == ItemIds::ITEM_ID_POWERUP_BIRD) {
        return false;
    }
    Item* item =
        ItemFactory::Instance()->CreateItem(chosen->itemId, position, rotation, ONE, false, {}, nullptr, true, nullptr);
    if (item != nullptr) {
        chunk->AddSceneObject(item->Object());
    }
    // True even if no item came back, so Tick restarts its counts and does not try this chunk
    // again.
    return true;
}

}  // namespace vallundo
