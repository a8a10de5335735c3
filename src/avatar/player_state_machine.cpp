/*
 * Builds the table that says which action the rider may move to from which action, and on what
 * event. InitActions creates the action objects; InitEventMatrix adds rows of origin, event and
 * target, and three helpers hold the rows that several states share. A move is ruled out by
 * leaving its row out, so a gap in a block is part of the rules. AddDeadTransitions runs first,
 * because the snowball states later replace one of the rows it adds.
 */
#include "avatar/player_state_machine.h"

#include <array>

#include "avatar/actions/air_actions.h"
#include "avatar/actions/death_actions.h"
#include "avatar/actions/grinding.h"
#include "avatar/actions/ground_actions.h"
#include "avatar/actions/hit_wall.h"
#include "avatar/actions/respawn_actions.h"
#include "avatar/actions/vehicles/bird_actions.h"
#include "avatar/actions/vehicles/jetpack_actions.h"
#include "avatar/actions/vehicles/snowball_actions.h"
#include "avatar/actions/vehicles/snowmobile_actions.h"
#include "avatar/actions/warp_actions.h"
#include "avatar/avatar.h"
#include "avatar/events/transition_events.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

REGISTER_COMPONENT(PlayerStateMachine);

void PlayerStateMachine::InitActions() {
    // The pointer is dereferenced here without a test, so the rider must exist before this runs.
    // Each action is built on this reference and handed over to the machine.
    Avatar& rider = *GetAvatar();
    AddAction(std::make_unique<ActSliding>(rider));
    AddAction(std::make_unique<ActSpriting>(rider));
    AddAction(std::make_unique<ActJumping>(rider));
    AddAction(std::make_unique<ActDoubleJumping>(rider));
    AddAction(std::make_unique<ActStomping>(rider));
    AddAction(std::make_unique<ActStompingFake>(rider));
    AddAction(std::make_unique<ActOnAir>(rider));
    AddAction(std::make_unique<ActHitWall>(rider));
    AddAction(std::make_unique<ActSideImpact>(rider));
    AddAction(std::make_unique<ActGrinding>(rider));
    AddAction(std::make_unique<ActGrindingJumping>(rider));
    AddAction(std::make_unique<ActBraking>(rider));
    AddAction(std::make_unique<ActAccelerator>(rider));
    AddAction(std::make_unique<ActSlaloming>(rider));
    AddAction(std::make_unique<ActWaterSkipping>(rider));
    AddAction(std::make_unique<ActWarp>(rider));
    AddAction(std::make_unique<ActPortalEnter>(rider));
    AddAction(std::make_unique<ActPortalExit>(rider));
    AddAction(std::make_unique<ActSlidingVehicleSwitch>(rider));
    AddAction(std::make_unique<ActMobFinished>(rider));
    AddAction(std::make_unique<ActWaitingVersusStart>(rider));
    AddAction(std::make_unique<ActVersusFinished>(rider));
    AddAction(std::make_unique<ActPlayerDead>(rider));
    AddAction(std::make_unique<ActPlayerDeadByFall>(rider));
    AddAction(std::make_unique<ActPlayerDeadByLava>(rider));
    AddAction(std::make_unique<ActPlayerDeadByAcid>(rider));
    AddAction(std::make_unique<ActPlayerRespawning>(rider));
    AddAction(std::make_unique<ActSafetySpring>(rider));
    // Mounts.
    AddAction(std::make_unique<ActEquipJetpack>(rider));
    AddAction(std::make_unique<ActUnequipJetpack>(rider));
    AddAction(std::make_unique<ActUsingJetpack>(rider));
    AddAction(std::make_unique<ActEquipBird>(rider));
    AddAction(std::make_unique<ActUsingBird>(rider));
    AddAction(std::make_unique<ActSnowballSliding>(rider));
    AddAction(std::make_unique<ActSnowballJumping>(rider));
    AddAction(std::make_unique<ActSnowballOnAir>(rider));
    AddAction(std::make_unique<ActSnowballEquipJetpack>(rider));
    AddAction(std::make_unique<ActSnowmobileSliding>(rider));
    AddAction(std::make_unique<ActSnowmobileJumping>(rider));
    AddAction(std::make_unique<ActSnowmobileDoubleJumping>(rider));
    AddAction(std::make_unique<ActSnowmobileOnAir>(rider));
    AddAction(std::make_unique<ActSnowmobileBraking>(rider));
    AddAction(std::make_unique<ActSnowmobileEquipJetpack>(rider));
    AddAction(std::make_unique<ActSnowmobileSideImpact>(rider));
}

