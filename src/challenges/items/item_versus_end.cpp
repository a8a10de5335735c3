#include "challenges/items/item_versus_end.h"

#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"

namespace vallundo {

REGISTER_COMPONENT(ItemVersusEnd);

void ItemVersusEnd::OnHitByAvatar(Avatar& avatar, Collider*) {
    // A ghost stops its own clock when its recording says so.
    if (avatar.IsPlayer() && avatar.Alive()) {
        avatar.GetFlags()->VersusEndHit();
    }
}

}  // namespace vallundo
