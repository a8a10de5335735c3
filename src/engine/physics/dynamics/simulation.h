#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/dynamics/surroundings.h"

namespace vallundo {

class JointProxy;

/// Moves the active bodies, with Bullet finding their contacts and solving those and the joints.
class Simulation {
public:
    Simulation();
    ~Simulation();

    static Simulation& Instance();
    /// With no body left: starts afresh, so that a run does not depend on those before it.
    static void Reset();

    void Add(BodyProxy& body);
    void Remove(BodyProxy& body);
    void Add(JointProxy& joint) { joints.push_back(&joint); }
    void Remove(JointProxy& joint) { std::erase(joints, &joint); }
    void NoteNewHierarchy() { parentsComeFirst = false; }

    /// Around a change of a body's mass or shape. Its joints let go, and take hold again in the same step.
    void TakeOutOfSolver(BodyProxy& body);
    void PutIntoSolver(BodyProxy& body);
    btDynamicsWorld& Solver() { return world; }

    /// Needs a synced CollisionScene. Runs no callback.
    void Step(double seconds);

private:
    class SolverWorld final : public btDiscreteDynamicsWorld {
    public:
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    private:
        /// BodyProxy gives kinematic bodies their velocity itself.
        void saveKinematicState(btScalar) override {}
    };

    /// 0 when nothing is awake.
    int SubstepsFor(double seconds) const;
    void Substep(double seconds);
    void SortParentsFirst();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver constraintSolver;
    SolverWorld world{&dispatcher, &broadphase, &constraintSolver, &configuration};
    Surroundings surroundings{world};

    std::vector<BodyProxy*> bodies;
    std::vector<JointProxy*> joints;
    std::vector<DVec3> substepStarts;  ///< Of the bodies' centres.
    bool parentsComeFirst = true;
};

}  // namespace vallundo
