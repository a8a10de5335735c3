#pragma once

#include "engine/math/rotation.h"
#include "engine/scene/component.h"

namespace vallundo {

enum class KeepPose { World, Local };

/// Where a thing is drawn. The position is in doubles, so that it can be taken relative to a camera far from the
/// origin.
struct Placement {
    Mat3 Basis;  ///< Rotation and scale.
    DVec3 Position;

    Mat4 RelativeTo(DVec3 origin) const;
};

/// An object's pose and its place in the hierarchy. Every object has exactly one. What is not called local is in
/// world space. Scale may be negative or zero.
class Transform final : public Component {
public:
    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalScale() const { return localScale; }
    Vec3 LocalEulerAngles() const { return vallundo::EulerAngles(localRotation); }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
    void SetLocalPose(Vec3 position, Quat rotation);

    Vec3 Position() const { return LocalToWorld()[3]; }
    Quat Rotation() const;
    Vec3 EulerAngles() const { return vallundo::EulerAngles(Rotation()); }
    /// Along the object's own axes; inexact under a turned parent with uneven scale.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
    void SetPose(Vec3 position, Quat rotation);

    Vec3 Right() const { return Rotation() * RIGHT; }
    Vec3 Up() const { return Rotation() * UP; }
    Vec3 Forward() const { return Rotation() * FORWARD; }

    /// Turns on top of the present rotation, about the object's own axes.
    void RotateLocal(Quat turn) { SetLocalRotation(localRotation * turn); }
    /// The same about the world's axes.
    void RotateWorld(Quat turn) { SetRotation(turn * Rotation()); }
    /// Does nothing when the target is the object's own position.
    void LookAt(Vec3 target, Vec3 up = UP);

    const Mat4& LocalToWorld() const;
    /// Points take position, rotation and scale; directions only the rotation.
    Vec3 TransformPoint(Vec3 localPoint) const;
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;
    Vec3 TransformDirection(Vec3 localDirection) const { return Rotation() * localDirection; }
    Vec3 InverseTransformDirection(Vec3 worldDirection) const { return Inverse(Rotation()) * worldDirection; }

    Transform* Parent() const { return parent; }
    Transform& Root();
    /// Copy the list before a loop that re-parents or destroys at once.
    const std::vector<Transform*>& Children() const { return children; }
    /// Null makes it a root. Becoming its own descendant is refused with an error.
    void SetParent(Transform* newParent, KeepPose keep = KeepPose::World);
    /// True for the ancestor itself too.
    bool IsChildOf(const Transform& ancestor) const;
    /// By "a/b/c" path, inactive objects included.
    Transform* Find(std::string_view path) const;
    /// The first of that name at any depth below, in hierarchy order.
    Transform* FindDeep(std::string_view name) const;

    /// The world pose to draw in this frame. What was moved inside the last physics step, here or above, is shown
    /// part of the way there, so that motion is even at any frame rate; a jump of many metres is not smeared.
    const Placement& DrawPlacement() const;
    /// For what follows this object from Tick and must not shake against it.
    Vec3 DrawPosition() const { return DrawPlacement().Position; }
    /// Shows this step's move at once: for a cut that is too short to be taken for a teleport.
    void SkipInterpolation();

private:
    friend class Component;
    friend class SceneObject;
    friend class World;

    void MarkChanged();
    void UpdateWorld() const;
    void NoteStepMove(Vec3 position, Quat rotation);
    bool MovedInLastStep() const;
    Placement InterpolatedLocalPlacement() const;
    void Link(Transform* newParent);
    void NotifyParentChanged();

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = ONE;
    Transform* parent = nullptr;
    std::vector<Transform*> children;

    mutable Mat4 localToWorld;
    mutable Quat worldRotation;
    mutable bool worldIsStale = true;
    bool watched = false;

    std::int64_t movedInStep = -1;  ///< The physics step that the next two belong to.
    Vec3 stepShift;
    Quat stepTurn;

    static constexpr int NEVER = -1;
    static constexpr int ALWAYS = -2;
    mutable Placement drawPlacement;
    mutable int drawPlacementFrame = NEVER;  ///< The frame for which it holds; ALWAYS while nothing is in motion.
};

}  // namespace vallundo
