/*
 * Drives the show and hide cycle of a GUI object: start and stop requests, an optional wait before
 * the start, an optional timed outro, and the switching of the renderers below the object.
 * Requests pass through StartOrDelay or go straight to BeginAtOnce, which mutes the panel's
 * events, calls the OnStartTransition hook and raises the start event. Tick counts the timers and
 * then calls OnUpdate, and StopTransition closes a run. CurrentState is what decides whether a
 * request is accepted. The watcher forwards the object's activation and deactivation to the
 * transitions on it.
 */
#include "gui3d/gui3d_transition.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_panel.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DTransitionWatcher);

namespace {

// Longest step, in seconds, that one frame may advance a transition. After a frame of 0.1 the
// timers and the motion move on by 0.025, so a hitch slows a transition instead of skipping
// through it.
constexpr float MAX_GUI_STEP = 0.025f;

}  // namespace

float GUI3DDeltaTime() {
    if (GUI3DManager::IsInitialized()) {
        return std::min(GUI3DManager::Instance()->DeltaTime(), MAX_GUI_STEP);
    }
    return std::min(Time::RealDeltaTime(), MAX_GUI_STEP);
}

void GUI3DTransition::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("CurrentState", CurrentState);
    fields.Add("StartOnActivate", StartOnActivate);
    fields.Add("TimerToStart", TimerToStart);
    fields.Add("TimerToEnd", TimerToEnd);
    fields.Add("DelayOnce", DelayOnce);
    fields.Add("Enabled", TransitionEnabled);
    fields.Add("ExecOutro", ExecOutro);
    fields.Add("ResetOnActivate", ResetOnActivate);
}

bool GUI3DTransition::IsMovingState(States state) {
    return state == States::Intro || state == States::Outro || state == States::Collapsing ||
           state == States::Expanding;
}

bool GUI3DTransition::IsMoving() const {
    return IsMovingState(CurrentState);
}

void GUI3DTransition::SetPanel(GUI3DPanel* newPanel) {
    panel = newPanel;
}

void GUI3DTransition::FindPanel() {
    if (!panel) {
        panel = GetComponent<GUI3DPanel>();
    }
}

void GUI3DTransition::StartIntroTransition(bool force) {
    if (TransitionEnabled) {
        SetEnabled(true);
    }
    // Pretending to be hidden lets the intro restart from whatever state it was in; without force
    // only Hide and Outro pass the test below.
    if (force) {
        CurrentState = States::Hide;
    }
    if (!TransitionEnabled || (CurrentState != States::Hide && CurrentState != States::Outro)) {
        return;
    }
    StartOrDelay(Request::Intro);
    EnableRenderers(true);
}

void GUI3DTransition::StartOutroTransition() {
    if (!TransitionEnabled) {
        return;
    }
    SetEnabled(true);
    if (CurrentState == States::Outro) {
        return;
    }
    // Already hidden, so nothing has to run, but the end event is still raised for listeners that
    // wait for the outro to finish.
    if (CurrentState == States::Hide) {
        TransitionEndEvent.Raise(onTransitionEndEvent);
        return;
    }
    BeginAtOnce(Request::Outro);
}

void GUI3DTransition::StartTransition() {
    if (!TransitionEnabled) {
        return;
    }
    SetEnabled(true);
    StartOrDelay(Request::Toggle);
    EnableRenderers(true);
}

// A non-zero currentTimer means that the wait has already been set up, so the request begins at
// once. With DelayOnce the wait also falls away after the first start, which clears firstTime.
void GUI3DTransition::StartOrDelay(Request request) {
    const bool delayServed = DelayOnce && !firstTime;
    if (TimerToStart == 0.0f || currentTimer != 0.0f || delayServed) {
        BeginAtOnce(request);
        return;
    }
    currentTimer = TimerToStart;
    start = true;
}

void GUI3DTransition::BeginAtOnce(Request request) {
    if (panel) {
        panel->CheckEvents = false;
    }
    OnStartTransition();
    TransitionStartEvent.Raise(onTransitionStartEvent);
    firstTime = false;
    if (TimerToEnd != 0.0f) {
        currentEndTimer = TimerToEnd;
        // An intro arms the timed outro, an outro disarms it and a toggle flips it. With
        // TimerToEnd at 2, an intro is followed by StartOutroTransition once Tick has counted 2
        // seconds.
        end = request == Request::Intro ? true : request == Request::Outro ? false : !end;
    }
}

void GUI3DTransition::StopTransition() {
    // This test reads the state before OnStopTransition runs and the Hide test below reads it
    // afterwards, so the order matters if the hook changes CurrentState.
    if (panel && CurrentState != States::Outro && CurrentState != States::Hide) {
        panel->CheckEvents = checkEvents;
    }
    OnStopTransition();
    deltaTime = 0.0f;
    if (CurrentState == States::Hide) {
        EnableRenderers(false);
    }
    TransitionEndEvent.Raise(onTransitionEndEvent);
}

