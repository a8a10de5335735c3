#pragma once

#include <concepts>

#include "engine/scene/scene_object.h"

namespace vallundo {

/// A new, empty, active object at its parent's origin.
SceneObject& CreateObject(std::string_view name, Transform* parent = nullptr);

/// Copies a template or a live object with all below it: names, flags, poses and every field that Describe lists.
/// References to what lies inside the original point into the copy. An active copy is created and activated before
/// this returns. The first form keeps the original's local pose, the second sets a world pose.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

/// Copies the component's object and answers the copy's first T.
template <std::derived_from<Component> T, class... Where>
T& Instantiate(const T& original, Where... where) {
    return *Instantiate(original.Object(), where...).template GetComponent<T>();
}

/// Destroys at the frame's end, or that much game time later. Null, a template and a second call are ignored.
void Destroy(SceneObject* object, float afterSeconds = 0.0f);
void Destroy(Component* component);
/// Runs the callbacks and turns Refs false before it returns. The memory lasts until the frame's end, so a callback
/// may destroy its own object.
void DestroyImmediate(SceneObject* object);
void DestroyImmediate(Component* component);
/// A transform goes only with its object.
void Destroy(Transform*) = delete;
void DestroyImmediate(Transform*) = delete;

/// Spares the root above this object at scene loads.
void KeepAcrossLoads(SceneObject& object);

/// The first active object with that name or tag. These walk the scene: keep the answer.
SceneObject* FindObject(std::string_view name);
SceneObject* FindObjectWithTag(std::string_view tag);

/// Remembers which component classes answer a search by type, so that a search does not walk the scene.
class ComponentQuery {
public:
    explicit ComponentQuery(bool (*test)(Component*)) : accepts(test) {}

    Component* First();
    std::vector<Component*> All();

private:
    void Refresh();

    bool (*accepts)(Component*);
    std::vector<const std::vector<Component*>*> matchingLists;
    std::uint64_t seenVersion = 0;
};

template <class T>
ComponentQuery& QueryFor() {
    static ComponentQuery query([](Component* component) { return dynamic_cast<T*>(component) != nullptr; });
    return query;
}

/// The oldest T, enabled or not, on an active object that is not dying.
template <class T>
T* FindComponent() {
    return dynamic_cast<T*>(QueryFor<T>().First());
}

template <class T>
std::vector<T*> FindComponents() {
    std::vector<T*> found;
    for (Component* component : QueryFor<T>().All()) {
        found.push_back(dynamic_cast<T*>(component));
    }
    return found;
}

/// Owns every object. The game uses the functions above; this is for the engine's loaders and loop.
class World {
public:
    /// A root that stays inactive, whatever is built under it, until it is released. Templates never are.
    static SceneObject& CreateStaged(std::string_view name);
    /// Lets staged roots into the scene: all become findable, then their callbacks run in order.
    static void Release(const std::vector<SceneObject*>& stagedRoots);
    /// The same for one, under a parent (or null), keeping its local pose or taking a world pose.
    static void Release(SceneObject& stagedRoot, Transform* parent);
    static void Release(SceneObject& stagedRoot, Transform* parent, Vec3 position, Quat rotation);
    /// Destroys at once, staged or not.
    static void Discard(SceneObject& object);
    static void Discard(Component& component);

    /// Live objects, templates aside.
    static int ObjectCount();

    /// Carries out the Destroy calls of this frame and frees what was destroyed.
    static void CollectDestroyed();
    /// Destroys all but templates and what is kept across loads.
    static void UnloadScene();
    /// Destroys everything, templates too.
    static void Clear();

private:
    friend class ComponentQuery;
    friend class SceneObject;
    friend void Destroy(SceneObject*, float);
    friend void Destroy(Component*);
    friend void KeepAcrossLoads(SceneObject&);

    static void Unstage(SceneObject& stagedRoot, Transform* parent);
    static void Enlist(Component& component);
    static void Delist(Component& component);
    static void Doom(SceneObject& object);
    static void Doom(Component& component);
    static void Keep(SceneObject& root) { root.kept = true; }
    static void DestroyRoots(bool (*chosen)(const SceneObject&));
    /// Runs the last callbacks.
    static void TearDown(SceneObject& object);
    /// Turns Refs false and queues the memory for the frame's end.
    static void Bury(SceneObject& object);
    static void Bury(Component& component);
    static bool IsFindable(const Component* component);
    static bool IsOlder(const Component* a, const Component* b) { return a->serial < b->serial; }
};

}  // namespace vallundo
