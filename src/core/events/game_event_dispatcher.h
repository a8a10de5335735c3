#pragma once

#include <string_view>

#include "engine/base/handler.h"

namespace vallundo {

/// Something that happened in the game; game_events.h has the kinds. It lives only while it is dispatched.
class GameEvent {
public:
    /// The name is not copied: pass a constant.
    explicit GameEvent(std::string_view eventName = {}) : name(eventName) {}
    virtual ~GameEvent() = default;

    std::string_view Name() const { return name; }
    void SetName(std::string_view eventName) { name = eventName; }

    /// Null when the event is of another class.
    template <class Event>
    const Event* As() const {
        return dynamic_cast<const Event*>(this);
    }

private:
    std::string_view name;
};

/// A listener: `void OnPlayerDead(const Referable* sender, const GameEvent& event)`. The sender may be null.
using OnGameEvent = Handler<const Referable*, const GameEvent&>;

/// The game's one publish and subscribe channel. Events are routed by name alone: first to the scene's listeners,
/// then to the global ones, each in the order added. A destroyed receiver is never called and need not unsubscribe.
///
///     GameEventDispatcher::AddListener(PlayerDeadEvent::NAME, {this, &Hud::OnPlayerDead});
///     GameEventDispatcher::Dispatch(this, PlayerDeadEvent());
class GameEventDispatcher {
public:
    /// Takes effect at once, also inside a dispatch. An equal listener is not added twice. Only a global listener
    /// outlasts a scene switch.
    static void AddListener(std::string_view name, OnGameEvent callback, bool scopeGlobal = false);
    /// From both scopes. Inside a dispatch it waits until that, or a dispatch nested in it, ends.
    static void RemoveListener(std::string_view name, const OnGameEvent& callback);
    static void RemoveListenerNow(std::string_view name, const OnGameEvent& callback);

    /// Allocates nothing.
    static void Dispatch(const Referable* sender, const GameEvent& event);

    static void ClearSceneListeners();
};

}  // namespace vallundo
