/*
 * Remembers which pairs of colliders touch and tells their components once a step. NoteContact and
 * NotePassage record touches, FinishStep adds the volumes that the movers are in, GatherNews turns
 * the records into news, and Tell makes the callbacks. Pairs are known by their presence numbers,
 * so switching a collider off ends its touches silently.
 */
#include "engine/physics/collision/touches.h"

#include "engine/physics/collision/collision_scene.h"
#include "engine/physics/contact.h"
#include "engine/physics/dynamics/body_proxy.h"

namespace vallundo {
namespace {

/// Room for the touches of a few ragdolls, so that the lists do not grow in mid-ride.
constexpr std::size_t USUAL_TOUCHES = 128;

bool FormVolume(const ColliderProxy& a, const ColliderProxy& b) {
    return (a.IsTrigger() || b.IsTrigger()) && a.Meets(b);
}

}  // namespace

Touches& Touches::Instance() {
    static Touches instance;
    return instance;
}

void Touches::NoteContact(ColliderProxy& a, ColliderProxy& b, DVec3 point, DVec3 normal) {
    Touch& touch = FindOrAdd(a, b, Kind::Contact);
    // The first contact of a step is kept, unless its normal is zero; then a later one may replace
    // it.
    if (touch.Seen && touch.Normal != ZERO) {
        return;
    }
    touch.Seen = true;
    touch.Point = point;
    // The pair may have been stored the other way round, and the normal is kept as side A sees it.
    touch.Normal = touch.A.Presence == a.Presence() ? normal : -normal;
}

void Touches::NotePassage(ColliderProxy& mover, const Convex& solid, DVec3 motion) {
    // The solid must stand where the motion starts. The sweep also finds a thin trigger that lies
    // between the start and the end.
    CollisionScene::Instance().ForEachNear(Probe::Around(solid, motion), [&](ColliderProxy& other) {
        // A volume that it was in already is left as it is, so that leaving one is told without delay.
        if (FormVolume(mover, other) && other.GetShape().IsTouchedBy(solid, motion)) {
            FindOrAdd(mover, other, Kind::Volume);
        }
    });
}

void Touches::FinishStep() {
    touches.reserve(USUAL_TOUCHES);
    news.reserve(USUAL_TOUCHES);
    CollisionScene& scene = CollisionScene::Instance();
    // Brings the list of movers up to date before the loop. The queries inside sync too, but then
    // find nothing changed, so the list stays as it is.
    scene.Sync();
    for (ColliderProxy* mover : scene.Movers()) {
        FindVolumes(*mover);
    }
    GatherNews();
    // These are copies, so a callback may add touches without harm to the loop. Each is checked
    // again because an earlier callback may have switched a collider off.
    for (const Touch& touch : news) {
        // Both sides hear of it, whatever the first one does. What is destroyed meanwhile lasts out the frame.
        if (touch.IsPresent()) {
            Collider& a = *touch.A.Target;
            Collider& b = *touch.B.Target;
            Tell(touch, a, b, touch.Normal);
            Tell(touch, b, a, -touch.Normal);
        }
    }
}

// True if at least one body is simulated and none is awake. A sleeping crate on a floor without a
// body counts; two colliders without bodies do not.
bool Touches::Touch::IsAsleep() const {
    bool asleep = false;
    for (const Side& side : {A, B}) {
        const BodyProxy* body = ColliderProxy::Of(*side.Target).Body();
        if (body != nullptr && body->IsAwake()) {
            return false;
        }
        asleep = asleep || (body != nullptr && body->IsSimulated());
    }
    return asleep;
}

// Finds the pair in either order. The reference holds only until the next touch is added, which
// may move the list.
Touches::Touch& Touches::FindOrAdd(ColliderProxy& a, ColliderProxy& b, Kind kind) {
    for (Touch& touch : touches) {
        const bool same = touch.A.Presence == a.Presence() && touch.B.Presence == b.Presence();
        const bool swapped = touch.A.Presence == b.Presence() && touch.B.Presence == a.Presence();
        if ((same || swapped) && touch.What == kind) {
            return touch;
        }
    }
    return touches.emplace_back(Touch{{&a.Owner(), a.Presence()}, {&b.Owner(), b.Presence()}, kind});
}

void Touches::FindVolumes(ColliderProxy& mover) {
    if (mover.GetShape().IsEmpty()) {
        return;
    }
    const Convex& solid = mover.GetShape().Hull();
    if (mover.Body() != nullptr && mover.Body()->StepTravel() != DVec3()) {
        // The mover has already arrived, so the sweep goes back along the way it came.
        NotePassage(mover, solid, -mover.Body()->StepTravel());
    }
    const Probe probe = Probe::Around(solid);
    CollisionScene::Instance().ForEachNear(probe, [&](ColliderProxy& other) {
        if (!FormVolume(mover, other)) {
            return;
        }
        const Shape& shape = other.GetShape();
        // A mover wholly inside a closed trigger may touch none of its surface, so its centre is
        // tested as well.
        if (shape.IsTouchedBy(solid) || (other.IsTrigger() && shape.Encloses(probe.Center))) {
            FindOrAdd(mover, other, Kind::Volume).Seen = true;
        }
    });
}

void Touches::GatherNews() {
    news.clear();
    // Pairs with a side that was switched off go before any news is made, hence without a
    // callback.
    std::erase_if(touches, [](const Touch& touch) { return !touch.IsPresent(); });
    for (Touch& touch : touches) {
        const bool isContact = touch.What == Kind::Contact;
        if (!touch.Seen && !(isContact && touch.IsAsleep())) {
            touch.When = Phase::Ends;
        }
        // Contacts are news at every step, volumes only when they begin or end.
        if (isContact || touch.When != Phase::Lasts) {
            news.push_back(touch);
        }
        // Comes after the copy, so that the news still says Begins while the record moves on to
        // Lasts.
        touch.When = touch.When == Phase::Begins ? Phase::Lasts : touch.When;
        touch.Seen = false;
    }
    std::erase_if(touches, [](const Touch& touch) { return touch.When == Phase::Ends; });
}

void Touches::Tell(const Touch& touch, Collider& own, Collider& other, Vec3 normal) {
    const Contact contact{own, other, touch.Point, normal};
    const auto tell = [&](Component& listener) {
        // Asked for each listener, since the one before may have switched the object off.
        if (!listener.Object().ActiveInHierarchy()) {
            return;
        }
        if (touch.What == Kind::Volume) {
            touch.When == Phase::Begins ? listener.OnVolumeEnter(other) : listener.OnVolumeExit(other);
        } else if (touch.When == Phase::Lasts) {
            listener.OnContactStay(contact);
        } else {
            touch.When == Phase::Begins ? listener.OnContactEnter(contact) : listener.OnContactExit(contact);
        }
    };
    const BodyProxy* body = ColliderProxy::Of(own).Body();
    // Settled before the callbacks, which may change the body. If the collider sits on a child of
    // the body's object, both objects are told, but none between them.
    SceneObject& bodyObject = body != nullptr ? body->Owner().Object() : own.Object();
    own.Object().ForEachComponent(tell);
    if (&bodyObject != &own.Object()) {
        bodyObject.ForEachComponent(tell);
    }
}

}  // namespace vallundo
