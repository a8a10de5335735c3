#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace vallundo {

/// Tells whether one Referable still lives. It stays safe to ask for as long as the process runs.
class LifeToken {
public:
    LifeToken() = default;

    bool IsAlive() const { return slot != nullptr && *slot == generation; }
    /// False for a token that never belonged to anything.
    bool IsSet() const { return slot != nullptr; }
    bool operator==(const LifeToken&) const = default;

private:
    friend class Referable;

    std::uint32_t* slot = nullptr;  ///< Never freed; counts up at each death and is then reused.
    std::uint32_t generation = 0;
};

/// The base of whatever a Ref can point at or a Handler can be bound to: scene objects, components, and plain
/// classes that listen to events.
class Referable {
public:
    const LifeToken& Life() const { return life; }

protected:
    Referable();
    /// A copy has a life of its own.
    Referable(const Referable&) : Referable() {}
    Referable& operator=(const Referable&) { return *this; }
    ~Referable() { EndLife(); }

    /// Turns every Ref to this false, ahead of the destructor.
    void EndLife();

private:
    LifeToken life;
};

[[noreturn]] void AbortOnEmptyRef();

/// A weak pointer that tests false once its target is destroyed. It converts to and from `T*`, so keep Refs in
/// fields and pass plain pointers or references to functions. T may be incomplete where the field is declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : target(pointer), life(pointer != nullptr ? pointer->Life() : LifeToken{}) {}

    template <class Derived>
    requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>) Ref(const Ref<Derived>& other)
        : target(other.Get()), life(other.Life()) {}

    /// Null when unset or destroyed.
    T* Get() const { return life.IsAlive() ? target : nullptr; }
    operator T*() const { return Get(); }
    const LifeToken& Life() const { return life; }

    T* operator->() const {
        if (!life.IsAlive()) {
            AbortOnEmptyRef();
        }
        return target;
    }

    T& operator*() const { return *operator->(); }

private:
    T* target = nullptr;
    LifeToken life;
};

}  // namespace vallundo
