#pragma once

namespace vallundo {

class NpcState;
struct NpcBlackboard;

/// A rival's look at the track ahead, five times a second: an obstacle in the way makes him swerve to a free side
/// or jump, a gap after his chunk makes him double-jump, and the track's edge sends him back toward the middle.
/// Between the looks his steering state keeps to what was chosen.
class NpcIA {
public:
    static constexpr int UPDATE_RATE = 5;  ///< Looks a second.
    static constexpr float UPDATE_RATE_TIME = 0.2f;

    /// Metres of the obstacle probes.
    static constexpr float OBSTACLE_CAST_RADIUS = 3.0f;
    static constexpr float PROBE_CAST_RADIUS = 1.0f;
    static constexpr float SIDE_PROBE_OFFSET = 8.0f;
    static constexpr float UP_PROBE_OFFSET = 4.0f;
    static constexpr float CAST_LOWERING = 0.5f;  ///< The probes start this far below his centre.
    /// A probe that meets something this much farther than the obstacle counts as free.
    static constexpr float FREE_PROBE_MARGIN = 5.0f;
    static constexpr float SWERVE_LINE = 0.9f;      ///< Of the half-width.
    static constexpr float SWERVE_COOLDOWN = 2.0f;  ///< Seconds in which he swerves rather than jumps.
    static constexpr float JUMP_CHANCE = 0.5f;
    static constexpr float DOUBLE_JUMP_CHANCE = 0.75f;

    /// The state to use: the given one between looks, else the outcome of the three checks.
    NpcState* Update(NpcBlackboard& blackboard, NpcState* state);

    NpcState* CheckEvasion(NpcBlackboard& blackboard, NpcState* state);
    NpcState* CheckJumpNoFloor(NpcBlackboard& blackboard, NpcState* state);
    NpcState* CheckCloseToChunkBorder(NpcBlackboard& blackboard, NpcState* state);

    float UpdateTime() const { return updateTime; }

private:
    float updateTime = 0.0f;
};

}  // namespace vallundo
