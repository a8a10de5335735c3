/*
 * Owns the SceneObjects and takes them from creation to release of their memory, all through one
 * state shared by the functions here. An object starts staged and becomes part of the scene
 * through Release, which links it first and runs its activity callbacks after. Destroy only
 * queues; CollectDestroyed works the queues off through Discard, where TearDown runs the last
 * callbacks, Bury ends the life that Refs watch, and the memory waits in the buried lists.
 * Components are entered by exact class in Enlist, and ComponentQuery searches those lists instead
 * of the scene.
 */
#include "engine/scene/world.h"

#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/scene/object_copier.h"
#include "engine/scene/scheduler.h"

namespace vallundo {
namespace {

struct WorldState {
    std::vector<std::unique_ptr<SceneObject>> objects;
    /// By exact class, oldest first.
    std::unordered_map<std::type_index, std::vector<Component*>> componentsByClass;
    // Starts above ComponentQuery's initial seenVersion of 0, so a query's first Refresh builds
    // its lists.
    std::uint64_t classVersion = 1;  ///< Rises when a class gets its first instance.
    // Shared by transforms and components, so a smaller serial means created earlier.
    std::uint64_t lastSerial = 0;

    // Refs, because a queued object may be destroyed at once before its turn comes.
    std::vector<Ref<SceneObject>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    std::vector<std::unique_ptr<SceneObject>> buriedObjects;
    std::vector<std::unique_ptr<Component>> buriedComponents;
};

WorldState& State() {
    // Never destroyed: components must not be freed after the systems that they belong to.
    static auto* state = new WorldState;
    return *state;
}

// Goes by the order of the objects list, which Bury changes when it fills gaps from the end; with
// several matches, the one found need not be the oldest.
template <class Test>
SceneObject* FindActiveObject(Test test) {
    for (const std::unique_ptr<SceneObject>& object : State().objects) {
        if (object->ActiveInHierarchy() && test(*object) && !object->IsDying()) {
            return object.get();
        }
    }
    return nullptr;
}

// The copy stays staged while its fields are filled in, so its callbacks wait for the caller's
// Release.
SceneObject& StageCopy(const SceneObject& original) {
    SceneObject& copy = World::CreateStaged(original.Name());
    ObjectCopier::Copy(original, copy);
    return copy;
}

}  // namespace

SceneObject& CreateObject(std::string_view name, Transform* parent) {
    SceneObject& object = World::CreateStaged(name);
    World::Release(object, parent);
    return object;
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    SceneObject& copy = StageCopy(original);
    World::Release(copy, parent);
    return copy;
}

SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent) {
    SceneObject& copy = StageCopy(original);
    World::Release(copy, parent, position, rotation);
    return copy;
}

void Destroy(SceneObject* object, float afterSeconds) {
    if (object == nullptr || object->IsTemplate()) {
        return;
    }
    if (afterSeconds > 0.0f) {
        Scheduler::Delay(*object, afterSeconds, 0.0f, [object] { World::Doom(*object); });
    } else {
        World::Doom(*object);
    }
}

void Destroy(Component* component) {
    if (component != nullptr && !component->Object().IsTemplate()) {
        World::Doom(*component);
    }
}

void DestroyImmediate(SceneObject* object) {
    if (object != nullptr && !object->IsTemplate()) {
        World::Discard(*object);
    }
}

void DestroyImmediate(Component* component) {
    if (component != nullptr && !component->Object().IsTemplate()) {
        World::Discard(*component);
    }
}

void KeepAcrossLoads(SceneObject& object) {
    // The mark goes on the root because DestroyRoots tests roots only; the rest of the tree shares
    // the root's fate.
    World::Keep(object.GetTransform().Root().Object());
}

SceneObject* FindObject(std::string_view name) {
    return FindActiveObject([name](const SceneObject& object) { return object.Name() == name; });
}

SceneObject* FindObjectWithTag(std::string_view tag) {
    return FindActiveObject([tag](const SceneObject& object) { return object.Tag() == tag; });
}

Component* ComponentQuery::First() {
    Refresh();
    Component* oldest = nullptr;
    for (const std::vector<Component*>* list : matchingLists) {
        // Each list is oldest first, so its first findable entry is the best of its class. With
        // serials 4 and 9 in one list, 6 in another, and 4 on an inactive object, 9 meets 6 and 6
        // wins.
        const auto found = std::ranges::find_if(*list, World::IsFindable);
        if (found != list->end() && (oldest == nullptr || World::IsOlder(*found, oldest))) {
            oldest = *found;
        }
    }
    return oldest;
}

