/*
 * Chooses a rival's steering state by casting spheres ahead of him and checking the floor and the
 * track's edges. Update runs three checks in a fixed order, each receiving the state left by the
 * one before, so a later check overrides an earlier one. The choice reaches the controls in two
 * ways: through the returned state, and through the jump, line and side written to the blackboard.
 */
#include "avatar/npcs/npc_ia.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "avatar/npcs/npc_blackboard.h"
#include "avatar/npcs/npc_states.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "items/item.h"
#include "run/layer_constants.h"
#include "track/chunks/track_chunk.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {

namespace {

constexpr float MIN_FORWARD_LENGTH = 0.00001f;

/// Anything solid is in his way, but of the triggers only those that harm him (a trap's, or on the damage layer) and
/// those that he bounces off (a breakable): a portal's ring and unseen exit or a speed pad are ridden through.
bool InTheWay(const RaycastHit& hit) {
    const Collider* collider = hit.Collider.Get();
    if (collider == nullptr) {
        return false;
    }
    if (!collider->IsTrigger() || collider->Object().Layer() == LayerConstants::LAYER_DAMAGE) {
        return true;
    }
    // The item is looked for up through the parents, as a trigger may sit on a child of it. A
    // trigger that belongs to no item is no obstacle.
    const Item* item = collider->Object().GetComponentInParent<Item>();
    return item != nullptr && (item->itemType == ItemType::Trap || item->itemType == ItemType::Breakable);
}

std::optional<RaycastHit> CastAhead(Vec3 from, Vec3 forward, float radius, float distance) {
    // The list is shared by all casts to spare an allocation for each, so the found hit is copied
    // out before the next cast overwrites it.
    static std::vector<RaycastHit> hits;
    Physics::SphereCastAll(Ray{from, forward}, radius, distance,
                           LayerConstants::LAYER_ALL_EXCEPT_CHUNK_AND_PICKUPS_MASK, hits);
    const auto found = std::ranges::find_if(hits, InTheWay);
    return found != hits.end() ? std::optional(*found) : std::nullopt;
}

}  // namespace

NpcState* NpcIA::Update(NpcBlackboard& blackboard, NpcState* state) {
    updateTime -= Time::DeltaTime();
    // At 60 frames a second about 12 frames pass between looks. The timer starts at 0, so the
    // first call looks at once.
    if (updateTime > 0.0f) {
        return state;
    }
    state = CheckEvasion(blackboard, state);
    state = CheckJumpNoFloor(blackboard, state);
    // This check comes last so that near the edge the way back in wins over a swerve or a double
    // jump. A jump already asked for on the blackboard still stands.
    state = CheckCloseToChunkBorder(blackboard, state);
    updateTime = UPDATE_RATE_TIME;
    return state;
}

NpcState* NpcIA::CheckEvasion(NpcBlackboard& blackboard, NpcState* state) {
    // Counts down once a look, not by the time between looks.
    blackboard.dontJumpToAvoidObstacleCooldownTime -= Time::DeltaTime();
    // A double jump under way is not replaced by a swerve, though the edge check can still end it.
    if (state == &NpcStates::doubleJump) {
        return state;
    }

    const TrackWaypoint& waypoint = blackboard.lastHitInfo.waypoint;
    const Vec3 normal = waypoint.Normal();
    const Vec3 tangent = waypoint.Tangent();
    const float forwardLength = Length(blackboard.forward);
    // A heading of almost no length becomes zero instead of being divided by its length.
    const Vec3 forward = forwardLength < MIN_FORWARD_LENGTH ? Vec3() : blackboard.forward / forwardLength;
    const Vec3 origin = blackboard.position - normal * CAST_LOWERING;
    const float reach = blackboard.detectCollisionDistance;

    const std::optional<RaycastHit> ahead = CastAhead(origin, forward, OBSTACLE_CAST_RADIUS, reach);
    if (!ahead) {
        // With the way clear he steers for the middle again, and goes idle only if he had been
        // avoiding something; otherwise his state goes on.
        blackboard.alignTangentDistance = 0.0f;
        if (blackboard.avoidingObstacle) {
            blackboard.avoidingObstacle = false;
            return &NpcStates::idle;
        }
        return state;
    }
    const float hitDistance = ahead->Distance;
    if (ahead->Collider && ahead->Collider->Object().Layer() == LayerConstants::LAYER_DAMAGE) {
        // Something harmful ahead asks for a jump at once, even if the choice below is to swerve.
        blackboard.Jump = true;
    }

    const auto isFree = [&](Vec3 from) {
        const std::optional<RaycastHit> probe = CastAhead(from, forward, PROBE_CAST_RADIUS, reach);
        // With the obstacle at 20 metres, a side counts as free if its probe meets nothing, or
        // nothing nearer than just over 25.
        return !probe || probe->Distance > hitDistance + FREE_PROBE_MARGIN;
    };
    const bool rightFree = isFree(origin + tangent * SIDE_PROBE_OFFSET);
    const bool leftFree = isFree(origin - tangent * SIDE_PROBE_OFFSET);
    const bool upFree = isFree(origin + normal * UP_PROBE_OFFSET);

    const bool boxedIn = !rightFree && !leftFree;
    // Boxed in with room above, he always jumps. With a free side and the cooldown over, he jumps
    // in half the cases, and three quarters of those are double jumps: 0.5 * 0.75 = 0.375 of all.
    // A single jump keeps the state he had.
    if (upFree &&
        (boxedIn || (blackboard.dontJumpToAvoidObstacleCooldownTime <= 0.0f && Random().Value() < JUMP_CHANCE))) {
        blackboard.Jump = true;
        if (Random().Value() < DOUBLE_JUMP_CHANCE) {
            state = &NpcStates::doubleJump;
        }
    } else {
        // Right is tried first, so it wins when both sides are free.
        if (rightFree) {
            blackboard.alignTangentDistance = SWERVE_LINE;
            blackboard.moveDirection = 1.0f;
            blackboard.dontJumpToAvoidObstacleCooldownTime = SWERVE_COOLDOWN;
        } else if (leftFree) {
            blackboard.alignTangentDistance = -SWERVE_LINE;
            blackboard.moveDirection = -1.0f;
            blackboard.dontJumpToAvoidObstacleCooldownTime = SWERVE_COOLDOWN;
        } else {
            // Only reached when right, left and above are all blocked: he jumps and pushes to the
            // right all the same.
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
    // With 5 metres of detection and the chunk's last waypoint at 100, he is near the end at 96
    // (100 < 101) but not at 95.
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
