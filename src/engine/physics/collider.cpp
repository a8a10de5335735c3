/*
 * Connects the collider components to collision detection through a ColliderProxy that each of
 * them owns. Setters store a value and call Reshape, which notes the change on the proxy; moves
 * and layer changes are noted the same way, and a new parent as a possible new body. Queries ask
 * the proxy for its fresh shape instead of keeping one here. Each BuildShape turns its fields into
 * geometry placed and scaled by a ShapeFrame.
 */
#include "engine/physics/collider.h"

#include <utility>

#include "engine/physics/collision/collider_proxy.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(SphereCollider);
REGISTER_COMPONENT(CapsuleCollider);
REGISTER_COMPONENT(MeshCollider);

// Made with the collider and not at activation, so setters can note changes at any time.
Collider::Collider() : proxy(std::make_unique<ColliderProxy>(*this)) {}

// Defined where ColliderProxy is a complete type, which the unique_ptr needs to delete it.
Collider::~Collider() = default;

void Collider::Describe(Fields& fields) {
    fields.Add("IsTrigger", isTrigger);
}

void Collider::SetTrigger(bool trigger) {
    // Setting the same value again costs no reshape.
    if (std::exchange(isTrigger, trigger) != trigger) {
        Reshape();
    }
}

RigidBody* Collider::AttachedBody() const {
    return GetComponentInParent<RigidBody>();
}

Bounds Collider::WorldBounds() const {
    const Probe box = Probe::Around(proxy->FreshShape().Hull());
    return {box.Center, box.Extents};
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    return proxy->FreshShape().ClosestPoint(point);
}

void Collider::OnActivated() {
    WatchTransform();
    proxy->Enter();
}

void Collider::OnDeactivated() {
    proxy->Leave();
}

void Collider::Reshape() {
    proxy->NoteChange();
}

void Collider::OnTransformChanged() {
    proxy->NoteChange();
}

void Collider::OnParentChanged() {
    proxy->NoteNewBody();
}

void Collider::OnLayerChanged() {
    proxy->NoteChange();
}

void BoxCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Add("Center", center);
    fields.Add("Size", size);
}

void BoxCollider::SetCenter(Vec3 newCenter) {
    center = newCenter;
    Reshape();
}

void BoxCollider::SetSize(Vec3 newSize) {
    size = newSize;
    Reshape();
}

void BoxCollider::BuildShape(const ShapeFrame& frame, Shape& shape) const {
    // A box is given by half its size: 2 under a scale of 3 gives 3. A negative size counts as
    // positive.
    shape.SetBox({frame.PointAt(center), frame.Axes, DVec3(glm::abs(size)) * frame.Scale() * 0.5});
}

void SphereCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Add("Center", center);
    fields.Add("Radius", radius);
}

void SphereCollider::SetCenter(Vec3 newCenter) {
    center = newCenter;
    Reshape();
}

void SphereCollider::SetRadius(float newRadius) {
    radius = newRadius;
    Reshape();
}

void SphereCollider::BuildShape(const ShapeFrame& frame, Shape& shape) const {
    const DVec3 scale = frame.Scale();
    // A sphere is a capsule of height 0, for which the axis makes no difference. The largest scale
    // keeps it round: radius 0.5 under (1, 2, 3) gives 1.5.
    shape.SetCapsule(frame.PointAt(center), UP, std::abs(radius) * std::max({scale.x, scale.y, scale.z}), 0.0);
}

void CapsuleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Add("Center", center);
    fields.Add("Radius", radius);
    fields.Add("Height", height);
    fields.Add("Direction", direction);
}

void CapsuleCollider::SetCenter(Vec3 newCenter) {
    center = newCenter;
    Reshape();
}

void CapsuleCollider::SetRadius(float newRadius) {
    radius = newRadius;
    Reshape();
}

void CapsuleCollider::SetHeight(float newHeight) {
    height = newHeight;
    Reshape();
}

void CapsuleCollider::SetDirection(int axis) {
    direction = axis;
    Reshape();
}

void CapsuleCollider::BuildShape(const ShapeFrame& frame, Shape& shape) const {
    // SetDirection and files may store any number, so it is limited here, before it is used as an
    // index.
    const int axis = Clamp(direction, 0, 2);
    const DVec3 scale = frame.Scale();
    // The other two axes set the girth. With direction 1 and scale (2, 3, 4), radius 0.5 becomes 2
    // and height 2 becomes 6.
    const double girthScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    shape.SetCapsule(frame.PointAt(center), frame.Axes[axis], std::abs(radius) * girthScale, height * scale[axis]);
}

void MeshCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Add("Mesh", mesh);
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> newMesh) {
    mesh = std::move(newMesh);
    // Rises even when the same mesh is set again, so the shape can tell two assignments apart
    // where the pointer is equal.
    ++meshVersion;
    Reshape();
}

void MeshCollider::BuildShape(const ShapeFrame& frame, Shape& shape) const {
    // Passes a plain pointer; ownership stays with this collider.
    shape.SetMesh(mesh.get(), meshVersion, frame);
}

}  // namespace vallundo
