#pragma once

#include "core/singleton.h"
#include "engine/base/text.h"

namespace vallundo {

class PoolSceneObject;

/// A fixed number of copies of one template, handed out and given back. It is named as its object.
/// What is given back is hidden at the frame's end, so an object that is taken again at once never blinks.
class Pool final : public Component {
public:
    Ref<SceneObject> Template;
    int Count = 30;
    bool ActiveStateAtStart = true;  ///< True lets each copy run OnCreated before it is first hidden.

    void Describe(Fields& fields) override;

    /// Makes the copies. A pool that nobody has filled does so at its first Create.
    void Initialize(int count);
    /// As many copies as Count says; none when it says 0.
    void Initialize() {
        if (Count != 0) {
            Initialize(Count);
        }
    }

    /// All answer null when every copy is out. The first two activate the object, the others leave it as it is.
    PoolSceneObject* Create() { return Create(defaultPos); }
    PoolSceneObject* Create(Vec3 position);
    PoolSceneObject* Create(Vec3 position, Vec3 scale);
    PoolSceneObject* CreateInactive() { return Create(defaultPos, defaultScale); }

    /// Trusts the caller to give back only what it took, and only once.
    void Recycle(PoolSceneObject& copy);
    /// Nothing is free.
    bool IsEmpty() const { return id == poolObjects.size(); }

private:
    void LateTick() override;
    void OnDestroyed() override { isDestroyed = true; }

    std::vector<Ref<PoolSceneObject>> poolObjects;    ///< Free from `id` on.
    std::vector<Ref<PoolSceneObject>> parentObjects;  ///< To hide at the frame's end.
    Vec3 defaultPos = ZERO;
    Vec3 defaultScale = ONE;
    std::size_t id = 0;
    bool isDestroyed = false;
};

/// What a Pool adds to each of its copies.
class PoolSceneObject final : public Component {
public:
    Ref<vallundo::Pool> Pool;

    /// Does nothing once the pool is gone.
    void Recycle();
};

/// The scene's pools by name. It fills them when the scene starts.
class PoolManager final : public ComponentSingleton<PoolManager> {
public:
    std::vector<Ref<vallundo::Pool>> Pool;

    void Describe(Fields& fields) override;

    /// Null and a warning for an unknown name.
    vallundo::Pool* GetPool(std::string_view name) const;

private:
    void Initialize() override;

    TextMap<Ref<vallundo::Pool>> pools;
};

}  // namespace vallundo
