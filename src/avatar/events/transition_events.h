#pragma once

#include "avatar/events/event.h"
#include "core/entity_types.h"

namespace vallundo {

/// Declares a predicate with its own code and nothing else of its own.
#define VALLUNDO_AVATAR_EVENT(Name, Code)   \
    class Name : public IEvent {            \
    public:                                 \
        Name() : IEvent(EventCode::Code) {} \
        bool Check() override;              \
    }

// The rider's input.

/// Jump pressed, on the floor or just off it, and the mount allows it.
VALLUNDO_AVATAR_EVENT(EvnJump, EVN_JUMP);
/// Jump pressed in the air, not yet falling too fast.
VALLUNDO_AVATAR_EVENT(EvnDoubleJump, EVN_DJUMP);
VALLUNDO_AVATAR_EVENT(EvnSnowmobileDoubleJump, EVN_SNOWMOBILE_DJUMP);
/// On the floor with the jump button held through the landing, or held since before the last touch of the floor.
VALLUNDO_AVATAR_EVENT(EvnSprint, EVN_SPRINT);
VALLUNDO_AVATAR_EVENT(EvnStopSprint, EVN_STOP_SPRINT);
/// Brake; with a tilt, only below the minimum speed.
VALLUNDO_AVATAR_EVENT(EvnBrake, EVN_BRAKE);
/// Brake with a tilt at the minimum speed or faster.
VALLUNDO_AVATAR_EVENT(EvnSlalom, EVN_SLALOM);
VALLUNDO_AVATAR_EVENT(EvnStopBrake, EVN_STOP_BRAKE);
VALLUNDO_AVATAR_EVENT(EvnSnowmobileBrake, EVN_SNOWMOBILE_BRAKE);
VALLUNDO_AVATAR_EVENT(EvnStomp, EVN_STOMP);
/// Never holds.
VALLUNDO_AVATAR_EVENT(EvnJumpToStomp, EVN_JUMP_TO_STOMP);

/// The slalom's condition, in the first moments of braking.
class EvnSlalomFromBrake : public IEvent {
public:
    static constexpr float BRAKE_TO_SLALOM_TIME_TOLERANCE = 0.25f;

    EvnSlalomFromBrake() : IEvent(EventCode::EVN_SLALOM_FROM_BRAKE) {}
    bool Check() override;
};

// Floor, walls and rails.

VALLUNDO_AVATAR_EVENT(EvnOnFloor, EVN_ON_FLOOR);
VALLUNDO_AVATAR_EVENT(EvnNotOnFloor, EVN_NOT_ON_FLOOR);

/// Slowed down against something big ahead, with no wall resistance to keep the rider going.
class EvnHitWall : public IEvent {
public:
    /// A mount that resists walls gives way once it has been this slow for so long.
    static constexpr float IGNORE_HIT_WALL_RESISTANCE_AFTER_TIME = 2.0f;

    EvnHitWall() : IEvent(EventCode::EVN_HIT_WALL) {}
    bool Check() override;
};

/// The bounce has lasted long enough, has come down on something, and its animation is over.
VALLUNDO_AVATAR_EVENT(EvnHitWallEnd, EVN_HIT_WALL_END);
VALLUNDO_AVATAR_EVENT(EvnSideImpact, EVN_SIDE_IMPACT);
VALLUNDO_AVATAR_EVENT(EvnTouchRail, EVN_TOUCH_RAIL);
VALLUNDO_AVATAR_EVENT(EvnGrindingReachsEndOfRail, EVN_GRINDING_REACHS_END_OF_RAIL);
/// Just above water, within the track's width.
VALLUNDO_AVATAR_EVENT(EvnWaterSkip, EVN_WATER_SKIP);

// One-step hits.

VALLUNDO_AVATAR_EVENT(EvnAcceleratorHit, EVN_ACCELERATOR_HIT);
VALLUNDO_AVATAR_EVENT(EvnWarpHit, EVN_WARP_HIT);
VALLUNDO_AVATAR_EVENT(EvnPortalEnterHit, EVN_PORTAL_ENTER_HIT);
VALLUNDO_AVATAR_EVENT(EvnPortalExitHit, EVN_PORTAL_EXIT_HIT);
VALLUNDO_AVATAR_EVENT(EvnJetpackHit, EVN_JETPACK_HIT);
VALLUNDO_AVATAR_EVENT(EvnSnowballHit, EVN_SNOWBALL_HIT);
VALLUNDO_AVATAR_EVENT(EvnSnowmobileHit, EVN_SNOWMOBILE_HIT);
VALLUNDO_AVATAR_EVENT(EvnBirdHit, EVN_BIRD_HIT);

// Mounts.

/// Jetpack with fuel, and its height held, or the jump button held long enough or in the air.
class EvnUseJetpack : public IEvent {
public:
    static constexpr float HOLDING_JUMP_ACTIVATES_JETPACK_TIME = 0.4f;

