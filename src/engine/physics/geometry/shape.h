#pragma once

#include "engine/physics/geometry/triangle_tree.h"

namespace vallundo {

class Transform;

/// An object's world pose, taken apart for its colliders.
struct ShapeFrame {
    DVec3 Origin;
    DMat3 Axes;    ///< A rotation.
    Mat3 Stretch;  ///< The scale, with its signs and any shear, which comes before the rotation.

    static ShapeFrame Of(const Transform& transform);

    DVec3 PointAt(Vec3 local) const { return Origin + Axes * DVec3(Stretch * local); }
    /// Never negative.
    DVec3 Scale() const { return {Length(Stretch[0]), Length(Stretch[1]), Length(Stretch[2])}; }
};

/// What a collider fills, in world space: one convex solid, or triangles, or nothing.
class Shape {
public:
    /// What has shrunk to a line or a point makes the shape empty.
    void SetBox(const OrientedBox& box);
    /// `height` is from tip to tip; 0 makes a sphere.
    void SetCapsule(DVec3 center, DVec3 unitAxis, double radius, double height);
    /// The triangles are read again only when `version` or the frame's stretch is new.
    void SetMesh(const Mesh* mesh, int version, const ShapeFrame& frame);

    bool IsEmpty() const { return kind == Kind::Empty; }
    bool IsMesh() const { return kind == Kind::Triangles; }
    /// The solid itself; for triangles, the box around them.
    const Convex& Hull() const { return hull; }

    /// Calls `visit(const Convex&)` for the solid, or for the triangles that the probe may meet.
    template <class Visit>
    void ForEachPiece(const Probe& probe, Visit&& visit) const {
        if (kind == Kind::Solid) {
            visit(hull);
        } else if (kind == Kind::Triangles) {
            tree.ForEachTriangle(ToTreeSpace(probe), [&](Vec3 a, Vec3 b, Vec3 c) { visit(ToWorld(a, b, c)); });
        }
    }

    /// The first impact of a moving sphere, which may have no radius. It misses back faces, and the whole shape when
    /// it starts inside.
    std::optional<Impact> Cast(DVec3 start, double radius, DVec3 motion) const;
    /// Whether the solid touches the shape at any point of its motion.
    bool IsTouchedBy(const Convex& solid, DVec3 motion = {}) const;
    /// Whether the shape is a mesh that is closed above and below the point.
    bool Encloses(DVec3 point) const;
    DVec3 ClosestPoint(DVec3 point) const;

private:
    enum class Kind { Empty, Solid, Triangles };

    Probe ToTreeSpace(const Probe& probe) const;
    Convex ToWorld(Vec3 a, Vec3 b, Vec3 c) const;
    bool SeesBackFace(DVec3 point, DVec3 motion) const;

    Kind kind = Kind::Empty;
    Convex hull;
    TriangleTree tree;
    ShapeFrame treeFrame;
    int treeVersion = -1;
};

}  // namespace vallundo
