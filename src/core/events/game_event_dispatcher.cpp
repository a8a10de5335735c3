#include "core/events/game_event_dispatcher.h"

#include "engine/base/state_reset.h"
#include "engine/base/text.h"

namespace vallundo {
namespace {

using Listeners = std::vector<OnGameEvent>;

/// Lists are emptied but never taken out of their map, so a dispatch can hold on to the one that it walks.
struct Bus {
    TextMap<Listeners> sceneEventCallbacks;
    TextMap<Listeners> globalEventCallbacks;
    std::vector<std::pair<std::string, OnGameEvent>> purge;
    bool dispatching = false;  ///< Cleared by the end of any dispatch, a nested one too.
    int depth = 0;
};

Bus bus;
const StateReset RESET([] { bus = {}; });

void Remove(TextMap<Listeners>& scope, std::string_view name, const OnGameEvent& callback) {
    if (const auto entry = scope.find(name); entry != scope.end()) {
        std::erase(entry->second, callback);
    }
}

void Deliver(const TextMap<Listeners>& scope, std::string_view name, const Referable* sender, const GameEvent& event) {
    const auto entry = scope.find(name);
    if (entry == scope.end()) {
        return;
    }
    // A listener may make the list grow or shrink, and so move itself.
    const Listeners& listeners = entry->second;
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        const OnGameEvent listener = listeners[i];
        listener(sender, event);
    }
}

}  // namespace

void GameEventDispatcher::AddListener(std::string_view name, OnGameEvent callback, bool scopeGlobal) {
    Listeners& listeners = (scopeGlobal ? bus.globalEventCallbacks : bus.sceneEventCallbacks)[std::string(name)];
    // A receiver that is gone is never called, but its entry would stay for good: drop such entries here, while no
    // dispatch walks the list.
    if (bus.depth == 0) {
        std::erase_if(listeners, [](const OnGameEvent& listener) { return !listener; });
    }
    if (std::ranges::find(listeners, callback) == listeners.end()) {
        listeners.push_back(std::move(callback));
    }
}

void GameEventDispatcher::RemoveListener(std::string_view name, const OnGameEvent& callback) {
    if (bus.dispatching) {
        bus.purge.emplace_back(name, callback);
        return;
    }
    RemoveListenerNow(name, callback);
}

void GameEventDispatcher::RemoveListenerNow(std::string_view name, const OnGameEvent& callback) {
    Remove(bus.sceneEventCallbacks, name, callback);
    Remove(bus.globalEventCallbacks, name, callback);
}

void GameEventDispatcher::Dispatch(const Referable* sender, const GameEvent& event) {
    const std::string_view name = event.Name();
    bus.dispatching = true;
    ++bus.depth;
    Deliver(bus.sceneEventCallbacks, name, sender, event);
    Deliver(bus.globalEventCallbacks, name, sender, event);
    --bus.depth;

    for (const auto& [purgedName, callback] : bus.purge) {
        RemoveListenerNow(purgedName, callback);
    }
    bus.purge.clear();
    bus.dispatching = false;
}

void GameEventDispatcher::ClearSceneListeners() {
    for (auto& [name, listeners] : bus.sceneEventCallbacks) {
        listeners.clear();
    }
}

}  // namespace vallundo
