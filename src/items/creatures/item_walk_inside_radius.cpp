/*
 * Moves an item between random floor points in a disc around the place recorded by OnInit.
 * UpdateWalkInsideRadius alternates between standing and walking, and a single countdown,
 * nextMoveTime, measures both the pause and the time allowed for the walk. A target is accepted
 * once SnapToFloor finds ground there and CanWalkToPosition finds the way clear. OnInit has to run
 * first, since the start point, the platform flag and the first pause all come from it.
 */
#include "items/creatures/item_walk_inside_radius.h"

#include <cmath>

#include "core/math/math_utils.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/fields.h"
#include "run/layer_constants.h"
#include "run/pause_manager.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {

void ItemWalkInsideRadius::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Add("walkingRadius", walkingRadius);
    fields.Add("walkingSpeed", walkingSpeed);
    fields.Add("minDelayBetweenWalks", minDelayBetweenWalks);
    fields.Add("maxDelayBetweenWalks", maxDelayBetweenWalks);
}

void ItemWalkInsideRadius::Serialize(DataSerializer& serializer) {
    Item::Serialize(serializer);
    serializer.Serialize("walkingRadius", walkingRadius);
    serializer.Serialize("walkingSpeed", walkingSpeed);
    serializer.Serialize("minDelayBetweenWalks", minDelayBetweenWalks);
    serializer.Serialize("maxDelayBetweenWalks", maxDelayBetweenWalks);
}

void ItemWalkInsideRadius::LoadDefaultParameters() {
    Item::LoadDefaultParameters();
    walkingRadius = 12.0f;
    walkingSpeed = 10.0f;
    minDelayBetweenWalks = 1.0f;
    maxDelayBetweenWalks = 3.0f;
}

void ItemWalkInsideRadius::OnInit() {
    startingPosition = GetTransform().Position();
    if (SnapToFloor(true, startingPosition, MAX_STARTING_FLOOR_DISTANCE)) {
        GetTransform().SetPosition(startingPosition);
    }
    // Asked after the snap above, so the probe starts from the resting place. The answer is kept
    // and decides which layers block a walk.
    overPlatform = IsOverPlatform();
    walking = false;
    nextMoveTime = Random().Range(minDelayBetweenWalks, maxDelayBetweenWalks);
    snapToFloorFrame = 0;
}

void ItemWalkInsideRadius::OnReset() {
    GetTransform().SetPosition(startingPosition);
    walking = false;
}

void ItemWalkInsideRadius::StopWalking() {
    walking = false;
    nextMoveTime = Random().Range(minDelayBetweenWalks, maxDelayBetweenWalks);
}

void ItemWalkInsideRadius::UpdateWalkInsideRadius() {
    if (PauseManager::Pause()) {
        return;
    }
    const float dt = Time::DeltaTime();
    // While standing this is the pause left; while walking it is the travel time left. Reaching
    // zero therefore ends whichever is under way.
    nextMoveTime -= dt;
    Transform& transform = GetTransform();
    if (walking) {
        if (nextMoveTime <= 0.0f) {
            StopWalking();
            return;
        }
        const Vec3 position = transform.Position();
        // Within a centimetre of the target the item waits for the countdown, with `walking` still
        // true.
        if (Length(nextMoveTarget - position) <= 0.01f) {
            return;
        }
        Vec3 step = MoveTowards(position, nextMoveTarget, walkingSpeed * dt);
        // Works on a local copy, so a missed probe leaves both position and heading unchanged for
        // this frame.
        if (!SnapToFloor(false, step)) {
            return;
        }
        transform.SetPosition(step);
        const Vec3 toTarget = nextMoveTarget - position;
        // Yaw is measured from +z toward +x: a target straight along +x gives 90 degrees. Height
        // is left out, so the walker stays upright on slopes.
        const float yaw = std::atan2(toTarget.x, toTarget.z) * RAD_TO_DEG;
        transform.SetRotation(
            MathUtils::RotateTowards(transform.Rotation(), Euler(Vec3(0.0f, yaw, 0.0f)), ROTATION_SPEED * dt));
        return;
    }
    if (nextMoveTime > 0.0f) {
        return;
    }
    const Vec2 circle = Random().InsideUnitCircle();
    // Centred on the starting point rather than the current position, so successive walks cannot
    // drift out of the circle.
    Vec3 candidate = startingPosition + Vec3(circle.x * walkingRadius, 0.0f, circle.y * walkingRadius);
    if (SnapToFloor(true, candidate, MAX_WALK_TO_TARGET_FLOOR_DISTANCE) && CanWalkToPosition(candidate)) {
        nextMoveTarget = candidate;
        walking = true;
        // A 6 metre walk at 10 metres a second gets 0.6 seconds. Zero speed would divide by zero,
        // so it gets no time and stops on the next update.
        nextMoveTime = walkingSpeed > 0.0f ? Length(candidate - transform.Position()) / walkingSpeed : 0.0f;
    } else {
        // A rejected target is retried soon instead of after a full pause.
        nextMoveTime = 0.2f;
    }
}

bool ItemWalkInsideRadius::SnapToFloor(bool force, Vec3& position, float maxDistance) {
    if (!force) {
        const int before = snapToFloorFrame++;
        if (before % SNAP_TO_EVERY_NTH_FRAME != 0) {
            return true;
        }
    }
    // Starts above and reaches equally far below: with a maxDistance of 3, floor from 3 metres
    // over to 3 metres under the point is found. On a miss `position` is untouched.
    const Ray down{position + Vec3(0.0f, maxDistance, 0.0f), Vec3(0.0f, -1.0f, 0.0f)};
    if (const auto hit = Physics::Raycast(down, 2.0f * maxDistance, LayerConstants::LAYER_CHUNK_AND_PLATFORM_MASK)) {
        position = hit->Point;
        return true;
    }
    return false;
}

bool ItemWalkInsideRadius::IsOverPlatform() const {
    const Ray down{GetTransform().Position() + Vec3(0.0f, 0.5f, 0.0f), Vec3(0.0f, -1.0f, 0.0f)};
    return Physics::Raycast(down, 1.5f, MaskOf(LayerConstants::LAYER_PLATFORM)).has_value();
}

bool ItemWalkInsideRadius::CanWalkToPosition(Vec3 target) const {
    const Vec3 from = GetTransform().Position();
    const Vec3 toTarget = target - from;
    const float distance = Length(toTarget);
    if (distance <= 0.0f) {
        return true;
    }
    // Ground chunks never block. A walker that started on a platform ignores platforms too,
    // because the sphere starts at floor height and would touch the one it stands on.
    LayerMask mask = ~LayerConstants::LAYER_CHUNK_MASK;
    if (overPlatform) {
        mask &= ~(MaskOf(LayerConstants::LAYER_PLATFORM));
    }
    return !Physics::SphereCast(Ray{from, toTarget / distance}, WALK_VALIDATION_SPHERE_CAST_RADIUS, distance, mask)
                .has_value();
}

void ItemWalkInsideRadius::DrawDebugShapesSelected() {
    // A zero start point means OnInit has not stored one yet, so the circle is drawn around the
    // current position.
    const Vec3 centre = startingPosition == Vec3() ? GetTransform().Position() : startingPosition;
    DebugDraw::Sphere(centre, walkingRadius, Color(0.0f, 1.0f, 0.0f, 1.0f));
}

}  // namespace vallundo
