#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/collision/collider_proxy.h"
#include "engine/physics/dynamics/conversions.h"

namespace vallundo {

/// Every collider that is switched on, in a tree of boxes. Those that do not change cost nothing.
class CollisionScene {
public:
    static CollisionScene& Instance();

    /// Puts the collider on the list for the next sync.
    void Schedule(ColliderProxy& collider);
    void Remove(ColliderProxy& collider);
    /// Carries out the changes noted so far.
    void Sync();
    /// For an empty scene: forgets what earlier colliders did to the order of the tree.
    void Reset() { tree.clear(); }

    /// Syncs, then calls `visit(ColliderProxy&)` for the colliders whose boxes the probe meets. It must change none.
    template <class Visit>
    void ForEachNear(const Probe& probe, Visit&& visit) {
        Sync();
        if (tree.m_root != nullptr) {
            Descend(*tree.m_root, probe, visit);
        }
    }

    /// Those that set off volumes: controllers, and the colliders of bodies.
    const std::vector<ColliderProxy*>& Movers() const { return movers; }

private:
    template <class Visit>
    static void Descend(const btDbvtNode& node, const Probe& probe, Visit& visit) {
        if (!probe.Meets(FromBullet(node.volume.Mins()), FromBullet(node.volume.Maxs()))) {
            return;
        }
        if (node.isleaf()) {
            visit(*static_cast<ColliderProxy*>(node.data));
            return;
        }
        Descend(*node.childs[0], probe, visit);
        Descend(*node.childs[1], probe, visit);
    }

    void Place(ColliderProxy& collider);
    void RemoveLeaf(ColliderProxy& collider);
    void SetMover(ColliderProxy& collider, bool isMover);

    btDbvt tree;
    std::vector<ColliderProxy*> changed;
    std::vector<ColliderProxy*> movers;
};

}  // namespace vallundo
