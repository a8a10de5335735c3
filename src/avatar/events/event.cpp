/*
 * Binds a predicate to its machine's avatar and that avatar's parts. AddEventTransition calls this
 * on every filing, so a filed predicate is bound before CheckEvents can ask it.
 */
#include "avatar/events/event.h"

#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"

namespace vallundo {

void IEvent::SetStateMachineRef(AvatarStateMachine& machine) {
    sm = &machine;
    avatar = machine.GetAvatar();
    // Without an avatar the parts keep their earlier values.
    if (!avatar) {
        return;
    }
    flags = avatar->GetFlags();
    attributes = avatar->GetAttributes();
    physics = avatar->GetPhysics();
    inventory = avatar->GetInventory();
    input = avatar->GetInput();
}

}  // namespace vallundo
