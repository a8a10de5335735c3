#pragma once

#include <type_traits>

#include "engine/base/time.h"
#include "engine/scene/transform.h"

namespace vallundo {

/// A named node of the scene with a transform, children and components. The world owns it; hold it by Ref.
/// world.h makes, finds and destroys objects. A template is a tree of these that is never active.
class SceneObject final : public Referable {
public:
    ~SceneObject();

    const std::string& Name() const { return name; }
    void SetName(std::string_view newName) { name = newName; }
    /// "Root/Child/This".
    std::string Path() const;

    const std::string& Tag() const { return tag; }
    void SetTag(std::string_view newTag) { tag = newTag; }

    /// 0 to 31.
    int Layer() const { return layer; }
    void SetLayer(int newLayer);
    /// For this object and all below it.
    void SetLayerDeep(int newLayer);

    Transform& GetTransform() const { return transform; }
    SceneObject* Parent() const { return transform.Parent() != nullptr ? &transform.Parent()->Object() : nullptr; }

    /// The object's own flag.
    bool ActiveSelf() const { return activeSelf; }
    /// Its own flag and all those above it.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    /// Runs the callbacks of this object and those below it before it returns, parents first.
    void SetActive(bool active);

    bool IsTemplate() const;
    /// Destroy was called on it or above it, and the frame has not ended yet.
    bool IsDying() const;

    /// On an active object it is created and activated at once, after `setUp` has set its fields.
    template <class T, class SetUp>
    T& AddComponent(SetUp&& setUp) {
        T& component = static_cast<T&>(Attach(MakeComponent<T>()));
        setUp(component);
        Start(component);
        return component;
    }

    template <class T>
    T& AddComponent() {
        return AddComponent<T>([](T&) {});
    }

    /// The first component that is a T, enabled or not. T may be an interface.
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return &transform;
        } else {
            for (Component* component : components) {
                if (T* found = dynamic_cast<T*>(component)) {
                    return found;
                }
            }
            return nullptr;
        }
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        Gather(found);
        return found;
    }

    /// On this object or below it, in hierarchy order.
    template <class T>
    T* GetComponentInChildren(Search search = Search::ActiveOnly) const {
        T* found = nullptr;
        VisitDeep(search, [&found](const SceneObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
        std::vector<T*> found;
        GetComponentsInChildren(found, search);
        return found;
    }

    /// The same into a list that keeps its memory from call to call.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found, Search search = Search::ActiveOnly) const {
        found.clear();
        VisitDeep(search, [&found](const SceneObject& object) {
            object.Gather(found);
            return true;
        });
    }

    /// On this object or the nearest above it, active or not.
    template <class T>
    T* GetComponentInParent() const {
        T* found = GetComponent<T>();
        return found != nullptr || Parent() == nullptr ? found : Parent()->GetComponentInParent<T>();
    }

    /// Without the transform.
    const std::vector<Component*>& Components() const { return components; }
    /// Some component of it hears OnBecameVisible or OnNoLongerVisible.
    bool HearsVisibility() const { return visibilityHearers > 0; }

    /// Calls `function(Component&)` for each component; it may add and destroy components meanwhile.
    template <class Function>
    void ForEachComponent(Function&& function) {
        std::uint64_t visited = 0;
        while (Component* component = ComponentAfter(visited)) {
            visited = component->serial;
            function(*component);
        }
    }

    /// Calls `visit(SceneObject&)` for this object and those below it, in hierarchy order, until it answers false.
    /// It must not re-parent or destroy at once.
    template <class Visit>
    bool VisitDeep(Search search, Visit&& visit) const {
        if (!visit(transform.Object())) {
            return false;
        }
        for (const Transform* child : transform.Children()) {
            const bool included = search == Search::IncludeInactive || child->Object().activeSelf;
            if (included && !child->Object().VisitDeep(search, visit)) {
                return false;
            }
        }
        return true;
    }

private:
    friend class ObjectCopier;
    friend class ObjectReader;
    friend class Transform;
    friend class World;

    explicit SceneObject(std::string_view objectName);

    template <class T>
    void Gather(std::vector<T*>& found) const {
        if constexpr (std::is_same_v<T, Transform>) {
            found.push_back(&transform);
        } else {
            for (Component* component : components) {
                if (T* match = dynamic_cast<T*>(component)) {
                    found.push_back(match);
                }
            }
        }
    }

    /// Its destruction has begun, or has overtaken it from above.
    bool IsGone() const { return tornDown || !Life().IsAlive(); }
    Component& Attach(std::unique_ptr<Component> component);
    void Start(Component& component);
    Component* ComponentAfter(std::uint64_t serial) const;

    /// Brings the flags of the subtree, and then its callbacks, in line with the flags above.
    void RefreshActivity();
    bool RefreshActiveFlags();
    void RunDueCallbacks();

    std::string name;
    std::string tag;
    mutable Transform transform;
    std::vector<Component*> components;  ///< Owned through `owned`; in the order added.
    std::vector<std::unique_ptr<Component>> owned;
    std::size_t worldIndex = 0;  ///< Its place among the world's objects.
    int visibilityHearers = 0;   ///< Of its components.
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool callbacksDue = false;
    bool staged = false;  ///< A root that is held inactive: a template, or a tree that is still being built.
    bool kept = false;
    bool doomed = false;
    bool tornDown = false;
};

inline Transform& Component::GetTransform() const {
    return object->GetTransform();
}

template <class T>
T* Component::GetComponent() const {
    return object->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(Search search) const {
    return object->GetComponentInChildren<T>(search);
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(Search search) const {
    return object->GetComponentsInChildren<T>(search);
}

template <class T>
T* Component::GetComponentInParent() const {
    return object->GetComponentInParent<T>();
}

}  // namespace vallundo
