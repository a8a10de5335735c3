#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "gui3d/gui3d_events.h"

namespace vallundo {

class GUI3D;
class GUI3DTransition;
class GUI3DTransitionManager;

/// Registers a scene's whole table of transitions; one sits on the transition manager's object.
class GUI3DTransitionList : public Component {
public:
    virtual void LoadList(GUI3DTransitionManager& manager) = 0;
};

/// The scene's screen state machine, on the GUI manager's object. Its state is a name, as a rule that of the screen
/// in front. Named transitions leave a state and show a screen, restore the last saved screen state, hide the
/// screens in front or load a scene. One that hides the current screen first lets its animations play their outros
/// and switches when the last has ended; requests made meanwhile are queued or dropped, as the caller asks.
class GUI3DTransitionManager final : public Component {
public:
    /// One entry of the table, filled field by field: every table names its fields, so no constructor takes a prefix
    /// of them.
    struct Transition {
        std::string Name;
        std::string FromGUI;         ///< The state it leaves.
        std::string SwitchToGUI;     ///< The screen to show; empty for none.
        bool DisableOthers = false;  ///< Showing SwitchToGUI switches the other screens' input off.
        /// Showing SwitchToGUI hides the other screens; in every kind the current screen's outros play first.
        bool HideOthers = false;
        bool SaveCurrentState = false;     ///< Pushes the screen state first.
        bool RestoreLastGUIState = false;  ///< Pops and restores the last saved screen state.
        std::string LoadScene;             ///< Empty for none.
        bool LoaderScreen = false;         ///< Loads through the loading scene, the only way that loads.
        bool Fade = false;                 ///< Fades to black over 0.35 s before loading.
        bool FadeOutMusic = false;
        bool ClearCallStack = false;  ///< Empties the saved-state stack, after the save.
        std::string State;            ///< Set after the switch; empty for none.

        void Describe(Fields& fields);
    };

    /// True once the switch was done (for a load: once the fade and load were started); false for a name that the
    /// state has not.
    using OnTransitionExecEnd = Handler<bool>;

    /// A request that waits for the running transition.
    struct QueuedTransition {
        std::string Transition;  ///< The transition's name.
        OnTransitionExecEnd Callback;
    };

    /// Seconds of a scene load's fade and of its music's fade.
    static constexpr float FADE_SECONDS = 0.35f;

    std::string ActiveGUI;  ///< The state that Init sets.
    HandlerList<const std::string&> OnChangeState;
    /// A transition with HideOthers leaves a state that is a screen: with the scene, the screen or the restored
    /// state that it goes to; empty when it goes to none of these.
    HandlerList<const std::string&> OnStartTransition;

    void Describe(Fields& fields) override;

    // Registration, from a GUI3DTransitionList.

    void AddTransition(const Transition& transition);
    void AddTransition(std::string_view fromGUI, std::string_view toGUI, std::string_view transitionName,
                       bool disableOthers, bool hideOthers, bool saveState, bool restoreState,
                       std::string_view loadScene, bool loaderScreen, bool fadeToBlack, bool fadeOutMusic,
                       bool clearCallStack, std::string_view state);
    /// Clears the saved-state stack when run.
    void AddTransition(std::string_view fromGUI, std::string_view toGUI, std::string_view transitionName, bool disable,
                       bool hide);
    /// Leaves the saved-state stack alone.
    void AddTransition(std::string_view fromGUI, std::string_view toGUI, std::string_view transitionName, bool disable,
                       bool hide, bool saveState);
    void AddTransition(std::string_view fromGUI, std::string_view toGUI, std::string_view transitionName, bool disable,
                       bool hide, bool saveState, bool clearStack);
    void AddTransitionClearCallStack(std::string_view fromGUI, std::string_view toGUI, std::string_view transitionName,
                                     bool disable, bool hide);
    /// Hides the screens in front and moves to toState.
    void AddHideCurrent(std::string_view fromGUI, std::string_view toState, std::string_view transitionName);
    void AddRestoreTransition(std::string_view fromGUI, std::string_view transitionName, bool disable, bool hide);
    void AddLoadSceneTransition(std::string_view fromGUI, std::string_view transitionName, bool hideCurrent,
                                std::string_view loadScene, bool loaderScreen, bool fadeToBlack, bool fadeOutMusic);

    // Wiring, from the GUI manager.

    /// Takes every animation below the screen, switched-off ones too. A screen already known is ignored.
    void AddGUI(vallundo::GUI3D& gui);
    /// Loads the table and sets the state to ActiveGUI.
    void Init();
    /// Raises OnChangeState when the state differs.
    void SetCurrentState(std::string_view state);

    // Running.

    void ExecuteTransition(std::string_view name) { ExecuteTransition(name, OnTransitionExecEnd(), false); }
    /// While another runs, with enqueue the request waits (unless one of that name waits already); without, it is
    /// dropped. Neither calls the callback then.
    void ExecuteTransition(std::string_view name, OnTransitionExecEnd callback, bool enqueue = false);
    void ExecuteTransition(std::string_view name, Handler<> callback, bool enqueue);

    const std::string& CurrentState() const { return currentState; }
    bool ExecutingTransition() const { return executingTransition; }
    /// The entry, or null.
    const Transition* FindTransition(std::string_view state, std::string_view name) const;
    int QueuedCount() const { return static_cast<int>(queuedTransitions.size()); }

private:
    void Tick() override;

    void OnTransitionEnd(const GUI3DOnTransitionEndEvent& event);
    /// Counts down one awaited outro; the last performs the switch.
    void CountDown(const GUI3DTransition* ended);
    /// Takes its own copy: the switch clears the transition in progress, which callers often pass.
    void DoTransition(Transition transition);
    void Load();
    void UnsubscribeAwaited();
    /// What OnStartTransition names: the scene, the screen, or the saved state that a restore goes back to.
    std::string StartTarget(const Transition& transition) const;
    const std::vector<Ref<GUI3DTransition>>* TransitionsOf(std::string_view screen) const;

    /// An outro that the running transition waits for.
    struct Awaited {
        Ref<GUI3DTransition> Animation;
        bool Ended = false;
    };

    OnTransitionExecEnd callback;
    std::vector<Ref<vallundo::GUI3D>> guis;
    std::map<std::string, std::vector<Ref<GUI3DTransition>>, std::less<>> transitions;
    std::map<std::string, std::map<std::string, Transition, std::less<>>, std::less<>> fsm;
    std::string currentState;
    std::vector<Awaited> awaited;  ///< What this transition subscribed to, whatever the state has become since.
    int transCount = 0;
    std::optional<Transition> currentTransition;
    bool executingTransition = false;
    bool switchDone = false;  ///< The running transition has switched.
    std::deque<QueuedTransition> queuedTransitions;
};

/// A table written in the scene's data, for scenes whose screens need no code of their own to wire.
class GUI3DTransitionTable final : public GUI3DTransitionList {
public:
    std::vector<GUI3DTransitionManager::Transition> Transitions;

    void Describe(Fields& fields) override;
    void LoadList(GUI3DTransitionManager& manager) override;
};

}  // namespace vallundo
