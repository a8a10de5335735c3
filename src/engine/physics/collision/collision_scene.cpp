/*
 * Keeps the switched-on colliders in a tree of boxes and puts off the work on changed ones until
 * Sync. Schedule lists a collider once, and Sync finds its body if that is unknown, sorts it among
 * the movers and places its box. The tree and both lists hold plain pointers, so Remove must take
 * a collider out of all three.
 */
#include "engine/physics/collision/collision_scene.h"

#include <utility>

#include "engine/physics/character_controller.h"

namespace vallundo {
namespace {

/// Metres by which a moving collider's box is too large, so that most of its moves leave the tree alone.
constexpr double MOVING_SLACK = 0.5;

}  // namespace

CollisionScene& CollisionScene::Instance() {
    static CollisionScene scene;
    return scene;
}

void CollisionScene::Schedule(ColliderProxy& collider) {
    if (!std::exchange(collider.awaitsSync, true)) {
        changed.push_back(&collider);
    }
}

void CollisionScene::Remove(ColliderProxy& collider) {
    if (std::exchange(collider.awaitsSync, false)) {
        std::erase(changed, &collider);
    }
    SetMover(collider, false);
    RemoveLeaf(collider);
}

void CollisionScene::Sync() {
    // Nothing called in this loop may schedule a collider, as the list would grow under it.
    for (ColliderProxy* collider : changed) {
        collider->awaitsSync = false;
        if (!collider->bodyIsKnown) {
            collider->FindBody();
            const bool isController = dynamic_cast<CharacterController*>(&collider->Owner()) != nullptr;
            SetMover(*collider, isController || collider->Body() != nullptr);
        }
        Place(*collider);
    }
    changed.clear();
}

void CollisionScene::Place(ColliderProxy& collider) {
    const Shape& shape = collider.FreshShape();
    const Probe box = Probe::Around(shape.Hull());
    // Such a shape is found by no query until a later change places it again.
    if (shape.IsEmpty() || !IsFinite(box.Center + box.Extents)) {
        RemoveLeaf(collider);
        return;
    }
    btDbvtVolume volume = btDbvtVolume::FromMM(ToBullet(box.Min()), ToBullet(box.Max()));
    if (collider.leaf != nullptr) {
        // Does nothing while the old box still holds the new one; otherwise the new box grows by
        // the slack on each side. Boxes can thus be too large, and visitors must test the shape
        // itself.
        tree.update(collider.leaf, volume, MOVING_SLACK);
        return;
    }
    collider.leaf = tree.insert(volume, &collider);
    // The track comes in along a line, which would grow the tree into a chain.
    tree.optimizeIncremental(2);
}

void CollisionScene::RemoveLeaf(ColliderProxy& collider) {
    if (collider.leaf != nullptr) {
        tree.remove(std::exchange(collider.leaf, nullptr));
    }
}

void CollisionScene::SetMover(ColliderProxy& collider, bool isMover) {
    if (std::exchange(collider.isMover, isMover) == isMover) {
        return;
    }
    if (isMover) {
        movers.push_back(&collider);
    } else {
        std::erase(movers, &collider);
    }
}

}  // namespace vallundo
