#pragma once

#include "engine/physics/contact.h"

namespace vallundo {

/// Where a move was blocked: a set of the bits below.
using CollisionFlags = int;

constexpr CollisionFlags COLLIDED_NONE = 0;
constexpr CollisionFlags COLLIDED_SIDES = 1;
constexpr CollisionFlags COLLIDED_ABOVE = 2;
constexpr CollisionFlags COLLIDED_BELOW = 4;

/// A capsule that stays upright however its object turns, and that sweeps and slides and does nothing else: no
/// gravity, ground snap, friction or pushing. It is a collider too: queries find it, bodies bounce off it, and it
/// enters the triggers that it passes through or is put into, and those that move into it.
/// In files: "Center", "Radius", "Height" and the public fields.
class CharacterController final : public Collider {
public:
    float SlopeLimit = 60.0f;  ///< Degrees. What is steeper is a wall.
    float StepOffset = 0.3f;   ///< Metres. An edge no higher than this above the foot is climbed.
    float SkinWidth = 0.03f;   ///< Metres. It stops this far short of what it meets.

    void Describe(Fields& fields) override;

    /// Moves the object at once. Unobstructed, it ends exactly on position + displacement. Floors and ceilings change
    /// only the height at which it ends, walls make it slide, and blocked head-on it does not move at all.
    /// OnControllerContact runs once for each solid touched, after the object has moved and before this returns.
    /// Does nothing while the controller is switched off.
    CollisionFlags Move(Vec3 displacement);

    Vec3 Center() const { return center; }
    void SetCenter(Vec3 newCenter);
    float Radius() const { return radius; }
    void SetRadius(float newRadius);
    /// From tip to tip.
    float Height() const { return height; }
    void SetHeight(float newHeight);

private:
    void BuildShape(const ShapeFrame& frame, Shape& shape) const override;

    Vec3 center;
    float radius = 0.5f;
    float height = 2.0f;
};

}  // namespace vallundo
