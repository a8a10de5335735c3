#pragma once

#include "core/singleton.h"
#include "engine/scene/fields.h"

namespace vallundo {

/// A component that a CycledPool can hand out again.
class Poolable {
public:
    virtual void Reset() = 0;

protected:
    ~Poolable() = default;
};

/// A ring of copies of a Poolable component. Nothing is given back: when all are in use, the oldest is taken again.
template <class T>
class CycledPool : public ComponentSingleton<CycledPool<T>> {
public:
    Ref<T> Template;
    int poolSize = 30;

    void Describe(Fields& fields) override {
        fields.Require("template", Template);
        fields.Add("poolSize", poolSize);
    }

    /// Activated and reset. Null when the pool was never filled.
    T* GetNext() {
        if (pool.empty()) {
            return nullptr;
        }
        T* next = pool[index];
        index = (index + 1) % pool.size();
        if (next != nullptr) {
            next->Object().SetActive(true);
            next->Reset();
        }
        return next;
    }

protected:
    void Initialize() override {
        pool.clear();
        index = 0;
        for (int i = 0; i < poolSize; ++i) {
            T& copy = Instantiate(*Template);
            copy.Object().SetActive(false);
            pool.push_back(&copy);
        }
    }

    std::vector<Ref<T>> pool;

private:
    std::size_t index = 0;
};

}  // namespace vallundo
