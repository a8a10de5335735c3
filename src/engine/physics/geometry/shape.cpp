/*
 * Keeps a collider's form in world space and answers casts, touches and nearest points against it.
 * Box and capsule are stored as one convex solid. A mesh goes into a tree that has the stretch
 * applied but neither rotation nor position, so moving or turning the object only changes the
 * frame. Queries carry their probe into that space, and the triangles found come back to the world
 * for the exact tests.
 */
#include "engine/physics/geometry/shape.h"

#include "engine/scene/transform.h"

namespace vallundo {
namespace {

/// A ray is cast as a sphere this small, which cannot slip between two triangles.
constexpr double RAY_RADIUS = 1e-6;
constexpr double LEAST_SIZE = 1e-6;

bool NearlyEqual(const Mat3& a, const Mat3& b) {
    constexpr float TOLERANCE = 1e-5f;
    for (int column = 0; column < 3; ++column) {
        // Relative to the column's length, so large and small scales are treated alike. Two zero
        // columns are equal.
        if (Distance(a[column], b[column]) > TOLERANCE * Length(a[column])) {
            return false;
        }
    }
    return true;
}

}  // namespace

ShapeFrame ShapeFrame::Of(const Transform& transform) {
    const DMat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(transform.Rotation())));
    // Taking the rotation off the full matrix leaves scale, mirroring and shear. The transpose is
    // the inverse only because the quaternion was normalized in doubles.
    return {transform.Position(), axes, glm::transpose(axes) * DMat3(transform.LocalToWorld())};
}

void Shape::SetBox(const OrientedBox& box) {
    // Two sides with a size are enough: a flat plate stays solid, a line does not.
    const glm::ivec3 spans(glm::greaterThan(box.Extents, DVec3(LEAST_SIZE)));
    kind = spans.x + spans.y + spans.z >= 2 ? Kind::Solid : Kind::Empty;
    hull = box;
}

void Shape::SetCapsule(DVec3 center, DVec3 unitAxis, double radius, double height) {
    // Radius 0.5 and height 2 put the core's ends 0.5 from the centre and the tips at 1. A height
    // below the diameter gives a sphere.
    const DVec3 halfCore = unitAxis * std::max(height * 0.5 - radius, 0.0);
    kind = radius > LEAST_SIZE ? Kind::Solid : Kind::Empty;
    hull = Round{center - halfCore, center + halfCore, radius};
}

void Shape::SetMesh(const Mesh* mesh, int version, const ShapeFrame& frame) {
    // The mesh's address is not compared, so other triangles must come with another version.
    if (mesh != nullptr && (version != treeVersion || !NearlyEqual(frame.Stretch, treeFrame.Stretch))) {
        tree.Build(*mesh, frame.Stretch);
        treeVersion = version;
        // Updated only with a rebuild, so that small changes add up against the stretch the tree
        // was built with.
        treeFrame.Stretch = frame.Stretch;
    }
    treeFrame.Origin = frame.Origin;
    treeFrame.Axes = frame.Axes;
    kind = mesh == nullptr || tree.IsEmpty() ? Kind::Empty : Kind::Triangles;
    const Probe box = IsEmpty() ? Probe() : tree.Box();
    hull = OrientedBox{frame.Origin + frame.Axes * box.Center, frame.Axes, box.Extents};
}

