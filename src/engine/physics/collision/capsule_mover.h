#pragma once

#include <span>

#include "engine/physics/character_controller.h"
#include "engine/physics/collision/collider_proxy.h"

namespace vallundo {

/// One move of a character controller, worked out as an offset from where it stands.
///
/// The capsule heads straight for its goal. Floors, steps and ceilings bend its way only up or down, so they never
/// steer it; only walls move the goal sideways. Once it is above or below the goal, it settles toward the goal's
/// height.
class CapsuleMover {
public:
    struct Touched {
        Ref<Collider> Other;
        Vec3 Point;
        Vec3 Normal;
    };

    CapsuleMover(const CharacterController& moved, const Round& capsuleAtStart);

    /// Answers the offset that it reaches.
    DVec3 Move(DVec3 displacement);

    CollisionFlags Flags() const { return flags; }
    /// The first touch of each solid.
    std::span<const Touched> TouchedSolids() const { return {touched.data(), touchedCount}; }

private:
    static constexpr std::size_t MAX_TOUCHED = 16;

    /// A convex piece of a solid that is near the way.
    struct Obstacle {
        Convex Piece;
        Separation Start;
        Collider* Owner = nullptr;
    };

    struct Block {
        DVec3 Normal;
        CollisionFlags Side = COLLIDED_NONE;
    };

    void PushOutOfSolids();
    void CrossToGoal();
    /// Takes from the way still to go what leads into the wall.
    void SlideAlongWall(DVec3 wall);
    void SettleToGoalHeight();
    void DropRoundingErrors();

    /// Goes along the motion up to the first solid.
    std::optional<Block> Advance(DVec3 motion);
    /// Valid until the next call.
    std::span<const Obstacle> ObstaclesAlong(DVec3 motion) const;
    bool IsHidden(const Obstacle& obstacle, DVec3 motion, std::span<const Obstacle> others) const;
    Block Touch(const Obstacle& obstacle, const Separation& at);
    CollisionFlags SideOf(const Convex& piece, const Separation& at) const;

    Round Capsule() const { return start.Moved(offset); }
    DVec3 LevelWayToGo() const { return {goal.x - offset.x, 0.0, goal.z - offset.z}; }

    const CharacterController& controller;
    ColliderProxy& proxy;
    Round start;
    double leastFloorNormalY;
    double roundingError;  ///< Metres that a position can be off here for being a float.

    DVec3 goal;
    DVec3 offset;
    DVec3 lastWall;
    CollisionFlags flags = COLLIDED_NONE;
    std::array<Touched, MAX_TOUCHED> touched;
    std::size_t touchedCount = 0;
};

}  // namespace vallundo
