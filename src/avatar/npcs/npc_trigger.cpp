/*
 * Kills the rival it refers to when a collider whose object carries the player's avatar enters the
 * volume; other colliders are ignored.
 */
#include "avatar/npcs/npc_trigger.h"

#include "avatar/player/player_avatar.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(NpcTrigger);

void NpcTrigger::Describe(Fields& fields) {
    fields.Require("avatar", avatar);
}

void NpcTrigger::OnVolumeEnter(Collider& other) {
    if (avatar && other.GetComponent<PlayerAvatar>() != nullptr) {
        avatar->Kill(0);
    }
}

}  // namespace vallundo