void PlayerStateMachine::AddDeadTransitions() {
    using enum ActionCode;
    // States that a new death does not interrupt: the rider is already dead, is being brought
    // back, or has finished. Without the list, touching lava while DEAD would move him to
    // DEAD_BY_LAVA.
    static constexpr std::array IGNORED{RESPAWNING,   SAFETY_SPRING, DEAD,         DEAD_BY_ACID,
                                        DEAD_BY_FALL, DEAD_BY_LAVA,  MOB_FINISHED, VERSUS_FINISHED};
    // The target comes first in these calls, whereas Add takes the origin first.
    AddEventTransitionFromAllStates(DEAD_BY_LAVA, MakeEvent<EvnTouchLava>(), IGNORED);
    AddEventTransitionFromAllStates(DEAD_BY_ACID, MakeEvent<EvnTouchAcid>(), IGNORED);
    AddEventTransitionFromAllStates(DEAD_BY_FALL, MakeEvent<EvnDeadFall>(), IGNORED);
    AddEventTransitionFromAllStates(DEAD, MakeEvent<EvnDead>(), IGNORED);
}

// For states that answer both boosts. ACCELERATOR, SPRINTING, WATER_SKIPPING and USING_BIRD spell
// out their rows instead, since they take only one of the two or list them apart.
void PlayerStateMachine::AddBoostTransitions(ActionCode from) {
    Add<EvnAcceleratorHit>(from, ActionCode::ACCELERATOR);
    Add<EvnWarpHit>(from, ActionCode::WARP);
}

// Snowball and snowmobile targets are passed in because they depend on where the rider is: SLIDING
// passes the two sliding states, JUMPING the two on-air ones. The other five targets are the same
// from everywhere.
void PlayerStateMachine::AddVehicleTransitions(ActionCode from, ActionCode snowball, ActionCode snowmobile) {
    using enum ActionCode;
    Add<EvnSnowballHit>(from, snowball);
    Add<EvnSnowmobileHit>(from, snowmobile);
    Add<EvnJetpackHit>(from, EQUIP_JETPACK);
    Add<EvnUnequipJetpack>(from, UNEQUIP_JETPACK);
    Add<EvnBirdHit>(from, EQUIP_BIRD);
    Add<EvnPortalEnterHit>(from, PORTAL_ENTER);
    Add<EvnPortalExitHit>(from, PORTAL_EXIT);
}

