/*
 * Steers a rival along a wanted line across the track, through small states that read and write
 * his blackboard. Each update answers the state for the next one: idle hands over to the sideways
 * move, which hands back once he is there. The double jump also ends in idle.
 */
#include "avatar/npcs/npc_states.h"

#include <algorithm>

#include "avatar/npcs/npc_blackboard.h"

namespace vallundo {

NpcStateIdle NpcStates::idle;
NpcStateMoveToSide NpcStates::moveToTheSide;
NpcStateDoubleJump NpcStates::doubleJump;

NpcState* NpcState::Update(NpcBlackboard&) {
    return this;
}

NpcState* NpcStateIdle::Update(NpcBlackboard& blackboard) {
    blackboard.HorizontalRotation = 0.0f;
    const float off = blackboard.normalizedTangentDistance - blackboard.alignTangentDistance;
    if (off > blackboard.alignTangentDistanceTolerance) {
        blackboard.moveDirection = -1.0f;
        return &NpcStates::moveToTheSide;
    }
    if (off < -blackboard.alignTangentDistanceTolerance) {
        blackboard.moveDirection = 1.0f;
        return &NpcStates::moveToTheSide;
    }
    return this;
}

// Moving right to a line at 0.5 with a tolerance of 0.1, he aims at 0.45. At 0.35 he steers at
// 0.5, and past 0.45 he goes idle, already within the tolerance.
NpcState* NpcStateMoveToSide::Update(NpcBlackboard& blackboard) {
    // Aims a little short of the line, so that he stops on it rather than beyond.
    const float target =
        blackboard.alignTangentDistance - blackboard.moveDirection * blackboard.alignTangentDistanceTolerance * 0.5f;
    const float off = blackboard.normalizedTangentDistance - target;
    if (blackboard.moveDirection * off > 0.0f) {
        return &NpcStates::idle;
    }
    blackboard.HorizontalRotation = std::clamp(off / -STEERING_RANGE, -1.0f, 1.0f);
    return this;
}

NpcState* NpcStateDoubleJump::Update(NpcBlackboard& blackboard) {
    switch (blackboard.state) {
        case ActionCode::SLIDING:
        case ActionCode::SPRINTING:
            blackboard.Jump = true;
            return this;
        case ActionCode::JUMPING:
            if (blackboard.stateTime > SECOND_JUMP_DELAY) {
                blackboard.Jump = true;
            }
            return this;
        default:
            return &NpcStates::idle;
    }
}

}  // namespace vallundo
