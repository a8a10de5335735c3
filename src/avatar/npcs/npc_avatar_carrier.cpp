/*
 * Gives a rival a random pickup to carry and releases it when the player kills him. Each reset
 * fills the basket through AddCarryingItem, which takes a reference on the new pickup and gives up
 * the one on any pickup still held. OnKilled looks at the cause of death and calls ThrowItem only
 * for a smash or a hit by the player. After that the basket stays empty until AddCarryingItem runs
 * again.
 */
#include "avatar/npcs/npc_avatar_carrier.h"

#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "engine/math/random.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "items/item_factory.h"
#include "items/pickups/item_pickup.h"
#include "run/difficulty_parameters.h"
#include "run/difficulty_progression.h"

namespace vallundo {

REGISTER_COMPONENT(NpcAvatarCarrier);

void NpcAvatarCarrier::Describe(Fields& fields) {
    NpcAvatar::Describe(fields);
    fields.Require("carrierPoint", carrierPoint);
    fields.Add("validItemsToCarry", validItemsToCarry);
}

void NpcAvatarCarrier::OnReset(bool newGame) {
    AddCarryingItem();
    NpcAvatar::OnReset(newGame);
}

void NpcAvatarCarrier::AddCarryingItem() {
    if (ItemPickup* held = carryingItem.Get()) {
        held->DecreaseReference();
    }
    carryingItem = nullptr;
    // The old pickup is let go before this check, so a rival who cannot get a new one ends up with
    // an empty basket.
    if (validItemsToCarry.empty() || !carrierPoint || !ItemFactory::IsAvailable()) {
        return;
    }
    const int count = static_cast<int>(validItemsToCarry.size());
    // A single id is taken without a draw, since the range would be empty of choices.
    const int index = count > 1 ? Random().Range(0, count - 1) : 0;
    Item* made = ItemFactory::Instance()->CreateItem(validItemsToCarry[static_cast<std::size_t>(index)], ZERO,
                                                     NO_ROTATION, ONE, false);
    auto* pickup = dynamic_cast<ItemPickup*>(made);
    // If the id made something other than a pickup, it is handed back to the pool and he carries
    // nothing.
    if (pickup == nullptr) {
        if (made != nullptr) {
            made->ReturnToPool();
        }
        return;
    }
    pickup->IncreaseReference();
    Transform& node = pickup->GetTransform();
    node.SetParent(carrierPoint.Get(), KeepPose::Local);
    node.SetLocalPosition(ZERO);
    if (pickup->physicsColliderRadius > 0.0f) {
        // A pickup of radius 1.5 shrinks to 0.75 / 1.5 = 0.5 of its size; one without a radius
        // keeps its scale, which also avoids a division by zero.
        node.SetLocalScale(ONE * (ITEM_CARRY_SIZE / pickup->physicsColliderRadius));
    }
    pickup->DisableCollection();
    carryingItem = pickup;
}

void NpcAvatarCarrier::OnKilled() {
    // The death type must already be set in the flags when this runs, as it alone tells the
    // player's kills from other deaths.
    const AvatarDeathType death = flags->deathType;
    if (CharHelper::GetAvatar() != nullptr &&
        (death == AvatarDeathType::KilledByPlayerSmash || death == AvatarDeathType::KilledByPlayerHit)) {
        ThrowItem();
    }
}

void NpcAvatarCarrier::ThrowItem() {
    ItemPickup* pickup = carryingItem.Get();
    if (pickup == nullptr) {
        return;
    }
    Transform& node = pickup->GetTransform();
    node.SetLocalScale(ONE);
    node.SetParent(nullptr, KeepPose::World);
    Vec3 velocity;
    const PlayerAvatar* player = CharHelper::GetAvatar();
    const bool throwAhead = DifficultyParameters::IsAvailable() &&
                            DifficultyParameters::Instance()->GetParametersByDifficulty().carrierThrowItems;
    if (throwAhead && player != nullptr && player->GetPhysics() != nullptr) {
        const AvatarPhysics& playerPhysics = *player->GetPhysics();
        // The throw follows the track's direction at the player's waypoint, not the rival's
        // heading. With a top speed of 30 it leaves at 30 * 1.25 = 37.5 along the track plus 4
        // upward, so it outpaces the player at first.
        velocity =
            playerPhysics.lastChunkBelowHitInfo.waypoint.Forward() * playerPhysics.GetMaxSpeed() * THROW_SPEED_FACTOR +
            UP * THROW_LIFT;
    }
    pickup->Throw(velocity, velocity, 0.0f, THROWN_ITEM_LIFE_TIME);
    carryingItem = nullptr;
}

}  // namespace vallundo
