#pragma once

#include "avatar/action_code.h"
#include "engine/math/vector.h"
#include "track/chunks/track_chunk_hit_info.h"

namespace vallundo {

/// What a rival knows in this frame, and what his brain asks of his controls. One for each rival; the brain's states
/// are shared by all, so everything of one rival lives here.
struct NpcBlackboard {
    // Tuning, copied from the rival's input.

    float alignTangentDistanceTolerance = 0.1f;  ///< Of the half-width: near enough to the wanted line.
    float detectCollisionDistance = 30.0f;       ///< Metres ahead that he looks for obstacles.
    float detectJumpDistance = 5.0f;             ///< Metres before a chunk's end that he looks for a gap after it.
    float maxChunkCenterDistance = 0.9f;         ///< Of the half-width: nearer the edge sends him back in.

    // What he knows.

    ActionCode state = ActionCode::NONE;     ///< His action.
    float stateTime = 0.0f;                  ///< Seconds in it.
    TrackChunkHitInfo lastHitInfo;           ///< The floor below him.
    float normalizedTangentDistance = 0.0f;  ///< Sideways: -1 at the left edge, 1 at the right, along the tangent.
    Vec3 position;
    Vec3 forward;

    // What he wants.

    float alignTangentDistance = 0.0f;  ///< The line he steers for, normalised as above.
    float moveDirection = 1.0f;         ///< -1 or 1: the side toward which he moves.
    bool avoidingObstacle = false;
    float dontJumpToAvoidObstacleCooldownTime = 0.0f;  ///< Seconds; while above 0 a swerve is preferred to a jump.

    // His controls.

    float HorizontalRotation = 0.0f;  ///< Steering, -1 to 1.
    bool Jump = false;
    bool UseVehicle = false;
};

}  // namespace vallundo
