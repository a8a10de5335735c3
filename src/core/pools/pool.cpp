#include "core/pools/pool.h"

#include "engine/base/log.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(Pool);
REGISTER_COMPONENT(PoolSceneObject);
REGISTER_COMPONENT(PoolManager);

void Pool::Describe(Fields& fields) {
    fields.Require("Template", Template);
    fields.Add("Count", Count);
    fields.Add("ActiveStateAtStart", ActiveStateAtStart);
}

void Pool::Initialize(int count) {
    GetTransform().SetPosition(ZERO);
    isDestroyed = false;
    SetEnabled(true);
    Count = count;
    id = 0;
    poolObjects.clear();
    for (int i = 0; i < count; ++i) {
        SceneObject& object = Instantiate(*Template);
        PoolSceneObject& copy = object.AddComponent<PoolSceneObject>();
        copy.Pool = this;
        object.SetActive(ActiveStateAtStart);
        poolObjects.push_back(&copy);
        parentObjects.push_back(&copy);
    }
}

PoolSceneObject* Pool::Create(Vec3 position) {
    PoolSceneObject* copy = Create(position, defaultScale);
    if (copy != nullptr) {
        copy->Object().SetActive(true);
    }
    return copy;
}

PoolSceneObject* Pool::Create(Vec3 position, Vec3 scale) {
    if (poolObjects.empty() && Count > 0) {
        Initialize(Count);
    }
    PoolSceneObject* copy = IsEmpty() ? nullptr : poolObjects[id++].Get();
    if (copy == nullptr) {
        return nullptr;
    }
    copy->GetTransform().SetPosition(position);
    copy->GetTransform().SetLocalScale(scale);
    std::erase(parentObjects, copy);
    return copy;
}

void Pool::Recycle(PoolSceneObject& copy) {
    if (id == 0) {
        Log::Error("No more room for recycling!!!");
        return;
    }
    poolObjects[--id] = &copy;
    // A pool that is being destroyed takes its own objects with it; a copy given back then keeps its parent.
    if (isDestroyed) {
        return;
    }
    copy.GetTransform().SetParent(&GetTransform());
    parentObjects.push_back(&copy);
}

// The pool stays awake rather than sleeping until something is given back: one woken in the middle of a frame would
// first step in the next, and a copy that gave itself back would step once more, visible, and give itself back twice.
void Pool::LateTick() {
    // Hiding one object may recycle another.
    while (!parentObjects.empty()) {
        PoolSceneObject* copy = parentObjects.back();
        parentObjects.pop_back();
        if (copy != nullptr) {
            copy->Object().SetActive(false);
        }
    }
}

void PoolSceneObject::Recycle() {
    if (Pool) {
        Pool->Recycle(*this);
    }
}

void PoolManager::Describe(Fields& fields) {
    fields.Add("Pool", Pool);
}

void PoolManager::Initialize() {
    for (vallundo::Pool* pool : Pool) {
        if (pool->Count != 0) {
            pool->Initialize(pool->Count);
        }
        const std::string& name = pool->Object().Name();
        if (!pools.emplace(name, pool).second) {
            Log::Error("Another pool named {} already exists.", name);
        }
    }
}

Pool* PoolManager::GetPool(std::string_view name) const {
    const auto entry = pools.find(name);
    if (entry == pools.end()) {
        Log::Warning("PoolManager.GetPool cannot find key {}", name);
        return nullptr;
    }
    return entry->second;
}

}  // namespace vallundo