std::vector<Component*> ComponentQuery::All() {
    Refresh();
    std::vector<Component*> found;
    for (const std::vector<Component*>* list : matchingLists) {
        std::ranges::copy_if(*list, std::back_inserter(found), World::IsFindable);
    }
    // Each list is sorted, but joined end to end they are not.
    std::ranges::sort(found, World::IsOlder);
    return found;
}

void ComponentQuery::Refresh() {
    if (std::exchange(seenVersion, State().classVersion) == State().classVersion) {
        return;
    }
    matchingLists.clear();
    for (const auto& [type, list] : State().componentsByClass) {
        // One instance speaks for the whole list, since all in it have the same exact class. An
        // empty list is passed over; its next Enlist raises classVersion and brings the query back
        // here.
        if (!list.empty() && accepts(list.front())) {
            // The pointer survives later insertions, because unordered_map does not move its
            // elements when it rehashes. Lists are emptied but not removed from the map.
            matchingLists.push_back(&list);
        }
    }
}

SceneObject& World::CreateStaged(std::string_view name) {
    WorldState& state = State();
    SceneObject& object = *state.objects.emplace_back(new SceneObject(name));
    // Keeps the rule that objects[worldIndex] is the object itself, on which Bury relies.
    object.worldIndex = state.objects.size() - 1;
    object.transform.serial = ++state.lastSerial;
    object.staged = true;
    return object;
}

void World::Release(const std::vector<SceneObject*>& stagedRoots) {
    for (SceneObject* root : stagedRoots) {
        root->transform.Link(nullptr);
        root->staged = false;
        root->RefreshActiveFlags();
    }
    // A second pass, so that callbacks of the first root already meet the last one linked and with
    // its flags set.
    for (SceneObject* root : stagedRoots) {
        root->RefreshActivity();
    }
}

void World::Release(SceneObject& stagedRoot, Transform* parent) {
    Unstage(stagedRoot, parent);
    stagedRoot.RefreshActivity();
}

void World::Release(SceneObject& stagedRoot, Transform* parent, Vec3 position, Quat rotation) {
    Unstage(stagedRoot, parent);
    // After the link, because the pose is in world space, and before RefreshActivity, so that
    // callbacks see the final place.
    stagedRoot.transform.SetPose(position, rotation);
    stagedRoot.transform.SkipInterpolation();
    stagedRoot.RefreshActivity();
}

void World::Unstage(SceneObject& stagedRoot, Transform* parent) {
    stagedRoot.staged = false;
    if (parent != nullptr && parent->Object().IsGone()) {
        // It follows the parent that it was meant for.
        stagedRoot.activeSelf = false;
        // Queued rather than discarded, because CreateObject and Instantiate still return a
        // reference to it.
        Doom(stagedRoot);
        return;
    }
    stagedRoot.transform.Link(parent);
}

void World::Discard(SceneObject& object) {
    // A callback of this very destruction may ask again; the outer call finishes the work.
    if (object.tornDown) {
        return;
    }
    TearDown(object);
    // A callback may have destroyed the parent at once. That inner call skips this object's
    // TearDown but buries it with the parent, and then nothing is left to do here.
    if (object.Life().IsAlive()) {
        object.transform.Link(nullptr);
        Bury(object);
    }
}

void World::Discard(Component& component) {
    if (!component.tornDown) {
        component.TearDown();
        Bury(component);
    }
}

int World::ObjectCount() {
    const auto isLive = [](const std::unique_ptr<SceneObject>& object) { return !object->IsTemplate(); };
    return static_cast<int>(std::ranges::count_if(State().objects, isLive));
}

void World::CollectDestroyed() {
    WorldState& state = State();
    // Repeats until both queues are empty, since destroying objects may doom components and the
    // other way round.
    while (!state.doomedObjects.empty() || !state.doomedComponents.empty()) {
        // By index: the callbacks may doom more.
        for (std::size_t i = 0; i < state.doomedComponents.size(); ++i) {
            DestroyImmediate(state.doomedComponents[i].Get());
        }
        state.doomedComponents.clear();
        for (std::size_t i = 0; i < state.doomedObjects.size(); ++i) {
            DestroyImmediate(state.doomedObjects[i].Get());
        }
        state.doomedObjects.clear();
    }
    state.buriedComponents.clear();
    state.buriedObjects.clear();
}

void World::UnloadScene() {
    DestroyRoots([](const SceneObject& root) { return !root.staged && !root.kept; });
}

// Goes in three rounds: the scene, then what is kept across loads, then what is still staged, so
// templates outlast the objects in use.
void World::Clear() {
    UnloadScene();
    DestroyRoots([](const SceneObject& root) { return !root.staged; });
    DestroyRoots([](const SceneObject&) { return true; });
}

