#include "engine/base/ref.h"

#include <deque>
#include <vector>

#include "engine/base/log.h"

namespace vallundo {
namespace {

struct LifeSlots {
    std::deque<std::uint32_t> generations;  ///< A deque, because tokens point into it.
    std::vector<std::uint32_t*> unused;
};

LifeSlots& Slots() {
    // Never destroyed: static objects ask and end their tokens until the very end.
    static auto* slots = new LifeSlots;
    return *slots;
}

}  // namespace

Referable::Referable() {
    LifeSlots& slots = Slots();
    if (slots.unused.empty()) {
        slots.unused.push_back(&slots.generations.emplace_back(0));
    }
    life.slot = slots.unused.back();
    life.generation = *life.slot;
    slots.unused.pop_back();
}

void Referable::EndLife() {
    if (!life.IsAlive()) {
        return;
    }
    ++*life.slot;
    Slots().unused.push_back(life.slot);
}

void AbortOnEmptyRef() {
    Log::Fatal("A Ref was followed that is unset or whose target is destroyed.");
}

}  // namespace vallundo
