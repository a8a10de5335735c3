#pragma once

#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/scene_object.h"
#include "gui3d/gui3d_events.h"

namespace vallundo {

class GUI3DPanel;
class Renderer;

/// The base of every animation that brings a panel in and out: slides, pops and the screens' own effects. It keeps
/// the state, the start delay and the automatic outro, raises the start and end events, switches the panel's input
/// off while it moves, hides the renderers while hidden, and plays the intro when its object is switched on. A kind
/// supplies the motion through OnResetTransition, OnStartTransition, OnStopTransition and OnUpdate.
class GUI3DTransition : public Component {
public:
    /// Intro, Outro, Collapsing and Expanding move; the others rest. The four menu states serve the menu slide.
    enum class States {
        Intro = 0,
        Outro = 1,
        Collapsing = 2,
        Expanding = 3,
        Collapsed = 4,
        Expanded = 5,
        Hide = 6,
        Show = 7
    };

    using OnTransitionStartEvent = Handler<const GUI3DOnTransitionStartEvent&>;
    using OnTransitionEndEvent = Handler<const GUI3DOnTransitionEndEvent&>;

    States CurrentState = States::Hide;  ///< Its value at creation is the start state.
    bool StartOnActivate = true;         ///< Plays the intro whenever the object is switched on.
    float TimerToStart = 0.0f;           ///< Seconds of GUI time between a start request and the start.
    float TimerToEnd = 0.0f;             ///< When not 0, the outro starts by itself this long after a start.
    bool DelayOnce = false;              ///< The start delay holds only until the first start.
    /// In files "Enabled". False ignores every start request. Apart from the component's own flag, which only
    /// switches the per-frame step.
    bool TransitionEnabled = true;
    bool ExecOutro = true;         ///< The screen state machine plays the outro before it leaves the screen.
    bool ResetOnActivate = false;  ///< Back to the start state whenever the object is switched on or off.
    HandlerList<const GUI3DOnTransitionStartEvent&> TransitionStartEvent;
    /// Also raised at once when an outro is asked of a hidden animation.
    HandlerList<const GUI3DOnTransitionEndEvent&> TransitionEndEvent;

    void Describe(Fields& fields) override;

    void StartIntroTransition() { StartIntroTransition(false); }
    /// With force a shown panel plays its intro again.
    virtual void StartIntroTransition(bool force);
    virtual void StartOutroTransition();
    /// Toggles: the kind plays the intro from a hidden state and the outro from a shown one.
    virtual void StartTransition();
    /// Ends the running motion where the kind says it ends.
    virtual void StopTransition();
    /// Back to the start state, in its pose.
    virtual void Reset();
    /// Switches every renderer below the object, switched-off ones included.
    void EnableRenderers(bool enable);

    /// Intro, Outro, Collapsing or Expanding.
    bool IsMoving() const;
    /// A delayed start waits for its countdown.
    bool IsStartPending() const { return start; }
    States StartState() const { return startState; }
    /// The panel whose input is off while it moves: the one on the same object unless set.
    GUI3DPanel* Panel() const { return panel.Get(); }
    void SetPanel(GUI3DPanel* newPanel);

    static bool IsMovingState(States state);

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;

    virtual void OnResetTransition() {}
    virtual void OnStartTransition() {}
    virtual void OnStopTransition() {}
    virtual void OnUpdate() {}

    /// The step time of this frame, at most 0.025 s; 0 once the motion stopped in this frame.
    float deltaTime = 0.0f;

private:
    enum class Request { Intro, Outro, Toggle };

    /// Begins at once, or arms the start delay.
    void StartOrDelay(Request request);
    void BeginAtOnce(Request request);
    void FindPanel();
    void AddWatcher();

    GUI3DOnTransitionStartEvent onTransitionStartEvent{this};
    GUI3DOnTransitionEndEvent onTransitionEndEvent{this};
    Ref<GUI3DPanel> panel;
    std::vector<Ref<GUI3DTransition>> otherTransitions;  ///< Every animation on the object, this one included.
    std::vector<Ref<Renderer>> renderers;
    float currentTimer = 0.0f;     ///< Countdown of the start delay; back to TimerToStart once served.
    float currentEndTimer = 0.0f;  ///< Countdown of the automatic outro.
    States startState = States::Hide;
    bool start = false;  ///< A delayed start is pending.
    bool firstTime = true;
    bool end = false;         ///< The automatic outro counts down.
    bool checkEvents = true;  ///< The panel's CheckEvents at creation.
    friend class GUI3DTransitionWatcher;

    /// The object itself went on or off. The engine raises OnActivated and OnDeactivated for the component's own flag
    /// too, which screens switch with their input; only a switch of the object resets or replays the animation.
    void OnObjectActivated();
    void OnObjectDeactivated();
};

/// Tells the animations on its object when the object itself goes on or off. The first animation on an object adds
/// it; it is never switched off.
class GUI3DTransitionWatcher final : public Component {
private:
    void OnActivated() override;
    void OnDeactivated() override;
};
ENUM_NAMES(GUI3DTransition::States, {Intro, "Intro"}, {Outro, "Outro"}, {Collapsing, "Collapsing"},
           {Expanding, "Expanding"}, {Collapsed, "Collapsed"}, {Expanded, "Expanded"}, {Hide, "Hide"}, {Show, "Show"});

/// The GUI's frame time: the GUI manager's, or the real one capped at 0.025 s when the scene has none.
float GUI3DDeltaTime();

}  // namespace vallundo
