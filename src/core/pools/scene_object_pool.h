#pragma once

#include <deque>

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/sound/sound_emitter.h"

namespace vallundo {

template <class T>
class SceneObjectPool;

/// The base of what a SceneObjectPool adds to each copy: `class Spark : public PoolObject<Spark>`. It gathers the
/// copy's components once.
template <class T>
class PoolObject : public Component {
public:
    Ref<SceneObjectPool<T>> Pool;
    std::vector<Ref<Renderer>> Renderers;
    std::vector<Ref<Component>> Behaviours;
    std::vector<Ref<Collider>> Colliders;
    std::vector<Ref<SoundEmitter>> AudioSources;

    void Init(SceneObjectPool<T>& owner) {
        Pool = &owner;
        Gather(Renderers);
        Gather(Behaviours);
        Gather(Colliders);
        Gather(AudioSources);
    }

    void SetActive(bool active) { Object().SetActive(active); }

    void Recycle() {
        if (Pool) {
            Pool->Recycle(static_cast<T&>(*this));
        }
    }

private:
    template <class Kind>
    void Gather(std::vector<Ref<Kind>>& list) const {
        const std::vector<Kind*> found = GetComponentsInChildren<Kind>();
        list.assign(found.begin(), found.end());
    }
};

/// A free list of copies of a template that grows, with a warning, when it runs dry.
template <class T>
class SceneObjectPool final : public Referable {
public:
    SceneObjectPool(SceneObject& original, int count, Transform* holder) : type(&original), parent(holder) {
        for (int i = 0; i < count; ++i) {
            Recycle(Instanciate());
        }
    }

    /// The one that has been free the longest, activated.
    T& Create() {
        if (objects.empty()) {
            T& copy = Instanciate();
            Log::Warning("An object is being created at run time: {}", copy.Object().Name());
            return copy;
        }
        T& copy = *objects.front();
        objects.pop_front();
        copy.SetActive(true);
        return copy;
    }

    void Recycle(T& copy) {
        copy.SetActive(false);
        objects.push_back(&copy);
    }

private:
    T& Instanciate() {
        T& copy = Instantiate(*type).template AddComponent<T>();
        copy.Init(*this);
        copy.GetTransform().SetParent(parent);
        return copy;
    }

    Ref<SceneObject> type;
    Ref<Transform> parent;
    std::deque<Ref<T>> objects;
};

}  // namespace vallundo
