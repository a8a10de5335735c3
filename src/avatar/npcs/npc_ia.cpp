#include "avatar/npcs/npc_ia.h"

#include <optional>

#include "avatar/npcs/npc_blackboard.h"
#include "avatar/npcs/npc_states.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "run/layer_constants.h"
#include "track/chunks/track_chunk.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {

namespace {

constexpr float MIN_FORWARD_LENGTH = 0.00001f;

std::optional<RaycastHit> CastAhead(Vec3 from, Vec3 forward, float radius, float distance) {
    return Physics::SphereCast(Ray{from, forward}, radius, distance,
                               LayerConstants::LAYER_ALL_EXCEPT_CHUNK_AND_PICKUPS_MASK);
}

}  // namespace

NpcState* NpcIA::Update(NpcBlackboard& blackboard, NpcState* state) {
    updateTime -= Time::DeltaTime();
    if (updateTime > 0.0f) {
        return state;
    }
    state = CheckEvasion(blackboard, state);
    state = CheckJumpNoFloor(blackboard, state);
    state = CheckCloseToChunkBorder(blackboard, state);
    updateTime = UPDATE_RATE_TIME;
    return state;
}

NpcState* NpcIA::CheckEvasion(NpcBlackboard& blackboard, NpcState* state) {
    // Counts down once a look, not by the time between looks.
    blackboard.dontJumpToAvoidObstacleCooldownTime -= Time::DeltaTime();
    if (state == &NpcStates::doubleJump) {
        return state;
    }

    const TrackWaypoint& waypoint = blackboard.lastHitInfo.waypoint;
    const Vec3 normal = waypoint.Normal();
    const Vec3 tangent = waypoint.Tangent();
    const float forwardLength = Length(blackboard.forward);
    const Vec3 forward = forwardLength < MIN_FORWARD_LENGTH ? Vec3() : blackboard.forward / forwardLength;
    const Vec3 origin = blackboard.position - normal * CAST_LOWERING;
    const float reach = blackboard.detectCollisionDistance;

    const std::optional<RaycastHit> ahead = CastAhead(origin, forward, OBSTACLE_CAST_RADIUS, reach);
    if (!ahead) {
        blackboard.alignTangentDistance = 0.0f;
        if (blackboard.avoidingObstacle) {
            blackboard.avoidingObstacle = false;
            return &NpcStates::idle;
        }
        return state;
    }
    const float hitDistance = ahead->Distance;
    if (ahead->Collider && ahead->Collider->Object().Layer() == LayerConstants::LAYER_DAMAGE) {
        blackboard.Jump = true;
    }

    const auto isFree = [&](Vec3 from) {
        const std::optional<RaycastHit> probe = CastAhead(from, forward, PROBE_CAST_RADIUS, reach);
        return !probe || probe->Distance > hitDistance + FREE_PROBE_MARGIN;
    };
    const bool rightFree = isFree(origin + tangent * SIDE_PROBE_OFFSET);
    const bool leftFree = isFree(origin - tangent * SIDE_PROBE_OFFSET);
    const bool upFree = isFree(origin + normal * UP_PROBE_OFFSET);

    const bool boxedIn = !rightFree && !leftFree;
    if (upFree &&
        (boxedIn || (blackboard.dontJumpToAvoidObstacleCooldownTime <= 0.0f && Random().Value() < JUMP_CHANCE))) {
        blackboard.Jump = true;
        if (Random().Value() < DOUBLE_JUMP_CHANCE) {
            state = &NpcStates::doubleJump;
        }
    } else {
        if (rightFree) {
            blackboard.alignTangentDistance = SWERVE_LINE;
            blackboard.moveDirection = 1.0f;
            blackboard.dontJumpToAvoidObstacleCooldownTime = SWERVE_COOLDOWN;
        } else if (leftFree) {
            blackboard.alignTangentDistance = -SWERVE_LINE;
            blackboard.moveDirection = -1.0f;
            blackboard.dontJumpToAvoidObstacleCooldownTime = SWERVE_COOLDOWN;
        } else {
            blackboard.Jump = true;
            blackboard.alignTangentDistance = SWERVE_LINE;
            blackboard.moveDirection = 1.0f;
        }
        state = &NpcStates::moveToTheSide;
    }
    blackboard.avoidingObstacle = true;
    return state;
}

NpcState* NpcIA::CheckJumpNoFloor(NpcBlackboard& blackboard, NpcState* state) {
    const TrackChunkHitInfo& hit = blackboard.lastHitInfo;
    if (!hit.chunk || !TrackManager::IsAvailable()) {
        return state;
    }
    const bool nearEnd = hit.chunk->LastWaypoint().trackDistanceAbsolute <
                         hit.waypoint.trackDistanceAbsolute + blackboard.detectJumpDistance;
    if (!nearEnd) {
        return state;
    }
    const TrackPath* path = TrackManager::Instance()->CurrentPath();
    const ChunkPtr next = path != nullptr ? path->GetNextChunk(hit.chunk.get()) : nullptr;
    if (next && !next->HasFloor()) {
        blackboard.Jump = true;
        return &NpcStates::doubleJump;
    }
    return state;
}

NpcState* NpcIA::CheckCloseToChunkBorder(NpcBlackboard& blackboard, NpcState* state) {
    if (blackboard.normalizedTangentDistance > blackboard.maxChunkCenterDistance) {
        blackboard.alignTangentDistance = 0.0f;
        blackboard.moveDirection = -1.0f;
        return &NpcStates::moveToTheSide;
    }
    if (blackboard.normalizedTangentDistance < -blackboard.maxChunkCenterDistance) {
        blackboard.alignTangentDistance = 0.0f;
        blackboard.moveDirection = 1.0f;
        return &NpcStates::moveToTheSide;
    }
    return state;
}

}  // namespace vallundo