void GUI3DTransition::Reset() {
    CurrentState = startState;
    OnResetTransition();
}

void GUI3DTransition::EnableRenderers(bool enable) {
    // Kept between calls for its memory.
    static std::vector<Renderer*> found;
    // Searched again at each call, so renderers added since the last one are switched too, those
    // on inactive children included.
    Object().GetComponentsInChildren(found, Search::IncludeInactive);
    renderers.assign(found.begin(), found.end());
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer) {
            renderer->SetEnabled(enable);
        }
    }
}

void GUI3DTransition::Tick() {
    deltaTime = GUI3DDeltaTime();
    if (start) {
        currentTimer -= deltaTime;
        if (currentTimer <= 0.0f) {
            start = false;
            // Must be non-zero before the next call: StartOrDelay takes that as a wait already
            // served, where a zero would start the delay again.
            currentTimer = TimerToStart;
            StartIntroTransition(false);
        }
    } else if (end) {
        currentEndTimer -= deltaTime;
        if (currentEndTimer <= 0.0f) {
            currentEndTimer = TimerToEnd;
            StartOutroTransition();
        }
    }
    // With no time elapsed the motion gets no update, while the timers above merely subtract zero.
    if (deltaTime != 0.0f) {
        OnUpdate();
    }
}

void GUI3DTransition::OnCreated() {
    // Kept as the state that Reset and ResetOnActivate return to.
    startState = CurrentState;
    otherTransitions.clear();
    for (GUI3DTransition* other : Object().GetComponents<GUI3DTransition>()) {
        otherTransitions.emplace_back(other);
    }
    FindPanel();
    if (panel) {
        // The panel's own setting, which StopTransition gives back after BeginAtOnce has cleared
        // it.
        checkEvents = panel->CheckEvents;
    }
    deltaTime = 0.0f;
    CurrentState = startState;
    OnResetTransition();
    if (StartOnActivate || CurrentState != States::Hide) {
        return;
    }
    // The transitions of one object share its renderers, so they are hidden only if no sibling is
    // showing. A sibling that is gone counts as hidden.
    const bool othersHidden = std::all_of(otherTransitions.begin(), otherTransitions.end(), [](const auto& other) {
        return !other || other->CurrentState == States::Hide || other->CurrentState == States::Outro;
    });
    if (othersHidden) {
        EnableRenderers(false);
    }
}

void GUI3DTransition::AddWatcher() {
    // One watcher serves all the transitions of the object, so the first to be activated adds it.
    if (GetComponent<GUI3DTransitionWatcher>() == nullptr) {
        Object().AddComponent<GUI3DTransitionWatcher>();
    }
}

void GUI3DTransition::OnActivated() {
    // From the first activation on, the object's own switches come through the watcher.
    AddWatcher();
    deltaTime = 0.0f;
}

void GUI3DTransition::OnDeactivated() {
    deltaTime = 0.0f;
}

void GUI3DTransition::OnObjectActivated() {
    FindPanel();
    if (ResetOnActivate) {
        CurrentState = startState;
        OnResetTransition();
    }
    const bool hidden = CurrentState == States::Hide || CurrentState == States::Outro;
    if (!StartOnActivate) {
        if (hidden) {
            EnableRenderers(false);
        }
    } else if (TransitionEnabled && hidden) {
        // With ResetOnActivate the hook has already run above.
        if (!ResetOnActivate) {
            OnResetTransition();
        }
        if (TimerToStart == 0.0f || (DelayOnce && !firstTime)) {
            StartIntroTransition(false);
        } else {
            // The wait is set here directly because StartIntroTransition would turn the renderers
            // on and, with a timer left from an earlier wait, begin at once.
            currentTimer = TimerToStart;
            start = true;
            EnableRenderers(false);
        }
    }
    deltaTime = 0.0f;
}

void GUI3DTransition::OnObjectDeactivated() {
    // A timed outro still pending is dropped when the object goes inactive.
    end = false;
    deltaTime = 0.0f;
    if (panel && CurrentState == States::Hide) {
        // The panel stops checking events only when no sibling transition still shows it.
        const bool otherShown = std::any_of(otherTransitions.begin(), otherTransitions.end(), [](const auto& other) {
            return other && other->CurrentState != States::Hide && other->CurrentState != States::Outro;
        });
        if (otherShown) {
            return;
        }
        panel->CheckEvents = false;
    }
    if (ResetOnActivate) {
        CurrentState = startState;
        OnResetTransition();
    }
}

void GUI3DTransitionWatcher::OnActivated() {
    for (GUI3DTransition* transition : Object().GetComponents<GUI3DTransition>()) {
        transition->OnObjectActivated();
    }
}

void GUI3DTransitionWatcher::OnDeactivated() {
    for (GUI3DTransition* transition : Object().GetComponents<GUI3DTransition>()) {
        transition->OnObjectDeactivated();
    }
}

}  // namespace vallundo
