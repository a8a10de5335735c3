/*
 * Binds a state to its avatar by fetching the avatar's parts once, in the constructor. A part that
 * the avatar replaced later would not be noticed by states already made.
 */
#include "avatar/actions/action.h"

#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"

namespace vallundo {

IAction::IAction(Avatar& avatar, ActionCode stateName)
    : stateName(stateName),
      avatar(&avatar),
      flags(avatar.GetFlags()),
      attributes(avatar.GetAttributes()),
      physics(avatar.GetPhysics()),
      stateMahcine(avatar.GetStateMachine()),
      inventory(avatar.GetInventory()) {}

}  // namespace vallundo