void World::DestroyRoots(bool (*chosen)(const SceneObject&)) {
    // Again and again, because a dying component may make a new object.
    for (;;) {
        std::vector<SceneObject*> roots;
        for (const std::unique_ptr<SceneObject>& object : State().objects) {
            if (object->Parent() == nullptr && chosen(*object)) {
                // Set directly instead of through Doom, so that a Destroy call from a callback
                // does not queue the root as well.
                object->doomed = true;
                roots.push_back(object.get());
            }
        }
        if (roots.empty()) {
            return;
        }
        // The objects list loses its order when Bury fills gaps, so creation order is restored by
        // serial.
        std::ranges::sort(roots, {}, [](const SceneObject* root) { return root->transform.serial; });
        // All callbacks come before any Ref turns false, so that neighbours can still take leave of each other.
        for (SceneObject* root : roots) {
            root->SetActive(false);
        }
        for (SceneObject* root : roots) {
            TearDown(*root);
        }
        // The pointers in roots still hold if a callback buried one of them, because the memory is
        // not freed before CollectDestroyed. Bury then returns early.
        for (SceneObject* root : roots) {
            root->transform.Link(nullptr);
            Bury(*root);
        }
        CollectDestroyed();
    }
}

// Must run on a fully constructed component: inside a base constructor, typeid would name the base
// class. Rising serials appended at the end keep each list sorted, which Delist's binary search
// needs.
void World::Enlist(Component& component) {
    WorldState& state = State();
    component.serial = ++state.lastSerial;
    std::vector<Component*>& list = state.componentsByClass[typeid(component)];
    if (list.empty()) {
        ++state.classVersion;
    }
    list.push_back(&component);
}

void World::Doom(SceneObject& object) {
    if (!std::exchange(object.doomed, true)) {
        State().doomedObjects.emplace_back(&object);
    }
}

void World::Doom(Component& component) {
    if (!std::exchange(component.doomed, true)) {
        State().doomedComponents.emplace_back(&component);
    }
}

void World::TearDown(SceneObject& object) {
    // Set before any callback runs, so that a nested Discard of this object returns at once.
    object.tornDown = true;
    object.RefreshActivity();
    object.ForEachComponent([](Component& component) { component.TearDown(); });

    const std::vector<Transform*>& children = object.transform.children;
    const auto isWhole = [](const Transform* child) { return !child->Object().tornDown; };
    // Searches from the start after each child, because callbacks may change the list. With
    // children A, B and C, if A's callback destroys B at once, the list becomes A, C; A is skipped
    // as torn down and C is next.
    for (auto child = std::ranges::find_if(children, isWhole); child != children.end();
         child = std::ranges::find_if(children, isWhole)) {
        TearDown((*child)->Object());
    }
}

// Expects TearDown to have run. Children are buried first and stay linked to their parent, so the
// list is not changed during the walk.
void World::Bury(SceneObject& object) {
    if (!object.Life().IsAlive()) {
        return;
    }
    for (Transform* child : object.transform.children) {
        Bury(child->Object());
    }
    for (Component* component : object.components) {
        Delist(*component);
    }
    object.transform.EndLife();
    object.EndLife();

    WorldState& state = State();
    // Fills the gap with the last object, in constant time. With five objects and worldIndex 1,
    // the object at 4 takes index 1 and the end is popped. The index is read only now, because
    // burying the children may have moved this object.
    std::unique_ptr<SceneObject>& slot = state.objects[object.worldIndex];
    state.objects.back()->worldIndex = object.worldIndex;
    std::swap(slot, state.objects.back());
    state.buriedObjects.push_back(std::move(state.objects.back()));
    state.objects.pop_back();
}

void World::Bury(Component& component) {
    if (!component.Life().IsAlive()) {
        return;
    }
    Delist(component);
    SceneObject& object = component.Object();
    std::erase(object.components, &component);
    object.visibilityHearers -= component.hearsVisibility ? 1 : 0;
    const auto owner = std::ranges::find(object.owned, &component, &std::unique_ptr<Component>::get);
    // Ownership moves out before the erase, which would otherwise free the component while its
    // callback may still be running.
    State().buriedComponents.push_back(std::move(*owner));
    object.owned.erase(owner);
}

void World::Delist(Component& component) {
    component.EndLife();
    std::vector<Component*>& list = State().componentsByClass[typeid(component)];
    // The component must be in the list. Among serials 3, 8 and 12, the first not older than 8 is
    // the component itself.
    list.erase(std::ranges::lower_bound(list, &component, IsOlder));
}

bool World::IsFindable(const Component* component) {
    const SceneObject& object = component->Object();
    return object.activeInHierarchy && !component->doomed && !component->tornDown && !object.IsDying();
}

}  // namespace vallundo
