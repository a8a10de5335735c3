#include "challenges/items/item_versus_end.h"

#include "audio/sound_manager.h"
#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(ItemVersusEnd);

void ItemVersusEnd::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Add("hideRenderersWhilePlaying", hideRenderersWhilePlaying);
}

void ItemVersusEnd::OnCreated() {
    Item::OnCreated();
    if (hideRenderersWhilePlaying) {
        DisableActiveRenderers();
    }
}

void ItemVersusEnd::OnHitByAvatar(Avatar& avatar, Collider*) {
    // A ghost stops its own clock when its recording says so; rivals in a race are ghosts, and a dead rider's body
    // crossing the line has not finished.
    if (avatar.IsPlayer() && avatar.Alive()) {
        SoundManager::PlayGui(SndIdInGame::SND_LEVEL_UP);
        avatar.GetFlags()->VersusEndHit();
    }
}

}  // namespace vallundo
