/*
 * Moves an upright capsule through the world and reports what it touched. Move lets a CapsuleMover
 * work out the offset, applies it to the transform, and only then calls the listeners on the
 * object. The setters store a value and call Reshape, so that the shape which Move sweeps follows
 * the fields.
 */
#include "engine/physics/character_controller.h"

#include "engine/base/log.h"
#include "engine/physics/collision/capsule_mover.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(CharacterController);

void CharacterController::Describe(Fields& fields) {
    fields.Add("Center", center);
    fields.Add("Radius", radius);
    fields.Add("Height", height);
    fields.Add("SlopeLimit", SlopeLimit);
    fields.Add("StepOffset", StepOffset);
    fields.Add("SkinWidth", SkinWidth);
}

CollisionFlags CharacterController::Move(Vec3 displacement) {
    if (!IsActiveAndEnabled()) {
        return COLLIDED_NONE;
    }
    if (!IsFinite(displacement)) {
        Log::Error("{} was asked to move by what is no number.", ToString());
        return COLLIDED_NONE;
    }
    // std::get throws for any other kind of hull, so this depends on BuildShape making a capsule.
    CapsuleMover mover(*this, std::get<Round>(Proxy().FreshShape().Hull()));
    const DVec3 offset = mover.Move(displacement);
    GetTransform().SetPosition(DVec3(GetTransform().Position()) + offset);

    for (const CapsuleMover::Touched& solid : mover.TouchedSolids()) {
        // An earlier callback may have put it away.
        if (solid.Other && solid.Other->IsActiveAndEnabled() && Object().ActiveInHierarchy()) {
            const ControllerHit hit{*solid.Other, solid.Point, solid.Normal};
            Object().ForEachComponent([&hit](Component& listener) { listener.OnControllerContact(hit); });
        }
    }
    return mover.Flags();
}

void CharacterController::SetCenter(Vec3 newCenter) {
    center = newCenter;
    Reshape();
}

void CharacterController::SetRadius(float newRadius) {
    radius = newRadius;
    Reshape();
}

void CharacterController::SetHeight(float newHeight) {
    height = newHeight;
    Reshape();
}

void CharacterController::BuildShape(const ShapeFrame& frame, Shape& shape) const {
    const DVec3 scale = frame.Scale();
    // The axis is the world's UP, not the frame's, which keeps the capsule upright. Radius 0.5 and
    // height 2 under scale (1, 2, 3) give 1.5 and 4.
    shape.SetCapsule(frame.PointAt(center), UP, std::abs(radius) * std::max(scale.x, scale.z), height * scale.y);
}

}  // namespace vallundo
