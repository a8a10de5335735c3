#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/ref.h"

namespace vallundo {

/// A callback that never runs once its receiver is destroyed.
///
///     Handler<bool> a{this, &Shop::OnSynced};            // equal to any other of this receiver and method
///     Handler<bool> b{&OnSynced};                        // a free or static function
///     Handler<bool> c{this, [this, id](bool) { ... }};   // a closure that dies with `this`; equal only to its copies
///     Handler<bool> d{[](bool) { ... }};                 // a closure that needs nobody alive
///
/// Calling an empty one does nothing. Only closures allocate. A handler may be replaced or destroyed while it runs.
template <class... Args>
class Handler {
public:
    Handler() = default;
    Handler(std::nullptr_t) {}

    template <class Receiver, class Class, class Return, class... Parameters>
    Handler(Receiver* object, Return (Class::*method)(Parameters...))
        : life(object->Life()), receiver(static_cast<Class*>(object)) {
        using Method = decltype(method);
        Store(method);
        invoke = [](const Handler& self, Args... args) {
            (static_cast<Class*>(self.receiver)->*self.template Stored<Method>())(std::forward<Args>(args)...);
        };
    }

    Handler(void (*function)(Args...)) {
        using Function = decltype(function);
        Store(function);
        invoke = [](const Handler& self, Args... args) {
            self.template Stored<Function>()(std::forward<Args>(args)...);
        };
    }

    template <class Closure>
    requires(std::is_class_v<Closure> && !std::is_same_v<Closure, Handler> && std::is_invocable_v<Closure&, Args...>)
        Handler(Closure function)
        : closure(std::make_shared<Closure>(std::move(function))) {
        invoke = [](const Handler& self, Args... args) {
            const std::shared_ptr<void> kept = self.closure;
            (*static_cast<Closure*>(kept.get()))(std::forward<Args>(args)...);
        };
    }

    template <class Closure>
    requires std::is_class_v<Closure> Handler(const Referable* owner, Closure function) : Handler(std::move(function)) {
        life = owner->Life();
    }

    /// Whether a call would run anything.
    explicit operator bool() const { return invoke != nullptr && (!life.IsSet() || life.IsAlive()); }

    void operator()(Args... args) const {
        if (*this) {
            invoke(*this, std::forward<Args>(args)...);
        }
    }

    bool operator==(const Handler& other) const {
        return life == other.life && code == other.code && closure == other.closure;
    }

    bool IsBoundTo(const Referable& owner) const { return life == owner.Life(); }

private:
    template <class Pointer>
    void Store(Pointer pointer) {
        static_assert(sizeof(pointer) <= sizeof(code));
        std::memcpy(code.data(), &pointer, sizeof(pointer));
    }

    template <class Pointer>
    Pointer Stored() const {
        Pointer pointer;
        std::memcpy(&pointer, code.data(), sizeof(pointer));
        return pointer;
    }

    LifeToken life;
    void* receiver = nullptr;
    std::array<std::uintptr_t, 2> code{};  ///< The bits of the method or function pointer.
    std::shared_ptr<void> closure;
    void (*invoke)(const Handler&, Args...) = nullptr;
};

/// An event: `list.Add({this, &Hud::OnScore})`, `list.Raise(points)`. Duplicates are allowed. Raising walks a
/// snapshot, so handlers may add, remove, raise again or destroy the list; it allocates nothing.
template <class... Args>
class HandlerList {
public:
    void Add(Handler<Args...> handler) {
        List& list = Editable();
        std::erase_if(list, [](const Handler<Args...>& old) { return !old; });
        list.push_back(std::move(handler));
    }

    /// Removes the latest equal handler, if there is one.
    void Remove(const Handler<Args...>& handler) {
        if (!Contains(handler)) {
            return;
        }
        List& list = Editable();
        list.erase(std::prev(std::find(list.rbegin(), list.rend(), handler).base()));
    }

    /// Removes the earliest equal handler, if there is one.
    void RemoveFirst(const Handler<Args...>& handler) {
        if (!Contains(handler)) {
            return;
        }
        List& list = Editable();
        list.erase(std::find(list.begin(), list.end(), handler));
    }

    bool Contains(const Handler<Args...>& handler) const {
        return handlers && std::find(handlers->begin(), handlers->end(), handler) != handlers->end();
    }

    void Clear() { handlers.reset(); }

    /// True when raising would run nothing.
    bool IsEmpty() const {
        const auto runs = [](const Handler<Args...>& handler) { return static_cast<bool>(handler); };
        return !handlers || std::none_of(handlers->begin(), handlers->end(), runs);
    }

    void Raise(Args... args) const {
        const std::shared_ptr<List> snapshot = handlers;
        if (!snapshot) {
            return;
        }
        for (const Handler<Args...>& handler : *snapshot) {
            handler(args...);
        }
    }

private:
    using List = std::vector<Handler<Args...>>;

    /// Copies the list first when a Raise is walking it.
    List& Editable() {
        if (!handlers) {
            handlers = std::make_shared<List>();
        } else if (handlers.use_count() > 1) {
            handlers = std::make_shared<List>(*handlers);
        }
        return *handlers;
    }

    std::shared_ptr<List> handlers;
};

namespace detail {
template <class Callback>
struct EventOf;
template <class... Args>
struct EventOf<Handler<Args...>> {
    using type = HandlerList<Args...>;
};
}  // namespace detail

/// The event whose handlers are of a callback type: `using OnScore = Handler<int>; Event<OnScore> ScoreEvent;`.
template <class Callback>
using Event = typename detail::EventOf<Callback>::type;

}  // namespace vallundo
