#pragma once

namespace vallundo {

struct NpcBlackboard;

/// One state of a rival's steering. The states hold nothing of their own: every rival uses the same instances, and
/// all that is his lives in his blackboard.
class NpcState {
public:
    virtual ~NpcState() = default;
    /// Steers through the blackboard and answers the state to use next.
    virtual NpcState* Update(NpcBlackboard& blackboard);
};

/// Rides straight, and sets off toward the wanted line once he has drifted from it.
class NpcStateIdle final : public NpcState {
public:
    NpcState* Update(NpcBlackboard& blackboard) override;
};

/// Steers toward the wanted line, harder the farther off it he is, until he is past it.
class NpcStateMoveToSide final : public NpcState {
public:
    /// The share of the half-width over which the steering grows from nothing to full.
    static constexpr float STEERING_RANGE = 0.2f;

    NpcState* Update(NpcBlackboard& blackboard) override;
};

/// Jumps, and jumps again once the first jump has lifted him.
class NpcStateDoubleJump final : public NpcState {
public:
    static constexpr float SECOND_JUMP_DELAY = 0.25f;  ///< Seconds into the jump.

    NpcState* Update(NpcBlackboard& blackboard) override;
};

/// The shared instances.
struct NpcStates {
    static NpcStateIdle idle;
    static NpcStateMoveToSide moveToTheSide;
    static NpcStateDoubleJump doubleJump;
};

}  // namespace vallundo
