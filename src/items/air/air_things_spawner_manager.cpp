/*
 * Gathers the air spawners of its object and children, gives them the player and updates them once
 * a frame. Initialize may run before there is a player; Tick then repeats the hand-over once one
 * appears. The checks in Tick must all pass before a spawner is stepped.
 */
#include "items/air/air_things_spawner_manager.h"

#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "items/air/air_things_spawner.h"
#include "run/pause_manager.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(AirThingsSpawnerManager);

void AirThingsSpawnerManager::Initialize() {
    spawners.clear();
    for (AirThingsSpawner* spawner : GetComponentsInChildren<AirThingsSpawner>()) {
        spawners.emplace_back(spawner);
    }
    player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    for (AirThingsSpawner* spawner : spawners) {
        spawner->Init(player.Get());
    }
}

void AirThingsSpawnerManager::Reset() {
    for (AirThingsSpawner* spawner : spawners) {
        if (spawner != nullptr) {
            spawner->Reset();
        }
    }
}

void AirThingsSpawnerManager::Tick() {
    if (PauseManager::Pause()) {
        return;
    }
    // The player may come after the spawners.
    if (!player && CharHelper::IsAvailable() && CharHelper::GetAvatar() != nullptr) {
        player = CharHelper::GetAvatar();
        for (AirThingsSpawner* spawner : spawners) {
            if (spawner != nullptr) {
                spawner->Init(player.Get());
            }
        }
    }
    // The spawners measure progress and search for spots from this chunk.
    if (!player || player->GetPhysics() == nullptr || !player->GetPhysics()->lastChunkBelowHitInfo.chunk) {
        return;
    }
    // Returning here leaves the spawners as they are: an active one keeps its next distance and
    // carries on from it after the portal.
    if (TrackManager::IsAvailable() && TrackManager::Instance()->InsidePortal()) {
        return;
    }
    for (AirThingsSpawner* spawner : spawners) {
        if (spawner != nullptr) {
            spawner->UpdateSpawner();
        }
    }
}

}  // namespace vallundo
