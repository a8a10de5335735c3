/*
 * Keeps a local pose for each node and works out its world matrix and drawn placement only when
 * they are read. Setters store local values and call MarkChanged, which makes the node and all
 * below it stale; UpdateWorld and DrawPlacement then rebuild from the parent's result.
 * NoteStepMove sums up what a physics step moves, so that drawing can blend between steps.
 * SetParent relinks a node, restores its world pose on request and then runs the callbacks.
 */
#include "engine/scene/transform.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"

namespace vallundo {
namespace {

/// A longer move in one physics step is a teleport. The fastest ride covers about half of it.
constexpr float LONGEST_SMOOTH_MOVE = 6.0f;

Mat3 BasisOf(Quat rotation, Vec3 scale) {
    const Mat3 axes = glm::mat3_cast(rotation);
    return {axes[0] * scale.x, axes[1] * scale.y, axes[2] * scale.z};
}

/// An axis that is scaled to nothing gives 0.
Vec3 DivideByScale(Vec3 vector, Vec3 scale) {
    for (int axis = 0; axis < 3; ++axis) {
        vector[axis] = scale[axis] != 0.0f ? vector[axis] / scale[axis] : 0.0f;
    }
    return vector;
}

/// The rotation as it looks in a parent that is mirrored along the axes where `scale` is negative.
Quat Mirrored(Quat rotation, Vec3 scale) {
    const Vec3 sign(Sign(scale.x), Sign(scale.y), Sign(scale.z));
    // A mirror along x, with signs -1, 1 and 1, keeps the x part and negates y and z, so turns
    // about y and z run the other way. Doing it twice gives the rotation back.
    return {rotation.w, rotation.x * sign.y * sign.z, rotation.y * sign.x * sign.z, rotation.z * sign.x * sign.y};
}

}  // namespace

Mat4 Placement::RelativeTo(DVec3 origin) const {
    Mat4 matrix(Basis);
    // Subtracted as doubles and only then narrowed. As a float, 1000000.01 would round to 1000000,
    // and its offset of 0.01 from an origin there would be lost.
    matrix[3] = Vec4(Vec3(Position - origin), 1.0f);
    return matrix;
}

void Transform::SetLocalPosition(Vec3 position) {
    // Comes before the assignment, since it measures the move from the old local position.
    NoteStepMove(position, localRotation);
    localPosition = position;
    MarkChanged();
}

void Transform::SetLocalRotation(Quat rotation) {
    SetLocalPose(localPosition, rotation);
}

void Transform::SetLocalScale(Vec3 scale) {
    localScale = scale;
    MarkChanged();
}

void Transform::SetLocalPose(Vec3 position, Quat rotation) {
    // mat3_cast gives a pure rotation only for a quaternion of unit length.
    rotation = Normalized(rotation);
    NoteStepMove(position, rotation);
    localPosition = position;
    localRotation = rotation;
    MarkChanged();
}

Quat Transform::Rotation() const {
    UpdateWorld();
    return worldRotation;
}

Vec3 Transform::WorldScale() const {
    if (parent == nullptr) {
        return localScale;
    }
    // Rotation() also refreshes localToWorld, which is read directly below. Measuring each column
    // along its rotated axis keeps the minus sign of a mirrored axis, which the column's length
    // would lose.
    const Mat3 axes = glm::mat3_cast(Rotation());
    return {Dot(axes[0], localToWorld[0]), Dot(axes[1], localToWorld[1]), Dot(axes[2], localToWorld[2])};
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
    // Solves the product in UpdateWorld for the local rotation: the parent's turn is taken off
    // first, then its mirroring.
    SetLocalRotation(parent != nullptr ? Mirrored(Inverse(parent->Rotation()) * rotation, parent->WorldScale())
                                       : rotation);
}

void Transform::SetPose(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    const Vec3 forward = Normalized(target - Position());
    if (forward != ZERO) {
        SetRotation(LookRotation(forward, up));
    }
}

const Mat4& Transform::LocalToWorld() const {
    UpdateWorld();
    return localToWorld;
}

Vec3 Transform::TransformPoint(Vec3 localPoint) const {
    return Mat3(LocalToWorld()) * localPoint + Position();
}

Vec3 Transform::InverseTransformPoint(Vec3 worldPoint) const {
    // Undoes one level at a time from the root down: shift, then turn, then scale. Unturned at x =
    // 1 with a scale of 2, a point at 5 in the parent becomes (5 - 1) / 2 = 2.
    const Vec3 inParent = parent != nullptr ? parent->InverseTransformPoint(worldPoint) : worldPoint;
    return DivideByScale(Inverse(localRotation) * (inParent - localPosition), localScale);
}

Transform& Transform::Root() {
    return parent != nullptr ? parent->Root() : *this;
}

void Transform::SetParent(Transform* newParent, KeepPose keep) {
    if (newParent == parent) {
        return;
    }
    // IsChildOf also answers true for the node itself, so this covers a node given as its own
    // parent.
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Log::Error("'{}' cannot be put below itself.", Object().Path());
        return;
    }
    // The destroyed stay where they are until they are freed, and take in nothing.
    if (Object().IsGone() || (newParent != nullptr && newParent->Object().IsGone())) {
        return;
    }
    // Read before Link, after which they would be worked out below the new parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    Link(newParent);
    if (keep == KeepPose::World) {
        SetPose(position, rotation);
        // With a local scale of one, WorldScale() shows what the new parent alone contributes. A
        // world scale of 2 below a parent scaled by 4 then becomes a local 0.5.
        SetLocalScale(ONE);
        SetLocalScale(DivideByScale(scale, WorldScale()));
    }
    SkipInterpolation();
    NotifyParentChanged();
    // Also for an object that is moved away while its old parent's callbacks are still being run.
    Object().RefreshActivity();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    return this == &ancestor || (parent != nullptr && parent->IsChildOf(ancestor));
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    for (Transform* child : children) {
        if (child->Object().Name() != path.substr(0, slash)) {
            continue;
        }
        // When the rest of the path is not below this child, the search goes on to the next child
        // of the same name.
        if (Transform* found = slash == path.npos ? child : child->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* child : children) {
        if (Transform* found = child->Object().Name() == name ? child : child->FindDeep(name)) {
            return found;
        }
    }
    return nullptr;
}

const Placement& Transform::DrawPlacement() const {
    // ALWAYS means that nothing from here up to the root moved in the last step, so the placement
    // holds until MarkChanged. A placement in motion holds for one frame only, as the step
    // fraction changes with time.
    if (drawPlacementFrame == ALWAYS || drawPlacementFrame == Time::FrameCount()) {
        return drawPlacement;
    }
    drawPlacement = InterpolatedLocalPlacement();
    bool inMotion = MovedInLastStep();
    if (parent != nullptr) {
        const Placement& above = parent->DrawPlacement();
        drawPlacement.Position = above.Position + glm::dmat3(above.Basis) * drawPlacement.Position;
        drawPlacement.Basis = above.Basis * drawPlacement.Basis;
        // The call to the parent's DrawPlacement has just renewed this mark, so it covers motion
        // anywhere above.
        inMotion = inMotion || parent->drawPlacementFrame != ALWAYS;
    }
    drawPlacementFrame = inMotion ? Time::FrameCount() : ALWAYS;
    return drawPlacement;
}

void Transform::SkipInterpolation() {
    movedInStep = -1;
    MarkChanged();
}

void Transform::MarkChanged() {
    // Whatever is stale has only stale transforms below it.
    if (worldIsStale && drawPlacementFrame == NEVER) {
        return;
    }
    // Listeners hear only of a fresh world pose going stale. Ten moves with no read between them
    // give one call, so a listener must read the pose to hear of the next change.
    const bool notify = watched && !worldIsStale;
    worldIsStale = true;
    drawPlacementFrame = NEVER;
    for (Transform* child : children) {
        child->MarkChanged();
    }
    if (notify) {
        for (Component* component : Object().Components()) {
            component->OnTransformChanged();
        }
    }
}

void Transform::UpdateWorld() const {
    if (!worldIsStale) {
        return;
    }
    worldIsStale = false;
    Mat3 basis = BasisOf(localRotation, localScale);
    Vec3 position = localPosition;
    worldRotation = localRotation;
    if (parent != nullptr) {
        // Has to come first: TransformPoint brings the parent up to date, and the lines below read
        // its fields directly.
        position = parent->TransformPoint(localPosition);
        basis = Mat3(parent->localToWorld) * basis;
        worldRotation = parent->worldRotation * Mirrored(localRotation, parent->WorldScale());
    }
    localToWorld = Mat4(basis);
    localToWorld[3] = Vec4(position, 1.0f);
}

void Transform::NoteStepMove(Vec3 position, Quat rotation) {
    if (!Time::InPhysicsStep()) {
        return;
    }
    // The first move in a step starts the sums afresh; further ones add up, so shifts of 1 and 2
    // give 3.
    if (!MovedInLastStep()) {
        movedInStep = Time::StepCount();
        stepShift = ZERO;
        stepTurn = NO_ROTATION;
    }
    // Kept as differences, so that what Tick adds afterwards (a shake, a pose) is shown as it is.
    stepShift += position - localPosition;
    // The newest turn goes on the left, so that the inverse of the whole, applied to the present
    // rotation, leads back to the one before the step.
    stepTurn = rotation * Inverse(localRotation) * stepTurn;
}

bool Transform::MovedInLastStep() const {
    return movedInStep == Time::StepCount();
}

Placement Transform::InterpolatedLocalPlacement() const {
    if (!MovedInLastStep() || LengthSquared(stepShift) > Square(LONGEST_SMOOTH_MOVE)) {
        return {BasisOf(localRotation, localScale), localPosition};
    }
    // The share of the step that is not shown yet. At a step fraction of 0.25 it is 0.75, so a
    // shift of 2 is drawn 1.5 short of the present position.
    const float behind = 1.0f - Time::StepFraction();
    const Quat rotation = Lerp(NO_ROTATION, Inverse(stepTurn), behind) * localRotation;
    return {BasisOf(rotation, localScale), DVec3(localPosition) - DVec3(stepShift * behind)};
}

void Transform::Link(Transform* newParent) {
    if (parent != nullptr) {
        std::erase(parent->children, this);
    }
    parent = newParent;
    if (parent != nullptr) {
        parent->children.push_back(this);
    }
    // The local values may be the same, but the world pose now hangs on another parent.
    MarkChanged();
}

void Transform::NotifyParentChanged() {
    Object().ForEachComponent([](Component& component) { component.OnParentChanged(); });
    // By index, because a callback may change the list of children and invalidate iterators.
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->NotifyParentChanged();
    }
}

}  // namespace vallundo
