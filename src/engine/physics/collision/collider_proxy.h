#pragma once

#include <cstdint>

#include "engine/physics/collider.h"
#include "engine/physics/geometry/shape.h"

struct btDbvtNode;

namespace vallundo {

class BodyProxy;

/// The physics' own side of a collider. Changes are only noted; CollisionScene::Sync carries them out.
class ColliderProxy {
public:
    explicit ColliderProxy(Collider& collider) : owner(collider) {}

    static ColliderProxy& Of(const Collider& collider) { return *collider.proxy; }

    Collider& Owner() const { return owner; }
    int Layer() const { return owner.Object().Layer(); }
    bool IsTrigger() const { return owner.IsTrigger(); }
    /// The active body that it belongs to, or null. As of the last sync, like the shape.
    BodyProxy* Body() const { return body; }
    const Shape& GetShape() const { return shape; }
    /// Brings the shape up to date first, also while the collider is switched off.
    const Shape& FreshShape();

    /// A number for this spell of being switched on; 0 while it is off.
    std::uint64_t Presence() const { return presence; }
    /// Grows with every change.
    std::uint64_t Version() const { return version; }

    /// By the collision matrix, the ignored pairs, and whether both belong to one body.
    bool Meets(const ColliderProxy& other) const;
    /// Both are solid and meet, and no joint ties their bodies.
    bool Blocks(const ColliderProxy& other) const;
    void SetIgnored(Collider& other, bool ignore);

    void Enter();
    void Leave();
    /// Its pose, measures, layer or kind have changed.
    void NoteChange();
    /// It may belong to another body now.
    void NoteNewBody();

private:
    friend class CollisionScene;

    bool Ignores(const Collider& other) const;
    void FindBody();

    Collider& owner;
    Shape shape;
    BodyProxy* body = nullptr;
    std::vector<Ref<Collider>> ignored;
    std::uint64_t presence = 0;
    std::uint64_t version = 0;
    btDbvtNode* leaf = nullptr;
    bool awaitsSync = false;
    bool bodyIsKnown = false;
    bool isMover = false;
};

}  // namespace vallundo
