/*
 * Sets up the actions a rival can be in and the table of events that lead from one to another. An
 * event without a row for the current action has no transition here, so leaving a row out is how a
 * move is forbidden. DEAD has no row of its own, which makes it the end of each path.
 */
#include "avatar/npcs/npc_state_machine.h"

#include "avatar/actions/air_actions.h"
#include "avatar/actions/death_actions.h"
#include "avatar/actions/ground_actions.h"
#include "avatar/actions/hit_wall.h"
#include "avatar/avatar.h"
#include "avatar/events/transition_events.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

REGISTER_COMPONENT(NpcStateMachine);

void NpcStateMachine::InitActions() {
    Avatar& rider = *GetAvatar();
    AddAction(std::make_unique<ActSliding>(rider));
    AddAction(std::make_unique<ActSpriting>(rider));
    AddAction(std::make_unique<ActJumping>(rider));
    AddAction(std::make_unique<ActDoubleJumping>(rider));
    AddAction(std::make_unique<ActOnAir>(rider));
    AddAction(std::make_unique<ActNpcDead>(rider));
    AddAction(std::make_unique<ActHitWall>(rider));
    AddAction(std::make_unique<ActBraking>(rider));
    AddAction(std::make_unique<ActSlaloming>(rider));
}

// Shared by all the living actions, so that both kinds of death work from each; a new action needs
// this call too.
void NpcStateMachine::AddDeadTransitions(ActionCode from) {
    Add<EvnDead>(from, ActionCode::DEAD);
    Add<EvnDeadFall>(from, ActionCode::DEAD);
}

void NpcStateMachine::InitEventMatrix() {
    using enum ActionCode;
    // Water skips are left out: he has no action to skip on water with.

    Add<EvnJump>(SLIDING, JUMPING);
    Add<EvnHitWall>(SLIDING, HIT_WALL);
    AddDeadTransitions(SLIDING);
    Add<EvnNotOnFloor>(SLIDING, ON_AIR);
    Add<EvnSprint>(SLIDING, SPRINTING);
    Add<EvnBrake>(SLIDING, BRAKING);
    Add<EvnSlalom>(SLIDING, SLALOMING);

    // The same event ends a slalom and a brake, and both lead back to sliding.
    Add<EvnStopBrake>(SLALOMING, SLIDING);
    Add<EvnBrake>(SLALOMING, BRAKING);
    Add<EvnHitWall>(SLALOMING, HIT_WALL);
    AddDeadTransitions(SLALOMING);
    Add<EvnNotOnFloor>(SLALOMING, ON_AIR);

    Add<EvnStopBrake>(BRAKING, SLIDING);
    Add<EvnHitWall>(BRAKING, HIT_WALL);
    AddDeadTransitions(BRAKING);
    Add<EvnNotOnFloor>(BRAKING, ON_AIR);

    // There is no row for braking or slaloming from a sprint: he must drop back to sliding first.
    Add<EvnStopSprint>(SPRINTING, SLIDING);
    Add<EvnHitWall>(SPRINTING, HIT_WALL);
    AddDeadTransitions(SPRINTING);
    Add<EvnJump>(SPRINTING, JUMPING);
    Add<EvnNotOnFloor>(SPRINTING, ON_AIR);

    Add<EvnOnFloor>(JUMPING, SLIDING);
    AddDeadTransitions(JUMPING);
    Add<EvnHitWall>(JUMPING, HIT_WALL);
    // The only way into the double jump, which has no jump row itself, so a third jump in the air
    // is impossible.
    Add<EvnDoubleJump>(JUMPING, DOUBLE_JUMPING);

    Add<EvnOnFloor>(DOUBLE_JUMPING, SLIDING);
    AddDeadTransitions(DOUBLE_JUMPING);
    Add<EvnHitWall>(DOUBLE_JUMPING, HIT_WALL);

    Add<EvnHitWallEnd>(HIT_WALL, SLIDING);
    AddDeadTransitions(HIT_WALL);

    Add<EvnOnFloor>(ON_AIR, SLIDING);
    Add<EvnHitWall>(ON_AIR, HIT_WALL);
    AddDeadTransitions(ON_AIR);
    // A rival who has ridden off an edge can still jump, and from there double jump.
    Add<EvnJump>(ON_AIR, JUMPING);
}

}  // namespace vallundo
