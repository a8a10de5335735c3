#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <span>

#include "engine/physics/dynamics/body_proxy.h"

namespace vallundo {

/// The fixed solids that are within reach of a body. The solver knows only these, however many the scene has.
class Surroundings {
public:
    explicit Surroundings(btCollisionWorld& solverWorld) : world(solverWorld) {}
    ~Surroundings();

    /// Before a step. Wakes the bodies near which something has come, gone or moved.
    void Gather(std::span<BodyProxy* const> bodies, double seconds);
    /// After a substep: a body whose centre has gone from `from` through a solid's surface is put back in front of it.
    void KeepOutside(BodyProxy& body, DVec3 from) const;

private:
    struct Fixture {
        Ref<Collider> Source;
        std::uint64_t Version = 0;
        Probe Box;
        ContactShape Form;
        btCollisionObject Object;
        bool InReach = true;
    };

    void DropChanged(std::span<BodyProxy* const> bodies);
    /// Answers whether it is new.
    bool Keep(ColliderProxy& collider);
    void DropOutOfReach();

    btCollisionWorld& world;
    std::vector<std::unique_ptr<Fixture>> fixtures;
};

}  // namespace vallundo
