/*
 * Registers the inventory component; its default behaviour sits in the header.
 */
#include "avatar/avatar_inventory.h"

#include "engine/scene/scene_object.h"

namespace vallundo {

REGISTER_COMPONENT(AvatarInventory);

}  // namespace vallundo
