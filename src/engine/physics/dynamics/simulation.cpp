/*
 * Runs the physics step for all active bodies and joints. Bodies begin first, then joints, which
 * need bodies already in the solver, and then the fixed colliders around them are gathered. The
 * time is cut into substeps according to the fastest body, and each ends by putting back bodies
 * that went through a surface. Finally the poses are written out, parents before children.
 */
#include "engine/physics/dynamics/simulation.h"

#include <utility>

#include "engine/base/allocations.h"
#include "engine/physics/dynamics/joint_proxy.h"

namespace vallundo {
namespace {

/// Metres that the fastest body should go in one substep: about the thickness of a limb.
constexpr double SUBSTEP_TRAVEL = 0.2;
// Even slow contacts and joints get two rounds of solving in a step.
constexpr int LEAST_SOLVING_SUBSTEPS = 2;
constexpr int MOST_SUBSTEPS = 8;

std::unique_ptr<Simulation> instance;

// Counts all objects above, with or without a body, so a parent's depth is smaller than its
// child's.
int DepthOf(const BodyProxy* body) {
    int depth = 0;
    for (const SceneObject* above = body->Owner().Object().Parent(); above != nullptr; above = above->Parent()) {
        ++depth;
    }
    return depth;
}

btDefaultCollisionConstructionInfo SmallPools() {
    // Room for a few ragdolls; more comes from the heap.
    constexpr int POOL_SIZE = 256;
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = POOL_SIZE;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = POOL_SIZE;
    return pools;
}

}  // namespace

Simulation::Simulation() : configuration(SmallPools()) {
    InstallContactRules();
    world.setGravity({0.0, 0.0, 0.0});
    // Bullet then renews the bounds of active objects only, and sleeping ones cost nothing here.
    world.setForceUpdateAllAabbs(false);
}

Simulation::~Simulation() = default;

Simulation& Simulation::Instance() {
    if (!instance) {
        instance = std::make_unique<Simulation>();
    }
    return *instance;
}

void Simulation::Reset() {
    instance.reset();
}

void Simulation::Add(BodyProxy& body) {
    bodies.push_back(&body);
    NoteNewHierarchy();
}

void Simulation::Remove(BodyProxy& body) {
    // Joints must let go of the body before it is forgotten.
    TakeOutOfSolver(body);
    std::erase(bodies, &body);
}

void Simulation::TakeOutOfSolver(BodyProxy& body) {
    if (!body.Solver().isInWorld()) {
        return;
    }
    // Constraints refer to the Bullet body, so they are removed before it. LetGo leaves the joint
    // in the list, which makes this loop sound and lets the joint take hold again later.
    for (JointProxy* joint : joints) {
        if (joint->Holds(body)) {
            joint->LetGo();
        }
    }
    world.removeRigidBody(&body.Solver());
}

void Simulation::PutIntoSolver(BodyProxy& body) {
    // A body without solids is still moved and held by joints, but its empty mask keeps it from
    // touching anything.
    const int meets = body.Solids().empty() ? 0 : btBroadphaseProxy::AllFilter;
    world.addRigidBody(&body.Solver(), btBroadphaseProxy::DefaultFilter, meets);
}

void Simulation::Step(double seconds) {
    SortParentsFirst();
    for (BodyProxy* body : bodies) {
        body->BeginStep(seconds);
    }
    for (JointProxy* joint : joints) {
        joint->BeginStep();
    }
    // Needs the solids and velocities that BeginStep has just settled.
    surroundings.Gather(bodies, seconds);
    const int substeps = SubstepsFor(seconds);
    for (int substep = 0; substep < substeps; ++substep) {
        Substep(seconds / substeps);
    }
    for (BodyProxy* body : bodies) {
        body->EndStep();
    }
}

int Simulation::SubstepsFor(double seconds) const {
    bool anyAwake = false;
    bool needsSolving = std::ranges::any_of(joints, &JointProxy::IsWorking);
    double topSpeed = 0.0;
    for (const BodyProxy* body : bodies) {
        anyAwake = anyAwake || body->IsAwake();
        if (body->IsAwake() && !body->Solids().empty()) {
            needsSolving = true;
            topSpeed = std::max(topSpeed, body->Solver().getLinearVelocity().length());
        }
    }
    if (!needsSolving) {
        // Without contacts or joints to solve, one substep is enough to move what is awake.
        return anyAwake ? 1 : 0;
    }
    // At 25 m/s a step of 0.02 s covers 0.5 m; divided by 0.2 that is 2.5, so 3 substeps. A body
    // at rest gets 2, and one at 100 m/s gets 8 instead of 10.
    return Clamp(CeilToInt(topSpeed * seconds / SUBSTEP_TRAVEL), LEAST_SOLVING_SUBSTEPS, MOST_SUBSTEPS);
}

void Simulation::Substep(double seconds) {
    substepStarts.clear();
    for (BodyProxy* body : bodies) {
        body->BeginSubstep(seconds);
        // Kept in the order of `bodies`, as the loop after the solving pairs them by index.
        substepStarts.push_back(FromBullet(body->Solver().getCenterOfMassPosition()));
    }
    const UncountedAllocations library;
    // With 0 Bullet makes one step of exactly this length. Otherwise it would cut the time into
    // its own fixed steps and interpolate.
    world.stepSimulation(seconds, 0);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i]->IsAwake() && !bodies[i]->Solids().empty()) {
            surroundings.KeepOutside(*bodies[i], substepStarts[i]);
        }
    }
}

void Simulation::SortParentsFirst() {
    if (!std::exchange(parentsComeFirst, true)) {
        // A stable sort keeps bodies of equal depth in the order they were added, so the order
        // does not vary between runs.
        std::ranges::stable_sort(bodies, {}, &DepthOf);
    }
}

}  // namespace vallundo
