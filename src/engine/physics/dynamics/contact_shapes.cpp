/*
 * Turns colliders into Bullet shapes and sets the rules by which those shapes touch. Boxes and
 * rounds become Bullet's own shapes, while a fixed mesh is wrapped so that Bullet asks the
 * collider for triangles near a body. Each shape carries its ColliderProxy in the user pointer.
 * The callbacks read it to refuse pairs that must not meet and to report each contact point to
 * Touches.
 */
#include "engine/physics/dynamics/contact_shapes.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/collision/touches.h"
#include "engine/physics/dynamics/conversions.h"
#include "engine/physics/physics_settings.h"

namespace vallundo {
namespace {

/// Metres. A flat box gets this much, so that it has an inside.
constexpr double LEAST_HALF_THICKNESS = 0.01;

/// Hands Bullet the triangles of a shape, in world space.
class MeshShape final : public btConcaveShape {
public:
    explicit MeshShape(const Shape& triangles) : shape(triangles), box(Probe::Around(triangles.Hull())) {
        // Not the "custom" type, which Bullet takes for a distance field.
        m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
    }

    // Bullet asks in the space of the object. That is world space here, because MakeFixedShape
    // gives a mesh the identity pose.
    void processAllTriangles(btTriangleCallback* callback, const btVector3& min, const btVector3& max) const override {
        shape.ForEachPiece(Probe::FromMinMax(FromBullet(min), FromBullet(max)), [callback](const Convex& piece) {
            const auto& [a, b, c] = std::get<Triangle>(piece).Corners;
            btVector3 corners[] = {ToBullet(a), ToBullet(b), ToBullet(c)};
            callback->processTriangle(corners, 0, 0);
        });
    }

    void getAabb(const btTransform&, btVector3& min, btVector3& max) const override {
        min = ToBullet(box.Min());
        max = ToBullet(box.Max());
    }

    // The triangles already stand in the world at their final size, so scaling is ignored.
    void setLocalScaling(const btVector3&) override {}
    const btVector3& getLocalScaling() const override { return scaling; }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "MeshShape"; }

private:
    // Not owned: the collider's shape must outlive this one.
    const Shape& shape;
    Probe box;
    btVector3 scaling{1.0, 1.0, 1.0};
};

// Takes a box or a round; for a lone triangle std::get throws.
ContactShape MakeShapeOf(const Convex& solid) {
    if (const auto* box = std::get_if<OrientedBox>(&solid)) {
        const btVector3 extents = ToBullet(glm::max(box->Extents, LEAST_HALF_THICKNESS));
        return {std::make_unique<btBoxShape>(extents), ToBullet(box->Center, glm::quat_cast(box->Axes))};
    }
    const auto& round = std::get<Round>(solid);
    const DVec3 core = round.To - round.From;
    const btTransform pose = ToBullet(round.Center(), FromToRotation(UP, core));
    // A round without a core is a sphere.
    if (core == DVec3()) {
        return {std::make_unique<btSphereShape>(round.Radius), pose};
    }
    // Bullet measures a capsule between the centres of its caps: with a core of 1 m and a radius
    // of 0.25 m it is 1.5 m long in all.
    return {std::make_unique<btCapsuleShape>(round.Radius, glm::length(core)), pose};
}

bool ShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* first = static_cast<const ColliderProxy*>(a->getUserPointer());
    const auto* second = static_cast<const ColliderProxy*>(b->getUserPointer());
    // A body's whole compound belongs to no one collider; its pieces are asked next.
    return first == nullptr || second == nullptr || first->Blocks(*second);
}

bool IsTriangle(const btCollisionObjectWrapper& side) {
    return side.getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
}

// For a mesh Bullet tests a passing triangle shape that has no user pointer, so the collider is
// read from the object's whole shape. A part of a compound carries its own.
ColliderProxy& ColliderOf(const btCollisionObjectWrapper& side) {
    const btCollisionShape* shape =
        IsTriangle(side) ? side.getCollisionObject()->getCollisionShape() : side.getCollisionShape();
    return *static_cast<ColliderProxy*>(shape->getUserPointer());
}

bool OnContactPoint(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                    const btCollisionObjectWrapper* b, int, int) {
    point.m_combinedFriction = PhysicsSettings::Get().Friction;
    // The bouncier of the two decides: 0.2 against 0.8 gives 0.8.
    point.m_combinedRestitution =
        std::max(a->getCollisionObject()->getRestitution(), b->getCollisionObject()->getRestitution());
    // Bullet puts the triangle second. Its front pushes, wherever it was touched.
    if (IsTriangle(*b)) {
        // At an edge Bullet's normal may point sideways, and a body sliding over a flat floor
        // would stumble there. The triangle's own normal replaces it, and the point on B must
        // follow: with A at height -0.01, a distance of -0.01 and the normal up, B lies at 0.
        static_cast<const btTriangleShape*>(b->getCollisionShape())->calcNormal(point.m_normalWorldOnB);
        point.m_positionWorldOnB = point.m_positionWorldOnA - point.m_normalWorldOnB * point.m_distance1;
        // Bullet recomputes the world point from the local one when it refreshes a contact. For a
        // mesh in the identity pose both are the same.
        point.m_localPointB = point.m_positionWorldOnB;
    }
    Touches::Instance().NoteContact(ColliderOf(*a), ColliderOf(*b), FromBullet(point.m_positionWorldOnB),
                                    FromBullet(point.m_normalWorldOnB));
    return true;
}

}  // namespace

ContactShape MakeConvexShape(ColliderProxy& collider) {
    ContactShape shape = MakeShapeOf(collider.GetShape().Hull());
    // ShapesMeet takes a null pointer for a compound and lets the pair through, so a shape without
    // this would escape the collision rules.
    shape.Geometry->setUserPointer(&collider);
    return shape;
}

ContactShape MakeFixedShape(ColliderProxy& collider) {
    // A collider that is no mesh has the same shape whether fixed or on a body.
    if (!collider.GetShape().IsMesh()) {
        return MakeConvexShape(collider);
    }
    ContactShape shape{std::make_unique<MeshShape>(collider.GetShape()), btTransform::getIdentity()};
    shape.Geometry->setUserPointer(&collider);
    return shape;
}

// These are globals of Bullet, shared by every world in the process.
void InstallContactRules() {
    gCompoundChildShapePairCallback = &ShapesMeet;
    gCompoundCompoundChildShapePairCallback = &ShapesMeet;
    gContactAddedCallback = &OnContactPoint;
}

}  // namespace vallundo
