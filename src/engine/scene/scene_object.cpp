/*
 * Keeps an object's layer, activity and component list, and runs the component callbacks that
 * follow from a change. Activity changes in two passes: RefreshActiveFlags settles the flags of
 * the subtree, and only then does RunDueCallbacks call Create and UpdateActivation, parents first,
 * so a callback finds the objects below it with their flags already set. Components join through
 * Attach, which leaves them dormant, and Start, which wakes them if the object is active.
 */
#include "engine/scene/scene_object.h"

#include "engine/base/log.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace vallundo {

SceneObject::SceneObject(std::string_view objectName) : name(objectName) {
    transform.object = this;
}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const {
    // The holder of a scene that is being read has no name.
    const std::string above = Parent() != nullptr ? Parent()->Path() : "";
    return above.empty() ? name : above + "/" + name;
}

void SceneObject::SetLayer(int newLayer) {
    if (newLayer < 0 || newLayer >= LAYER_COUNT) {
        Log::Error("'{}' cannot go on layer {}.", Path(), newLayer);
        return;
    }
    if (newLayer != layer) {
        layer = newLayer;
        ForEachComponent([](Component& component) { component.OnLayerChanged(); });
    }
}

void SceneObject::SetLayerDeep(int newLayer) {
    VisitDeep(Search::IncludeInactive, [newLayer](SceneObject& object) {
        object.SetLayer(newLayer);
        return true;
    });
}

void SceneObject::SetActive(bool active) {
    if (active != activeSelf) {
        activeSelf = active;
        RefreshActivity();
    }
}

bool SceneObject::IsTemplate() const {
    return transform.Root().Object().staged;
}

bool SceneObject::IsDying() const {
    return doomed || tornDown || (Parent() != nullptr && Parent()->IsDying());
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    component->object = this;
    // What is added to a destroyed object never comes to life.
    component->tornDown = IsGone();
    World::Enlist(*component);
    if (!Life().IsAlive()) {
        World::Delist(*component);
    }
    components.push_back(component.get());
    visibilityHearers += component->hearsVisibility ? 1 : 0;
    return *owned.emplace_back(std::move(component));
}

void SceneObject::Start(Component& component) {
    if (activeInHierarchy) {
        component.Create();
        component.UpdateActivation();
    }
}

Component* SceneObject::ComponentAfter(std::uint64_t serial) const {
    // Relies on `components` being in rising order of serial. With serials 3, 5 and 9, the walk
    // goes on from 5 to 9 even if 5 has left the list meanwhile.
    const auto next = std::ranges::upper_bound(components, serial, {}, &Component::serial);
    return next != components.end() ? *next : nullptr;
}

void SceneObject::RefreshActivity() {
    // callbacksDue may be set without a change here, when a walk from above has settled the flags
    // but not yet reached the callbacks.
    if (RefreshActiveFlags() || callbacksDue) {
        RunDueCallbacks();
    }
}

bool SceneObject::RefreshActiveFlags() {
    // A root has nothing above it, so `staged` stands in and holds its whole tree inactive.
    const bool activeAbove = Parent() != nullptr ? Parent()->activeInHierarchy : !staged;
    const bool active = activeSelf && activeAbove && !tornDown;
    if (active == activeInHierarchy) {
        return false;
    }
    activeInHierarchy = active;
    callbacksDue = true;
    for (Transform* child : transform.children) {
        child->Object().RefreshActiveFlags();
    }
    return true;
}

void SceneObject::RunDueCallbacks() {
    // A callback may switch this object again. The inner call then does all that is due, and the rest of this one
    // finds nothing left, because each step compares with the present state.
    callbacksDue = false;
    if (activeInHierarchy) {
        ForEachComponent([](Component& component) { component.Create(); });
    }
    ForEachComponent([](Component& component) { component.UpdateActivation(); });

    const std::vector<Transform*>& children = transform.children;
    std::size_t next = 0;
    while (next < children.size()) {
        Transform* child = children[next];
        if (child->Object().callbacksDue) {
            child->Object().RunDueCallbacks();
        }
        // If the child left its place, the walk starts over, and those already served are passed
        // over by their cleared callbacksDue. With A, B and C, when B leaves during its turn,
        // place 1 holds C, so `next` goes back to 0 and C is still reached.
        const bool listShifted = next >= children.size() || children[next] != child;
        next = listShifted ? 0 : next + 1;
    }
}

}  // namespace vallundo
