/*
 * Grants what each kind of pickup is worth once an avatar has taken it. Each class overrides
 * OnPickedUp, which changes the avatar's flags, inventory, skullies, score or vehicle and plays a
 * sound for the player only. The collected counts for boxes, shields and lives are also what the
 * slot chooser reads for its caps, so they have to be raised here. The skully sound alone keeps
 * state between pickups, shared by the whole program.
 */
#include "items/pickups/pickups.h"

#include "audio/sound_manager.h"
#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_inventory.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_score.h"
#include "avatar/vehicles/vehicle.h"
#include "character/char_helper.h"
#include "engine/base/state_reset.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

// The far past start time makes the first sound open a new row at the lowest pitch. Until then the
// pitch reads 1.
struct SkullySound {
    double lastSkullyPickupTime = -1e9;  ///< Real time.
    float skullyPickupPitch = 1.0f;
};

SkullySound skullySound;
const StateReset RESET([] { skullySound = {}; });

}  // namespace

REGISTER_COMPONENT(ItemSkully);
REGISTER_COMPONENT(ItemBuck);
REGISTER_COMPONENT(ItemTreasure);
REGISTER_COMPONENT(ItemLife);
REGISTER_COMPONENT(ItemShield);
REGISTER_COMPONENT(ItemMysteryBox);
REGISTER_COMPONENT(ItemPoints);
REGISTER_COMPONENT(ItemNitro);
REGISTER_COMPONENT(ItemFuel);

void ItemSkully::OnPickedUp(Avatar& avatar) {
    if (avatar.IsPlayer()) {
        OnSkullyPickedUpByPlayer(avatar, GetSpawnLocation());
    }
}

void ItemSkully::OnSkullyPickedUpByPlayer(Avatar& avatar, PickupLocationType location) {
    PlaySkullySound();
    avatar.AddSkullies(1, location);
}

// Each sound that follows the last within the delay raises the pitch by one step. From 0.75 in
// steps of 0.05, the eleventh sound of a row reaches 1.25, and the clamp holds it there.
void ItemSkully::PlaySkullySound() {
    SoundChannel* channel = SoundManager::PlayFx(SndIdInGame::SND_PICKUP_SKULLY);
    // A sound that got no channel leaves time and pitch alone, so the row goes on from the last
    // one that played.
    if (channel == nullptr) {
        return;
    }
    const double now = Time::PreciseRealTime();
    if (now - skullySound.lastSkullyPickupTime > PICKUP_SOUND_MAX_DELAY) {
        skullySound.skullyPickupPitch = PICKUP_SOUND_MIN_PITCH;
    } else {
        skullySound.skullyPickupPitch = Clamp(skullySound.skullyPickupPitch + PICKUP_SOUND_PITCH_INCREASE,
                                              PICKUP_SOUND_MIN_PITCH, PICKUP_SOUND_MAX_PITCH);
    }
    channel->SetPitch(skullySound.skullyPickupPitch);
    skullySound.lastSkullyPickupTime = now;
}

float ItemSkully::SkullyPickupPitch() {
    return skullySound.skullyPickupPitch;
}

// Only the count on the flags goes up here; the player's hard cash isn't touched.
void ItemBuck::OnPickedUp(Avatar& avatar) {
    if (avatar.IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_PICKUP_BUCK);
        ++avatar.GetFlags()->collectedBucks;
    }
}

void ItemTreasure::Describe(Fields& fields) {
    ItemPickup::Describe(fields);
    fields.Add("skullies", skullies);
    fields.Add("skullyLocation", skullyLocation);
}

// Passes on its own location setting, where a single skully uses the place it was spawned at.
void ItemTreasure::OnPickedUp(Avatar& avatar) {
    if (avatar.IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_PICKUP_TREASURE);
        avatar.AddSkullies(skullies, skullyLocation);
    }
}

// Any avatar gains the life and the count; only the sound is kept for the player. Shields work the
// same way.
void ItemLife::OnPickedUp(Avatar& avatar) {
    ++avatar.GetFlags()->collectedLifes;
    avatar.GetInventory()->AddLife();
    if (avatar.IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_PICKUP_LIFE);
    }
}

void ItemShield::OnPickedUp(Avatar& avatar) {
    ++avatar.GetFlags()->collectedShields;
    avatar.GetInventory()->AddShield();
    if (avatar.IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_PICKUP_SHIELD);
    }
}

// Only counts the box; nothing is drawn or granted at this point.
void ItemMysteryBox::OnPickedUp(Avatar& avatar) {
    ++avatar.GetFlags()->collectedMysteryBoxes;
    if (avatar.IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_PICKUP_MYSTERY_BOX);
    }
}

void ItemPoints::Describe(Fields& fields) {
    ItemPickup::Describe(fields);
    fields.Add("points", points);
}

void ItemPoints::OnPickedUp(Avatar& avatar) {
    if (avatar.IsPlayer()) {
        OnPointsPickedUpByPlayer(points);
    }
}

// Being static, it has no avatar at hand and looks the player up. The sound plays even when there
// is no score to add to.
void ItemPoints::OnPointsPickedUpByPlayer(int points) {
    if (const PlayerAvatar* player = CharHelper::GetAvatar(); player != nullptr && player->Score() != nullptr) {
        player->Score()->OnItemAddPoints(points);
    }
    SoundManager::PlayFx(SndIdInGame::SND_POINTS);
}

void ItemNitro::Describe(Fields& fields) {
    ItemPickup::Describe(fields);
    fields.Add("fuel", fuel);
}

void ItemNitro::OnPickedUp(Avatar& avatar) {
    if (avatar.IsPlayer()) {
        SoundManager::PlayFx(SndIdInGame::SND_PICKUP_MYSTERY_BOX);
        AvatarFlags& flags = *avatar.GetFlags();
        // Fuel beyond the limit is lost: 90 plus 25 gives 100.
        flags.nitroFuel = Clamp(flags.nitroFuel + fuel, 0.0f, MAX_NITRO_FUEL);
    }
}

void ItemFuel::OnPickedUp(Avatar& avatar) {
    if (!avatar.IsPlayer()) {
        return;
    }
    // Without a vehicle there is no sound either, so the player isn't told of a refill that didn't
    // happen.
    if (Vehicle* vehicle = avatar.ActiveVehicle()) {
        SoundManager::PlayFx(SndIdInGame::SND_VEHICLE_JETPACK_EQUIP);
        vehicle->Refuel();
    }
}

}  // namespace vallundo
