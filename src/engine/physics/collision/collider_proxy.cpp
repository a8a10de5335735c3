/*
 * Notes what changes about a collider and decides which others it meets or blocks. A change raises
 * the version and, while the collider is on, puts it on the scene's list; the next sync then calls
 * FindBody if needed and FreshShape. The order of steps in Enter and Leave matters, because
 * NoteChange passes nothing on while presence is 0.
 */
#include "engine/physics/collision/collider_proxy.h"

#include "engine/physics/collision/collision_scene.h"
#include "engine/physics/dynamics/body_proxy.h"
#include "engine/physics/physics.h"

namespace vallundo {

const Shape& ColliderProxy::FreshShape() {
    owner.BuildShape(ShapeFrame::Of(owner.GetTransform()), shape);
    return shape;
}

bool ColliderProxy::Meets(const ColliderProxy& other) const {
    // Two colliders without a body both have null here, which must not count as the same body.
    const bool sameBody = body != nullptr && body == other.body;
    return &other != this && !sameBody && Physics::LayersMeet(Layer(), other.Layer()) && !Ignores(other.owner);
}

bool ColliderProxy::Blocks(const ColliderProxy& other) const {
    if (IsTrigger() || other.IsTrigger() || !Meets(other)) {
        return false;
    }
    return body == nullptr || other.body == nullptr || body->Solver().checkCollideWith(&other.body->Solver());
}

void ColliderProxy::SetIgnored(Collider& other, bool ignore) {
    if (Ignores(other) == ignore) {
        return;
    }
    // Entries that have become null go as well, so the list does not gather them.
    std::erase_if(ignored, [&other](const Collider* entry) { return entry == nullptr || entry == &other; });
    if (ignore) {
        ignored.emplace_back(&other);
    }
    NoteChange();
}

void ColliderProxy::Enter() {
    static std::uint64_t lastPresence = 0;
    // Numbers start at 1 and are not used twice, so a touch from an earlier spell cannot match
    // this one.
    presence = ++lastPresence;
    NoteNewBody();
}

void ColliderProxy::Leave() {
    // Comes while presence is still set, so that the body hears of it. It also schedules the
    // collider, which Remove then undoes.
    NoteNewBody();
    presence = 0;
    CollisionScene::Instance().Remove(*this);
}

void ColliderProxy::NoteChange() {
    ++version;
    if (presence == 0) {
        return;
    }
    if (body != nullptr) {
        body->NoteChange();
    }
    CollisionScene::Instance().Schedule(*this);
}

void ColliderProxy::NoteNewBody() {
    // Comes first, as it tells the old body, which is forgotten right after.
    NoteChange();
    body = nullptr;
    bodyIsKnown = false;
}

bool ColliderProxy::Ignores(const Collider& other) const {
    return std::ranges::any_of(ignored, [&other](const Collider* entry) { return entry == &other; });
}

void ColliderProxy::FindBody() {
    // Set even if none is found, so that later syncs do not search again.
    bodyIsKnown = true;
    for (const SceneObject* object = &owner.Object(); object != nullptr; object = object->Parent()) {
        const RigidBody* found = object->GetComponent<RigidBody>();
        if (found != nullptr && found->IsActiveAndEnabled()) {
            body = &BodyProxy::Of(*found);
            body->NoteChange();
            return;
        }
    }
}

}  // namespace vallundo