    EvnUseJetpack() : IEvent(EventCode::EVN_USE_JETPACK) {}
    bool Check() override;
};

VALLUNDO_AVATAR_EVENT(EvnStopUsingJetpack, EVN_STOP_USING_JETPACK);
VALLUNDO_AVATAR_EVENT(EvnUnequipJetpack, EVN_UNEQUIP_JETPACK);
VALLUNDO_AVATAR_EVENT(EvnStopUsingBird, EVN_STOP_USING_BIRD);
VALLUNDO_AVATAR_EVENT(EvnSnowballDestroyed, EVN_SNOWBALL_DESTROYED);
VALLUNDO_AVATAR_EVENT(EvnSnowmobileDestroyed, EVN_SNOWMOBILE_DESTROYED);

/// The active mount is of one kind. Files under the code of EvnAlways.
class EvnVehicleEquipped : public IEvent {
public:
    explicit EvnVehicleEquipped(VehicleType vehicleType) : IEvent(EventCode::EVN_ALWAYS), vehicleType(vehicleType) {}
    bool Check() override;

private:
    VehicleType vehicleType;
};

// Timers, ends and deaths.

VALLUNDO_AVATAR_EVENT(EvnAlways, EVN_ALWAYS);
VALLUNDO_AVATAR_EVENT(EvnAcceleratorEnd, EVN_ACCELERATOR_END);
VALLUNDO_AVATAR_EVENT(EvnWarpEnd, EVN_WARP_END);
VALLUNDO_AVATAR_EVENT(EvnPortalEnterEnd, EVN_PORTAL_ENTER_END);
VALLUNDO_AVATAR_EVENT(EvnPortalExitEnd, EVN_PORTAL_EXIT_END);
VALLUNDO_AVATAR_EVENT(EvnTouchLava, EVN_TOUCH_LAVA);
VALLUNDO_AVATAR_EVENT(EvnTouchAcid, EVN_TOUCH_ACID);
VALLUNDO_AVATAR_EVENT(EvnDead, EVN_DEAD);
VALLUNDO_AVATAR_EVENT(EvnSafetySpring, EVN_SAFETY_SPRING);
/// Lives left, and the wait after death is over or skipped.
VALLUNDO_AVATAR_EVENT(EvnRespawn, EVN_RESPAWN);

/// Off the track, with no track further on below to land on.
class EvnDeadFall : public IEvent {
public:
    EvnDeadFall() : IEvent(EventCode::EVN_DEAD_FALL) {}
    bool Check() override;

protected:
    explicit EvnDeadFall(EventCode code) : IEvent(code) {}
};

/// A fall inside the snowball of a challenge that is ridden in one: that kills.
class EvnDeadFallMobSnowball : public EvnDeadFall {
public:
    EvnDeadFallMobSnowball() : EvnDeadFall(EventCode::EVN_DEAD_FALL_MOB_SNOWBALL) {}
    bool Check() override;
};

#undef VALLUNDO_AVATAR_EVENT

}  // namespace vallundo
