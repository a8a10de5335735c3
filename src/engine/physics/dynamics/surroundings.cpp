/*
 * Puts the fixed and kinematic colliders near simulated bodies into Bullet's world, and takes them
 * out again when no body is near. Gather does this once a step: it drops fixtures whose collider
 * changed, marks those still in reach, adds new ones and removes the rest. After each substep
 * KeepOutside uses the same fixtures to bring back a body whose centre went through a surface.
 */
#include "engine/physics/dynamics/surroundings.h"

#include "engine/physics/collision/collision_scene.h"

namespace vallundo {
namespace {

/// Metres that a body may go in a step beyond what its own speed says, when it is knocked or pulled.
constexpr double SPARE_REACH = 0.5;
/// Metres in front of a surface at which a centre that went through it is put back.
constexpr double RESCUE_HEIGHT = 0.02;

// Widens the body's bounds on all sides, whatever its direction: at 10 m/s over 0.02 s by 0.2 +
// 0.5 = 0.7 m.
Probe ReachOf(const BodyProxy& body, double seconds) {
    btVector3 min;
    btVector3 max;
    body.Solver().getAabb(min, max);
    const double reach = body.Solver().getLinearVelocity().length() * seconds + SPARE_REACH;
    return Probe::FromMinMax(FromBullet(min) - reach, FromBullet(max) + reach);
}

// Kinematic bodies have no solids of their own in the solver, so their colliders are fixtures too.
bool IsFixed(const ColliderProxy& collider) {
    return collider.Body() == nullptr || !collider.Body()->IsSimulated();
}

bool Bumps(const BodyProxy& body, const ColliderProxy& collider) {
    return std::ranges::any_of(body.Solids(), [&collider](const ColliderProxy* own) { return own->Blocks(collider); });
}

}  // namespace

// The world keeps bare pointers to the objects, so they are taken out before they are freed.
Surroundings::~Surroundings() {
    for (const auto& fixture : fixtures) {
        world.removeCollisionObject(&fixture->Object);
    }
}

void Surroundings::Gather(std::span<BodyProxy* const> bodies, double seconds) {
    DropChanged(bodies);
    for (const auto& fixture : fixtures) {
        fixture->InReach = false;
    }
    for (BodyProxy* body : bodies) {
        if (body->Solids().empty()) {
            continue;
        }
        CollisionScene::Instance().ForEachNear(ReachOf(*body, seconds), [&](ColliderProxy& collider) {
            // Keep must come last, as it adds the fixture. It is true only for a new one, and then
            // the body wakes to meet it.
            if (IsFixed(collider) && Bumps(*body, collider) && Keep(collider)) {
                body->Wake();
            }
        });
    }
    DropOutOfReach();
}

void Surroundings::KeepOutside(BodyProxy& body, DVec3 from) const {
    btRigidBody& solver = body.Solver();
    for (const auto& fixture : fixtures) {
        // Measured anew for each fixture, since a rescue from an earlier one may have moved the
        // body.
        const DVec3 motion = FromBullet(solver.getCenterOfMassPosition()) - from;
        const ColliderProxy& collider = ColliderProxy::Of(*fixture->Source);
        // A cheap test of boxes spares most casts.
        if (!Probe{from, {}, motion}.Meets(fixture->Box.Min(), fixture->Box.Max()) || !Bumps(body, collider)) {
            continue;
        }
        // Only the path of the centre is followed, with no radius. Shallower overlaps are left to
        // the solver.
        const std::optional<Impact> impact = collider.GetShape().Cast(from, 0.0, motion);
        if (!impact) {
            continue;
        }
        const DVec3 normal = impact->At.Normal;
        // How far the end of the path lies behind the surface. From height 1 with a motion of -1.5
        // onto a floor at 0, the depth is 0.5; the body rises by 0.52 and ends at 0.02.
        const double depth = glm::dot(impact->At.Point - (from + motion), normal);
        solver.translate(ToBullet(normal * (depth + RESCUE_HEIGHT)));
        const DVec3 velocity = FromBullet(solver.getLinearVelocity());
        // Takes away only the speed into the surface: (3, -10, 0) on a floor becomes (3, 0, 0). A
        // body already on its way out keeps its velocity.
        solver.setLinearVelocity(ToBullet(velocity - normal * std::min(glm::dot(velocity, normal), 0.0)));
    }
}

void Surroundings::DropChanged(std::span<BodyProxy* const> bodies) {
    for (const auto& fixture : fixtures) {
        const ColliderProxy* collider = fixture->Source ? &ColliderProxy::Of(*fixture->Source) : nullptr;
        if (collider != nullptr && collider->Version() == fixture->Version) {
            continue;
        }
        // Fixtures left from the last Gather were all in reach, so clearing the mark singles this
        // one out for DropOutOfReach.
        fixture->InReach = false;
        for (BodyProxy* body : bodies) {
            // Bodies near the old place wake, because what they rested on may be gone. If the
            // collider is still near, Gather adds it again in this step.
            if (!body->Solids().empty() && ReachOf(*body, 0.0).Meets(fixture->Box.Min(), fixture->Box.Max())) {
                body->Wake();
            }
        }
    }
    DropOutOfReach();
}

bool Surroundings::Keep(ColliderProxy& collider) {
    for (const auto& fixture : fixtures) {
        if (fixture->Source == &collider.Owner()) {
            fixture->InReach = true;
            return false;
        }
    }
    // Each fixture has its own allocation: Bullet holds the address of its object, which must stay
    // put while the list grows.
    Fixture& fixture = *fixtures.emplace_back(std::make_unique<Fixture>());
    fixture.Source = &collider.Owner();
    fixture.Version = collider.Version();
    fixture.Box = Probe::Around(collider.GetShape().Hull(), {}, RESCUE_HEIGHT);
    fixture.Form = MakeFixedShape(collider);
    fixture.Object.setCollisionShape(fixture.Form.Geometry.get());
    fixture.Object.setWorldTransform(fixture.Form.Pose);
    // As a sleeping object it does not have its bounds renewed by Bullet, nor is it tested against
    // bodies that sleep.
    fixture.Object.setActivationState(ISLAND_SLEEPING);
    // Its filters let it meet bodies but not other fixtures.
    world.addCollisionObject(&fixture.Object, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter);
    return true;
}

void Surroundings::DropOutOfReach() {
    std::erase_if(fixtures, [this](const std::unique_ptr<Fixture>& fixture) {
        if (!fixture->InReach) {
            // Has to happen before the erasure frees the object.
            world.removeCollisionObject(&fixture->Object);
        }
        return !fixture->InReach;
    });
}

}  // namespace vallundo