void PlayerStateMachine::InitEventMatrix() {
    using enum ActionCode;
    AddDeadTransitions();

    Add<EvnTouchRail>(SLIDING, GRINDING);
    AddBoostTransitions(SLIDING);
    Add<EvnUseJetpack>(SLIDING, USING_JETPACK);
    AddVehicleTransitions(SLIDING, SNOWBALL_SLIDING, SNOWMOBILE_SLIDING);
    Add<EvnJump>(SLIDING, JUMPING);
    // Several actions end in SLIDING without looking at the floor, such as HIT_WALL and
    // UNEQUIP_JETPACK. This row then moves a rider who is in the air on to ON_AIR.
    Add<EvnNotOnFloor>(SLIDING, ON_AIR);
    Add<EvnSprint>(SLIDING, SPRINTING);
    Add<EvnHitWall>(SLIDING, HIT_WALL);
    Add<EvnBrake>(SLIDING, BRAKING);
    Add<EvnSlalom>(SLIDING, SLALOMING);
    Add<EvnSideImpact>(SLIDING, SIDE_IMPACT);

    Add<EvnUseJetpack>(SLALOMING, USING_JETPACK);
    AddVehicleTransitions(SLALOMING, SNOWBALL_SLIDING, SNOWMOBILE_SLIDING);
    Add<EvnTouchRail>(SLALOMING, GRINDING);
    // A slalom ends on the same event as a brake. There is no jump row here, so a jump has to go
    // through SLIDING first.
    Add<EvnStopBrake>(SLALOMING, SLIDING);
    Add<EvnBrake>(SLALOMING, BRAKING);
    Add<EvnHitWall>(SLALOMING, HIT_WALL);
    Add<EvnNotOnFloor>(SLALOMING, ON_AIR);

    Add<EvnTouchRail>(ACCELERATOR, GRINDING);
    Add<EvnUseJetpack>(ACCELERATOR, USING_JETPACK);
    AddVehicleTransitions(ACCELERATOR, SNOWBALL_SLIDING, SNOWMOBILE_SLIDING);
    // A further accelerator hit leads back to the same state. EvnWarpHit has no row, which is why
    // AddBoostTransitions is not used.
    Add<EvnAcceleratorHit>(ACCELERATOR, ACCELERATOR);
    Add<EvnAcceleratorEnd>(ACCELERATOR, SLIDING);
    Add<EvnBrake>(ACCELERATOR, BRAKING);
    Add<EvnSlalom>(ACCELERATOR, SLALOMING);
    Add<EvnHitWall>(ACCELERATOR, HIT_WALL);
    Add<EvnJump>(ACCELERATOR, JUMPING);

    // A warp or portal can be entered in a snowball or on a snowmobile, so these three do not end
    // in SLIDING directly: the switch state picks the sliding action that fits the vehicle.
    Add<EvnWarpEnd>(WARP, SLIDING_VEHICLE_SWITCH);
    Add<EvnPortalEnterEnd>(PORTAL_ENTER, SLIDING_VEHICLE_SWITCH);
    Add<EvnPortalExitEnd>(PORTAL_EXIT, SLIDING_VEHICLE_SWITCH);

    Add<EvnTouchRail>(BRAKING, GRINDING);
    Add<EvnUseJetpack>(BRAKING, USING_JETPACK);
    AddVehicleTransitions(BRAKING, SNOWBALL_SLIDING, SNOWMOBILE_SLIDING);
    Add<EvnStopBrake>(BRAKING, SLIDING);
    // Braking turns into a slalom on an event of its own, not on the EvnSlalom that SLIDING and
    // ACCELERATOR use.
    Add<EvnSlalomFromBrake>(BRAKING, SLALOMING);
    Add<EvnHitWall>(BRAKING, HIT_WALL);
    Add<EvnNotOnFloor>(BRAKING, ON_AIR);

    // Only the accelerator is answered while sprinting, not the warp; EvnJump has no row either.
    Add<EvnAcceleratorHit>(SPRINTING, ACCELERATOR);
    Add<EvnTouchRail>(SPRINTING, GRINDING);
    Add<EvnUseJetpack>(SPRINTING, USING_JETPACK);
    AddVehicleTransitions(SPRINTING, SNOWBALL_SLIDING, SNOWMOBILE_SLIDING);
    Add<EvnStopSprint>(SPRINTING, SLIDING);
    Add<EvnHitWall>(SPRINTING, HIT_WALL);
    Add<EvnNotOnFloor>(SPRINTING, ON_AIR);

    // Apart from the deaths, the floor alone decides how a side impact ends: no pickup, rail or
    // wall is answered until then.
    Add<EvnOnFloor>(SIDE_IMPACT, SLIDING);
    Add<EvnNotOnFloor>(SIDE_IMPACT, ON_AIR);

    Add<EvnTouchRail>(JUMPING, GRINDING);
    Add<EvnUseJetpack>(JUMPING, USING_JETPACK);
    // The rider is in the air, so a vehicle picked up here starts in its on-air state and reaches
    // its sliding state through its own EvnOnFloor row.
    AddVehicleTransitions(JUMPING, SNOWBALL_ON_AIR, SNOWMOBILE_ON_AIR);
    AddBoostTransitions(JUMPING);
    Add<EvnWaterSkip>(JUMPING, WATER_SKIPPING);
    Add<EvnSprint>(JUMPING, SPRINTING);
    Add<EvnOnFloor>(JUMPING, SLIDING);
    Add<EvnHitWall>(JUMPING, HIT_WALL);
    Add<EvnDoubleJump>(JUMPING, DOUBLE_JUMPING);
    Add<EvnStomp>(JUMPING, STOMPING);
    // Only a first jump has this way into FAKE_STOMPING; DOUBLE_JUMPING and GRINDING_JUMPING
    // answer EvnStomp alone.
    Add<EvnJumpToStomp>(JUMPING, FAKE_STOMPING);

    // EvnDoubleJump has no row here, so there is no third jump in a row. Skipping on water opens a
    // new one: DOUBLE_JUMPING, WATER_SKIPPING, DOUBLE_JUMPING.
    AddBoostTransitions(DOUBLE_JUMPING);
    Add<EvnTouchRail>(DOUBLE_JUMPING, GRINDING);
    Add<EvnWaterSkip>(DOUBLE_JUMPING, WATER_SKIPPING);
    AddVehicleTransitions(DOUBLE_JUMPING, SNOWBALL_ON_AIR, SNOWMOBILE_ON_AIR);
    Add<EvnUseJetpack>(DOUBLE_JUMPING, USING_JETPACK);
    Add<EvnSprint>(DOUBLE_JUMPING, SPRINTING);
    Add<EvnOnFloor>(DOUBLE_JUMPING, SLIDING);
    Add<EvnHitWall>(DOUBLE_JUMPING, HIT_WALL);
    Add<EvnStomp>(DOUBLE_JUMPING, STOMPING);

    // Both dives share the same exits. None of them is a jump or another stomp, so a dive once
    // begun is not broken off that way.
    for (const ActionCode dive : {STOMPING, FAKE_STOMPING}) {
        AddBoostTransitions(dive);
        Add<EvnTouchRail>(dive, GRINDING);
        Add<EvnWaterSkip>(dive, WATER_SKIPPING);
        AddVehicleTransitions(dive, SNOWBALL_ON_AIR, SNOWMOBILE_ON_AIR);
        Add<EvnUseJetpack>(dive, USING_JETPACK);
        Add<EvnSprint>(dive, SPRINTING);
        Add<EvnOnFloor>(dive, SLIDING);
        Add<EvnHitWall>(dive, HIT_WALL);
    }

    // Written out rather than taken from AddVehicleTransitions, because that would add the two
    // portal rows, which this state does not have.
    Add<EvnWarpHit>(WATER_SKIPPING, WARP);
    Add<EvnTouchRail>(WATER_SKIPPING, GRINDING);
    Add<EvnSnowballHit>(WATER_SKIPPING, SNOWBALL_ON_AIR);
    Add<EvnSnowmobileHit>(WATER_SKIPPING, SNOWMOBILE_ON_AIR);
    Add<EvnJetpackHit>(WATER_SKIPPING, EQUIP_JETPACK);
    Add<EvnUnequipJetpack>(WATER_SKIPPING, UNEQUIP_JETPACK);
    Add<EvnBirdHit>(WATER_SKIPPING, EQUIP_BIRD);
    Add<EvnWaterSkip>(WATER_SKIPPING, WATER_SKIPPING);
    Add<EvnUseJetpack>(WATER_SKIPPING, USING_JETPACK);
    Add<EvnDoubleJump>(WATER_SKIPPING, DOUBLE_JUMPING);
    Add<EvnOnFloor>(WATER_SKIPPING, SLIDING);
    Add<EvnHitWall>(WATER_SKIPPING, HIT_WALL);
    Add<EvnAcceleratorHit>(WATER_SKIPPING, ACCELERATOR);

    // Besides the deaths this is the only way out, so no other event cuts the wall hit short.
    Add<EvnHitWallEnd>(HIT_WALL, SLIDING);

    AddBoostTransitions(ON_AIR);
    Add<EvnTouchRail>(ON_AIR, GRINDING);
    Add<EvnWaterSkip>(ON_AIR, WATER_SKIPPING);
    AddVehicleTransitions(ON_AIR, SNOWBALL_ON_AIR, SNOWMOBILE_ON_AIR);
    Add<EvnUseJetpack>(ON_AIR, USING_JETPACK);
    // A rider who left the ground without jumping still has his first jump. It leads to JUMPING,
    // and only from there to a double jump or a stomp, for which ON_AIR has no rows.
    Add<EvnJump>(ON_AIR, JUMPING);
    Add<EvnSprint>(ON_AIR, SPRINTING);
    Add<EvnOnFloor>(ON_AIR, SLIDING);
    Add<EvnHitWall>(ON_AIR, HIT_WALL);

    // On a rail the rider answers only a jump, the end of the rail and the deaths; vehicles,
    // boosts and walls have no rows.
    Add<EvnJump>(GRINDING, GRINDING_JUMPING);
    Add<EvnGrindingReachsEndOfRail>(GRINDING, ON_AIR);

    AddBoostTransitions(GRINDING_JUMPING);
    Add<EvnTouchRail>(GRINDING_JUMPING, GRINDING);
    AddVehicleTransitions(GRINDING_JUMPING, SNOWBALL_ON_AIR, SNOWMOBILE_ON_AIR);
    Add<EvnUseJetpack>(GRINDING_JUMPING, USING_JETPACK);
    Add<EvnWaterSkip>(GRINDING_JUMPING, WATER_SKIPPING);
    // A jump off a rail counts as the first jump, so a double jump may follow it.
    Add<EvnDoubleJump>(GRINDING_JUMPING, DOUBLE_JUMPING);
    Add<EvnSprint>(GRINDING_JUMPING, SPRINTING);
    Add<EvnOnFloor>(GRINDING_JUMPING, SLIDING);
    Add<EvnStomp>(GRINDING_JUMPING, STOMPING);
    Add<EvnHitWall>(GRINDING_JUMPING, HIT_WALL);

    // The vehicle rows are written out because EvnBirdHit is left out: a bird is not picked up
    // while the jetpack is in use. EvnOnFloor is absent too, so touching the ground does not end
    // the flight; EvnStopUsingJetpack does, by way of ON_AIR.
    AddBoostTransitions(USING_JETPACK);
    Add<EvnTouchRail>(USING_JETPACK, GRINDING);
    Add<EvnSnowballHit>(USING_JETPACK, SNOWBALL_ON_AIR);
    Add<EvnSnowmobileHit>(USING_JETPACK, SNOWMOBILE_ON_AIR);
    Add<EvnJetpackHit>(USING_JETPACK, EQUIP_JETPACK);
    Add<EvnUnequipJetpack>(USING_JETPACK, UNEQUIP_JETPACK);
    Add<EvnPortalEnterHit>(USING_JETPACK, PORTAL_ENTER);
    Add<EvnPortalExitHit>(USING_JETPACK, PORTAL_EXIT);
    Add<EvnStopUsingJetpack>(USING_JETPACK, ON_AIR);
    Add<EvnHitWall>(USING_JETPACK, HIT_WALL);

    // No vehicle, portal, rail or accelerator row: in flight on the bird, only a wall, the end of
    // the ride, a warp or a death changes the state.
    Add<EvnHitWall>(USING_BIRD, HIT_WALL);
    Add<EvnStopUsingBird>(USING_BIRD, ON_AIR);
    Add<EvnWarpHit>(USING_BIRD, WARP);

    // Falling off the track inside a snowball throws the rider back with a spring, unless a challenge rides in one.
    for (const ActionCode rolling : {SNOWBALL_SLIDING, SNOWBALL_JUMPING, SNOWBALL_ON_AIR}) {
        // AddDeadTransitions has already given these states EvnDeadFall with the target
        // DEAD_BY_FALL. It has to go before the new rows are added, or the same event would have
        // two targets. The lava, acid and EvnDead rows stay.
        RemoveEventTransition(rolling, DEAD_BY_FALL);
        Add<EvnDeadFallMobSnowball>(rolling, DEAD_BY_FALL);
        Add<EvnDeadFall>(rolling, SAFETY_SPRING);
        AddBoostTransitions(rolling);
        Add<EvnPortalEnterHit>(rolling, PORTAL_ENTER);
        Add<EvnPortalExitHit>(rolling, PORTAL_EXIT);
        Add<EvnSnowballHit>(rolling, rolling == SNOWBALL_JUMPING ? ON_AIR : rolling);
        // A separate equip state keeps the rider in the snowball: it returns to a snowball state,
        // whereas EQUIP_JETPACK ends in SLIDING or ON_AIR.
        Add<EvnJetpackHit>(rolling, SNOWBALL_EQUIP_JETPACK);
        // Only the rolling state on the ground can jump or lose the floor; the two in the air wait
        // for landing. There is no double jump in a snowball.
        if (rolling == SNOWBALL_SLIDING) {
            Add<EvnJump>(rolling, SNOWBALL_JUMPING);
            Add<EvnNotOnFloor>(rolling, SNOWBALL_ON_AIR);
        } else {
            Add<EvnOnFloor>(rolling, SNOWBALL_SLIDING);
        }
        // Used in the air as well: the rider then passes through SLIDING, whose EvnNotOnFloor row
        // sends him to ON_AIR.
        Add<EvnSnowballDestroyed>(rolling, SLIDING);
        Add<EvnHitWall>(rolling, HIT_WALL);
    }

    Add<EvnOnFloor>(SNOWBALL_EQUIP_JETPACK, SNOWBALL_SLIDING);
    Add<EvnNotOnFloor>(SNOWBALL_EQUIP_JETPACK, SNOWBALL_ON_AIR);

    for (const ActionCode riding :
         {SNOWMOBILE_SLIDING, SNOWMOBILE_JUMPING, SNOWMOBILE_DOUBLE_JUMPING, SNOWMOBILE_ON_AIR, SNOWMOBILE_BRAKING}) {
        // Decides what a second snowmobile does: SNOWMOBILE_SLIDING and SNOWMOBILE_BRAKING stay as
        // they are, while a hit in SNOWMOBILE_DOUBLE_JUMPING goes to SNOWMOBILE_ON_AIR. No state
        // in this loop answers a snowball.
        const bool onFloor = riding == SNOWMOBILE_SLIDING || riding == SNOWMOBILE_BRAKING;
        AddBoostTransitions(riding);
        Add<EvnBirdHit>(riding, EQUIP_BIRD);
        Add<EvnPortalEnterHit>(riding, PORTAL_ENTER);
        Add<EvnPortalExitHit>(riding, PORTAL_EXIT);
        Add<EvnSnowmobileHit>(riding, onFloor ? riding : SNOWMOBILE_ON_AIR);
        Add<EvnJetpackHit>(riding, SNOWMOBILE_EQUIP_JETPACK);
        Add<EvnHitWall>(riding, HIT_WALL);
        if (riding == SNOWMOBILE_SLIDING) {
            Add<EvnJump>(riding, SNOWMOBILE_JUMPING);
            Add<EvnNotOnFloor>(riding, SNOWMOBILE_ON_AIR);
            Add<EvnSnowmobileBrake>(riding, SNOWMOBILE_BRAKING);
        } else if (riding == SNOWMOBILE_BRAKING) {
            Add<EvnStopBrake>(riding, SNOWMOBILE_SLIDING);
            Add<EvnJump>(riding, SNOWMOBILE_JUMPING);
            Add<EvnNotOnFloor>(riding, SNOWMOBILE_ON_AIR);
        } else {
            // The double jump follows only a real jump. SNOWMOBILE_ON_AIR has neither jump row, so
            // a snowmobile that drove off an edge has to land first.
            if (riding == SNOWMOBILE_JUMPING) {
                Add<EvnSnowmobileDoubleJump>(riding, SNOWMOBILE_DOUBLE_JUMPING);
            }
            Add<EvnOnFloor>(riding, SNOWMOBILE_SLIDING);
        }
        Add<EvnSideImpact>(riding, SNOWMOBILE_SIDE_IMPACT);
        Add<EvnSnowmobileDestroyed>(riding, SLIDING);
    }

    // As with the snowball, the two floor events put the rider back on the vehicle he was riding.
    Add<EvnOnFloor>(SNOWMOBILE_EQUIP_JETPACK, SNOWMOBILE_SLIDING);
    Add<EvnNotOnFloor>(SNOWMOBILE_EQUIP_JETPACK, SNOWMOBILE_ON_AIR);

    // The impact may also wreck the snowmobile; then the rider goes on without it in SLIDING.
    Add<EvnSnowmobileDestroyed>(SNOWMOBILE_SIDE_IMPACT, SLIDING);
    Add<EvnOnFloor>(SNOWMOBILE_SIDE_IMPACT, SNOWMOBILE_SLIDING);
    Add<EvnNotOnFloor>(SNOWMOBILE_SIDE_IMPACT, SNOWMOBILE_ON_AIR);

    // One of these two events fits wherever the rider is, so equipping is a short stop on the way
    // and not a state to stay in.
    Add<EvnOnFloor>(EQUIP_JETPACK, SLIDING);
    Add<EvnNotOnFloor>(EQUIP_JETPACK, ON_AIR);

    // The extra argument narrows the event to one vehicle type, so the same event can have two
    // targets from this state. EvnAlways covers a rider with neither vehicle.
    Add<EvnVehicleEquipped>(SLIDING_VEHICLE_SWITCH, SNOWMOBILE_SLIDING, VehicleType::Snowmobile);
    Add<EvnVehicleEquipped>(SLIDING_VEHICLE_SWITCH, SNOWBALL_SLIDING, VehicleType::Snowball);
    Add<EvnAlways>(SLIDING_VEHICLE_SWITCH, SLIDING);

    Add<EvnAlways>(UNEQUIP_JETPACK, SLIDING);
    Add<EvnAlways>(EQUIP_BIRD, USING_BIRD);

    // A dead rider has no other row than the respawn, as the death rows skip these states.
    // RESPAWNING and SAFETY_SPRING are given no rows out of them in this table.
    for (const ActionCode death : {DEAD, DEAD_BY_ACID, DEAD_BY_LAVA}) {
        Add<EvnRespawn>(death, RESPAWNING);
    }
    Add<EvnRespawn>(DEAD_BY_FALL, RESPAWNING);
    // A fall is the only death that a safety spring can undo. In a snowball the rider gets there
    // without dying first, through the EvnDeadFall row above.
    Add<EvnSafetySpring>(DEAD_BY_FALL, SAFETY_SPRING);
}

}  // namespace vallundo