std::optional<Impact> Shape::Cast(DVec3 start, double radius, DVec3 motion) const {
    const bool isRay = radius <= RAY_RADIUS;
    const Round sphere{start, start, std::max(radius, RAY_RADIUS)};
    std::optional<Impact> first;
    bool startsInside = false;
    ForEachPiece(Probe::Around(sphere, motion), [&](const Convex& piece) {
        const auto* triangle = std::get_if<Triangle>(&piece);
        // Skips triangles that the sphere starts behind or does not move against, before they can
        // count as a start inside.
        if (triangle != nullptr && (triangle->HeightOf(start) < 0.0 || glm::dot(triangle->Normal, motion) >= 0.0)) {
            return;
        }
        const Separation before = Separate(sphere, piece);
        // A ray's tiny radius may overlap a triangle that it starts on, which is no reason to miss
        // the mesh.
        startsInside = startsInside || (before.Gap <= 0.0 && !(isRay && IsMesh()));
        const std::optional<Impact> impact = Sweep(sphere, motion, piece, before);
        if (impact && (!first || impact->Fraction < first->Fraction)) {
            first = impact;
            // On a triangle's edge the sweep's normal leans away from the face; a ray reports the
            // face's own.
            first->At.Normal = isRay && triangle != nullptr ? triangle->Normal : impact->At.Normal;
        }
    });
    return startsInside ? std::nullopt : first;
}

bool Shape::IsTouchedBy(const Convex& solid, DVec3 motion) const {
    bool touched = false;
    ForEachPiece(Probe::Around(solid, motion),
                 [&](const Convex& piece) { touched = touched || SolidsTouch(solid, motion, piece); });
    return touched;
}

bool Shape::Encloses(DVec3 point) const {
    if (!IsMesh()) {
        return false;
    }
    // The full height of the shape in the world, so a ray from within its box gets past the top or
    // the bottom.
    const DVec3 across(0.0, Probe::Around(hull).Extents.y * 2.0, 0.0);
    return SeesBackFace(point, across) && SeesBackFace(point, -across);
}

DVec3 Shape::ClosestPoint(DVec3 point) const {
    const Round speck{point, point, 0.0};
    if (!IsMesh()) {
        const Separation separation = Separate(speck, hull);
        return separation.Gap > 0.0 ? separation.Point : point;
    }
    Separation nearest{std::numeric_limits<double>::infinity(), {}, point};
    // The probe spans the whole mesh. The margin makes up for rounding on the way into the tree's
    // space.
    ForEachPiece(Probe::Around(hull, {}, LEAST_SIZE), [&](const Convex& piece) {
        const Separation separation = Separate(speck, piece);
        nearest = separation.Gap < nearest.Gap ? separation : nearest;
    });
    return nearest.Point;
}

Probe Shape::ToTreeSpace(const Probe& probe) const {
    const DMat3& axes = treeFrame.Axes;
    const DMat3 spread(glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2]));
    // The absolute axes give a box around the turned box: extents of 1, turned 45 degrees about y,
    // become about 1.41 on x and z. The stretch is not undone, as the vertices already have it.
    return {(probe.Center - treeFrame.Origin) * axes, probe.Extents * spread, probe.Motion * axes};
}

Convex Shape::ToWorld(Vec3 a, Vec3 b, Vec3 c) const {
    const auto place = [this](Vec3 vertex) { return treeFrame.Origin + treeFrame.Axes * DVec3(vertex); };
    // Taken before the origin is added, which would cost precision. Build has dropped triangles
    // without area, so there is a length to divide by.
    const DVec3 normal = glm::normalize(glm::cross(DVec3(b) - DVec3(a), DVec3(c) - DVec3(a)));
    return Triangle{{place(a), place(b), place(c)}, treeFrame.Axes * normal};
}

bool Shape::SeesBackFace(DVec3 point, DVec3 motion) const {
    const Round ray{point, point, RAY_RADIUS};
    double nearest = std::numeric_limits<double>::infinity();
    bool isBack = false;
    ForEachPiece(Probe::Around(ray, motion), [&](const Convex& piece) {
        const std::optional<Impact> impact = Sweep(ray, motion, piece, Separate(ray, piece));
        // Only the nearest triangle decides; with none in the way the answer stays false.
        if (impact && impact->Fraction < nearest) {
            nearest = impact->Fraction;
            isBack = std::get<Triangle>(piece).HeightOf(point) < 0.0;
        }
    });
    return isBack;
}

}  // namespace vallundo
