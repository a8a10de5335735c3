/*
 * Works out how far a capsule can go through the solids around it, in stages that share offset,
 * goal and flags. Move pushes the capsule free, crosses to the goal, settles the height and drops
 * what is mere rounding, in that order. Both kinds of travel go through Advance, which sweeps the
 * capsule against the pieces from ObstaclesAlong, adds the free part to offset and answers what
 * stopped it. The side that Touch gives to a block decides whether the next leg bends up or down,
 * slides or ends.
 */
#include "engine/physics/collision/capsule_mover.h"

#include <utility>

#include "engine/physics/collision/collision_scene.h"
#include "engine/physics/collision/touches.h"

namespace vallundo {
namespace {

using glm::dot;

constexpr int MAX_PUSHES = 4;
constexpr int MAX_CROSSING_LEGS = 24;
constexpr int MAX_SETTLING_LEGS = 3;
/// Metres.
constexpr double NEGLIGIBLE = 1e-9;
constexpr double LEAST_ROUNDING_ERROR = 1e-3;
/// Metres by which the triangles of one flat face may be out of line.
constexpr double FACE_ROUGHNESS = 1e-4;

DVec3 Level(DVec3 vector) {
    return {vector.x, 0.0, vector.z};
}

DVec3 Vertical(double height) {
    return {0.0, height, 0.0};
}

/// How much a level way must rise to lie in the plane of a floor or ceiling.
double RiseAlong(DVec3 levelWay, DVec3 normal) {
    // A way of (1, 0, 0) on a normal of (-0.6, 0.8, 0) rises by 0.75. The normal's y must not be
    // 0, which holds for what SideOf counts as floor or ceiling.
    return -dot(levelWay, normal) / normal.y;
}

// Grows with the distance from the origin: at 1000 m it is 0.001 + 1000 * 1.19e-7, about 1.12 mm.
double RoundingErrorAt(DVec3 position) {
    const DVec3 size = glm::abs(position);
    return LEAST_ROUNDING_ERROR + std::max({size.x, size.y, size.z}) * std::numeric_limits<float>::epsilon();
}

}  // namespace

// The slope limit ends at 89 degrees so that the least normal y stays above zero; 45 degrees gives
// 0.707.
CapsuleMover::CapsuleMover(const CharacterController& moved, const Round& capsuleAtStart)
    : controller(moved),
      proxy(ColliderProxy::Of(moved)),
      start(capsuleAtStart),
      leastFloorNormalY(std::cos(Clamp(moved.SlopeLimit, 0.0f, 89.0f) * DEG_TO_RAD)),
      roundingError(RoundingErrorAt(capsuleAtStart.From)) {}

DVec3 CapsuleMover::Move(DVec3 displacement) {
    PushOutOfSolids();
    // The sideways part of the push shifts the goal too, or the crossing would lead back into the
    // solid. The vertical part does not, so settling still aims for the height that was asked for.
    goal = displacement + Level(offset);
    CrossToGoal();
    SettleToGoalHeight();
    DropRoundingErrors();
    return offset;
}

void CapsuleMover::PushOutOfSolids() {
    // A push changes the gaps to the other solids as well, so they are measured anew and only the
    // deepest is dealt with each time.
    for (int push = 0; push < MAX_PUSHES; ++push) {
        const std::span<const Obstacle> obstacles = ObstaclesAlong({});
        const auto deepest = std::ranges::min_element(obstacles, {}, [](const Obstacle& o) { return o.Start.Gap; });
        if (deepest == obstacles.end() || deepest->Start.Gap > -roundingError) {
            return;
        }
        const DVec3 normal = Touch(*deepest, deepest->Start).Normal;
        // With a skin of 0.02 and a gap of -0.03 there are 0.05 to go. On a floor whose normal has
        // a y of 0.8 it rises 0.0625, which clears the same 0.05 without a shift sideways.
        const double depth = controller.SkinWidth - deepest->Start.Gap;
        offset += std::abs(normal.y) >= leastFloorNormalY ? Vertical(depth / normal.y) : normal * depth;
    }
}

void CapsuleMover::CrossToGoal() {
    std::optional<DVec3> followed;  // The normal of the floor or ceiling that it goes along.
    bool keepsLevel = false;
    for (int leg = 0; leg < MAX_CROSSING_LEGS && glm::length(LevelWayToGo()) > NEGLIGIBLE; ++leg) {
        const DVec3 way = LevelWayToGo();
        const double freeRise = keepsLevel ? 0.0 : goal.y - offset.y;
        const double rise = followed ? RiseAlong(way, *followed) : freeRise;
        // A climb goes in short legs, or the edge of a kerb would launch it over whatever comes next.
        const bool isCut = followed && rise > start.Radius;
        // With a radius of 0.5 and a rise of 2, a cut leg covers a quarter of the way.
        const std::optional<Block> block = Advance((way + Vertical(rise)) * (isCut ? start.Radius / rise : 1.0));
        if (!block && !isCut) {
            // Set outright instead of added up, so that no rounding error is left to go.
            offset = Level(goal) + Vertical(followed || keepsLevel ? offset.y : goal.y);
            return;
        }
        if (!block) {
            // The short climb went free, so it goes on level. If the slope continues, the next leg
            // runs into it and follows it again.
            followed.reset();
            keepsLevel = true;
        } else if (block->Side != COLLIDED_SIDES) {
            followed = block->Normal;
        } else if (followed) {
            // Along the line where the wall meets the floor.
            SlideAlongWall(Level(block->Normal - *followed * (block->Normal.y / followed->y)));
        } else {
            SlideAlongWall(Level(block->Normal));
            // An overhang is in the way of a rise, and a steep slope in the way of a fall, so the
            // free rise is given up.
            keepsLevel = keepsLevel || rise * block->Normal.y < 0.0;
        }
    }
}

// The wall is level but need not have length 1, hence the division: a way of (1, 0, 1) against
// (-0.5, 0, 0) becomes (0, 0, 1). A wall of length 0 never gets that far, as nothing leads into
// it.
void CapsuleMover::SlideAlongWall(DVec3 wall) {
    DVec3 way = LevelWayToGo();
    const double into = dot(way, wall);
    if (into < 0.0) {
        way -= wall * (into / dot(wall, wall));
    }
    // If the way along this wall leads back into the one before, the goal moves to where the
    // capsule stands. Otherwise it would go to and fro between the two until the legs run out.
    const bool isCornered = dot(way, std::exchange(lastWall, wall)) < -NEGLIGIBLE;
    goal = Level(offset) + Vertical(goal.y) + (isCornered ? DVec3() : way);
}

void CapsuleMover::SettleToGoalHeight() {
    DVec3 motion = Vertical(goal.y - offset.y);
    for (int leg = 0; leg < MAX_SETTLING_LEGS && glm::length(motion) > NEGLIGIBLE; ++leg) {
        const DVec3 end = offset + motion;
        const std::optional<Block> block = Advance(motion);
        if (!block && leg == 0) {
            offset.y = goal.y;
        }
        // Floors and ceilings end the settling, so it does not creep down a slope that it can
        // stand on. Only steep faces let it slide on.
        if (!block || block->Side != COLLIDED_SIDES) {
            return;
        }
        // With (0, -1, 0) still to go on a normal of (0.8, 0.6, 0), it slides by (0.48, -0.64, 0).
        motion = end - offset;
        motion -= block->Normal * dot(motion, block->Normal);
    }
}

void CapsuleMover::DropRoundingErrors() {
    // Rounding leaves a blocked capsule a hair before or behind its skin. Closing that gap again would be creep.
    if ((flags & COLLIDED_SIDES) != 0 && glm::length(Level(offset)) < roundingError) {
        offset = Vertical(offset.y);
    }
    // Needs a touch, so a slow move through free space is kept however short it is.
    if (flags != COLLIDED_NONE && Level(offset) == DVec3() && std::abs(offset.y) < roundingError) {
        offset = {};
    }
}

std::optional<CapsuleMover::Block> CapsuleMover::Advance(DVec3 motion) {
    const Round capsule = Capsule();
    const std::span<const Obstacle> obstacles = ObstaclesAlong(motion);
    const Obstacle* hit = nullptr;
    Impact first{1.0, {}};
    for (const Obstacle& obstacle : obstacles) {
        const auto impact = Sweep(capsule, motion, obstacle.Piece, obstacle.Start, controller.SkinWidth);
        if (!impact) {
            continue;
        }
        // Of two solids met at the same moment, the one with the smaller gap counts.
        const bool comesFirst =
            hit == nullptr || std::tie(impact->Fraction, impact->At.Gap) < std::tie(first.Fraction, first.At.Gap);
        if (comesFirst && !IsHidden(obstacle, motion, obstacles)) {
            hit = &obstacle;
            first = *impact;
        }
    }
    if (first.Fraction > 0.0) {
        Touches::Instance().NotePassage(proxy, capsule, motion * first.Fraction);
        // Must come before Touch, which measures the height of a step from the foot at the place
        // of the hit.
        offset += motion * first.Fraction;
    }
    return hit != nullptr ? std::optional(Touch(*hit, first.At)) : std::nullopt;
}

// One list serves all movers, so its memory is used again. A further call overwrites it, and
// Advance still needs its hit after noting the passage, so nothing in between may gather
// obstacles.
std::span<const CapsuleMover::Obstacle> CapsuleMover::ObstaclesAlong(DVec3 motion) const {
    constexpr std::size_t USUAL_OBSTACLES = 256;
    static std::vector<Obstacle> obstacles;
    obstacles.clear();
    obstacles.reserve(USUAL_OBSTACLES);
    const Round capsule = Capsule();
    const Probe probe = Probe::Around(capsule, motion, controller.SkinWidth + roundingError);
    CollisionScene::Instance().ForEachNear(probe, [&](ColliderProxy& other) {
        if (!proxy.Blocks(other)) {
            return;
        }
        other.GetShape().ForEachPiece(probe, [&](const Convex& piece) {
            // A triangle counts only while the capsule's centre is on its front side or in its
            // plane; other pieces count from anywhere.
            const auto* triangle = std::get_if<Triangle>(&piece);
            if (triangle == nullptr || triangle->HeightOf(capsule.Center()) >= 0.0) {
                obstacles.push_back({piece, Separate(capsule, piece), &other.Owner()});
            }
        });
    });
    return obstacles;
}

/// A capsule that glides along a face within its skin comes near the edges of the next triangle, or the next mesh.
/// They do not count while they lie behind that face.
bool CapsuleMover::IsHidden(const Obstacle& obstacle, DVec3 motion, std::span<const Obstacle> others) const {
    const double skin = controller.SkinWidth;
    return std::ranges::any_of(others, [&](const Obstacle& face) {
        if (face.Start.Gap > skin + roundingError || Approaches(motion, face.Start)) {
            return false;
        }
        const DVec3 normal = face.Start.Normal;
        const double clearance = ShadowOn(Capsule(), normal).Min - ShadowOn(obstacle.Piece, normal).Max;
        // With a skin and a gap of 0.02 the limit is 0.01. A neighbour in the same plane has a
        // clearance of 0.02 and is hidden; one that stands out by 0.015 has 0.005 and blocks.
        return clearance >= std::min(face.Start.Gap - FACE_ROUGHNESS, skin * 0.5);
    });
}

CapsuleMover::Block CapsuleMover::Touch(const Obstacle& obstacle, const Separation& at) {
    const auto isKnown = [&obstacle](const Touched& entry) { return entry.Other == obstacle.Owner; };
    // Once the list is full, further solids still block and set flags but are not listed.
    if (touchedCount < MAX_TOUCHED && std::ranges::none_of(TouchedSolids(), isKnown)) {
        touched[touchedCount++] = {obstacle.Owner, at.Point, at.Normal};
    }
    const Block block{at.Normal, SideOf(obstacle.Piece, at)};
    flags |= block.Side;
    return block;
}

CollisionFlags CapsuleMover::SideOf(const Convex& piece, const Separation& at) const {
    if (std::abs(at.Normal.y) >= leastFloorNormalY) {
        return at.Normal.y > 0.0 ? COLLIDED_BELOW : COLLIDED_ABOVE;
    }
    // It rests on its skin, so that is where its foot is.
    const double foot = ShadowOn(Capsule(), DVec3(UP)).Min - controller.SkinWidth;
    // With the foot at 0 and a step offset of 0.3, an edge at 0.25 counts as floor and is climbed,
    // while one at 0.4 is a wall. A steep face stays a wall even when it is low.
    const bool isLow = at.Normal.y > 0.0 && at.Point.y - foot <= controller.StepOffset + roundingError;
    return isLow && IsOnEdge(piece, at) ? COLLIDED_BELOW : COLLIDED_SIDES;
}

}  // namespace vallundo
