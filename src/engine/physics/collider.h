#pragma once

#include "engine/math/shapes.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class ColliderProxy;
class Mesh;
class RigidBody;
class Shape;
struct ShapeFrame;

/// A shape that queries find, and that blocks (a solid) or only notices (a trigger) controllers and bodies. It counts
/// while it is active and enabled, on its object's layer. It follows its transform at no cost until that changes, and
/// the very next query sees any change. One that is scaled down to a line or a point touches nothing.
///
/// OnVolumeEnter and OnVolumeExit come at the end of a physics step, for a pair of which one is a trigger and one is
/// a controller or belongs to a body. A collider that is switched off leaves its contacts and volumes without a
/// callback, and enters them anew when it is switched on.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    void Describe(Fields& fields) override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool trigger);

    /// The nearest body on this object or above it, or null.
    RigidBody* AttachedBody() const;

    /// These two also answer while the collider is switched off.
    Bounds WorldBounds() const;
    /// A point inside answers itself; a mesh answers a point of its surface.
    Vec3 ClosestPoint(Vec3 point) const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

    /// To be called when a measure of the shape has changed.
    void Reshape();
    ColliderProxy& Proxy() const { return *proxy; }

private:
    friend class ColliderProxy;

    virtual void BuildShape(const ShapeFrame& frame, Shape& shape) const = 0;

    void OnTransformChanged() override;
    void OnParentChanged() override;
    void OnLayerChanged() override;

    std::unique_ptr<ColliderProxy> proxy;
    bool isTrigger = false;
};

/// In files: "Center", "Size", "IsTrigger". Measures are local, here and in the other colliders.
class BoxCollider final : public Collider {
public:
    void Describe(Fields& fields) override;

    Vec3 Center() const { return center; }
    void SetCenter(Vec3 newCenter);
    /// From side to side; signs are ignored.
    Vec3 Size() const { return size; }
    void SetSize(Vec3 newSize);

private:
    void BuildShape(const ShapeFrame& frame, Shape& shape) const override;

    Vec3 center;
    Vec3 size = ONE;
};

/// In files: "Center", "Radius", "IsTrigger". It grows with the largest part of the scale.
class SphereCollider final : public Collider {
public:
    void Describe(Fields& fields) override;

    Vec3 Center() const { return center; }
    void SetCenter(Vec3 newCenter);
    float Radius() const { return radius; }
    void SetRadius(float newRadius);

private:
    void BuildShape(const ShapeFrame& frame, Shape& shape) const override;

    Vec3 center;
    float radius = 0.5f;
};

/// In files: "Center", "Radius", "Height", "Direction", "IsTrigger".
class CapsuleCollider final : public Collider {
public:
    void Describe(Fields& fields) override;

    Vec3 Center() const { return center; }
    void SetCenter(Vec3 newCenter);
    float Radius() const { return radius; }
    void SetRadius(float newRadius);
    /// From tip to tip.
    float Height() const { return height; }
    void SetHeight(float newHeight);
    /// The axis that it lies along: 0 is x, 1 is y, 2 is z.
    int Direction() const { return direction; }
    void SetDirection(int axis);

private:
    void BuildShape(const ShapeFrame& frame, Shape& shape) const override;

    Vec3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

/// The triangles of all submeshes, which block from their front only. A closed trigger also holds what is wholly
/// inside it. On a simulated body the box around the mesh stands in for it. In files: "Mesh", "IsTrigger".
class MeshCollider final : public Collider {
public:
    void Describe(Fields& fields) override;

    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh; }
    /// Null for none. Set the mesh again after changing its triangles.
    void SetSharedMesh(std::shared_ptr<Mesh> newMesh);

private:
    void BuildShape(const ShapeFrame& frame, Shape& shape) const override;

    std::shared_ptr<Mesh> mesh;
    int meshVersion = 0;  ///< Counts the calls of SetSharedMesh.
};

}  // namespace vallundo
