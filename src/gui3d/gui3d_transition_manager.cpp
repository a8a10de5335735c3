/*
 * Keeps named transitions in a two-level table, state name first and transition name second, and
 * runs one at a time. AddGUI and Init must come before a request, since ExecuteTransition needs
 * the animations that one collects and the rows that the other loads. A request goes from
 * ExecuteTransition, which starts the outros, through CountDown, which waits for them, to
 * DoTransition, which switches, reports to the caller and takes the next queued request.
 * executingTransition holds up to the switch; currentTransition outlives it only while a load is
 * waiting. Tick covers the cases in which no event arrives to move things on.
 */
#include "gui3d/gui3d_transition_manager.h"

#include "audio/in_game_music_mgr.h"
#include "audio/main_menu_music_mgr.h"
#include "audio/sound_manager.h"
#include "core/startup/loader.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/screen_fade.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_transition.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DTransitionManager);
REGISTER_COMPONENT(GUI3DTransitionTable);

// The strings name the fields in the scene's data, so a row there can set whatever the
// registration methods below can.
void GUI3DTransitionManager::Transition::Describe(Fields& fields) {
    fields.Add("Name", Name);
    fields.Add("FromGUI", FromGUI);
    fields.Add("SwitchToGUI", SwitchToGUI);
    fields.Add("DisableOthers", DisableOthers);
    fields.Add("HideOthers", HideOthers);
    fields.Add("SaveCurrentState", SaveCurrentState);
    fields.Add("RestoreLastGUIState", RestoreLastGUIState);
    fields.Add("LoadScene", LoadScene);
    fields.Add("LoaderScreen", LoaderScreen);
    fields.Add("Fade", Fade);
    fields.Add("FadeOutMusic", FadeOutMusic);
    fields.Add("ClearCallStack", ClearCallStack);
    fields.Add("State", State);
}

void GUI3DTransitionTable::Describe(Fields& fields) {
    GUI3DTransitionList::Describe(fields);
    fields.Add("Transitions", Transitions);
}

// Rows go through the same AddTransition as those made in code, so one that repeats a state and
// name registered earlier is refused there.
void GUI3DTransitionTable::LoadList(GUI3DTransitionManager& manager) {
    for (const GUI3DTransitionManager::Transition& transition : Transitions) {
        manager.AddTransition(transition);
    }
}

void GUI3DTransitionManager::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("ActiveGUI", ActiveGUI);
}

// The first registration of a name within a state wins; a second is logged and ignored. The same
// name may be used again under another FromGUI, as each state has a table of its own.
void GUI3DTransitionManager::AddTransition(const Transition& transition) {
    // Creates the state's table on its first row. A table that is new can't hold the name yet, so
    // only an existing one is searched.
    auto [table, added] = fsm.try_emplace(transition.FromGUI);
    if (!added && table->second.contains(transition.Name)) {
        Log::Error("Transition {} from {} to {} already exists.", transition.Name, transition.FromGUI,
                   transition.SwitchToGUI);
        return;
    }
    table->second.emplace(transition.Name, transition);
}

void GUI3DTransitionManager::AddTransition(std::string_view fromGUI, std::string_view toGUI,
                                           std::string_view transitionName, bool disableOthers, bool hideOthers,
                                           bool saveState, bool restoreState, std::string_view loadScene,
                                           bool loaderScreen, bool fadeToBlack, bool fadeOutMusic, bool clearCallStack,
                                           std::string_view state) {
    Transition transition;
    transition.Name = transitionName;
    transition.FromGUI = fromGUI;
    transition.SwitchToGUI = toGUI;
    transition.DisableOthers = disableOthers;
    transition.HideOthers = hideOthers;
    transition.SaveCurrentState = saveState;
    transition.RestoreLastGUIState = restoreState;
    transition.LoadScene = loadScene;
    transition.LoaderScreen = loaderScreen;
    transition.Fade = fadeToBlack;
    transition.FadeOutMusic = fadeOutMusic;
    transition.ClearCallStack = clearCallStack;
    transition.State = state;
    AddTransition(transition);
}

// Unlike the form with saveState, this one empties the saved-state stack. Adding a false for
// saveState to a call therefore changes what it does: the stack then stays as it was.
void GUI3DTransitionManager::AddTransition(std::string_view fromGUI, std::string_view toGUI,
                                           std::string_view transitionName, bool disable, bool hide) {
    AddTransition(fromGUI, toGUI, transitionName, disable, hide, false, false, "", false, false, false, true, "");
}

void GUI3DTransitionManager::AddTransition(std::string_view fromGUI, std::string_view toGUI,
                                           std::string_view transitionName, bool disable, bool hide, bool saveState) {
    AddTransition(fromGUI, toGUI, transitionName, disable, hide, saveState, false, "", false, false, false, false, "");
}

// With saveState and clearStack both true the stack ends up empty, because ExecuteTransition saves
// first and clears afterwards.
void GUI3DTransitionManager::AddTransition(std::string_view fromGUI, std::string_view toGUI,
                                           std::string_view transitionName, bool disable, bool hide, bool saveState,
                                           bool clearStack) {
    AddTransition(fromGUI, toGUI, transitionName, disable, hide, saveState, false, "", false, false, false, clearStack,
                  "");
}

void GUI3DTransitionManager::AddTransitionClearCallStack(std::string_view fromGUI, std::string_view toGUI,
                                                         std::string_view transitionName, bool disable, bool hide) {
    AddTransition(fromGUI, toGUI, transitionName, disable, hide);
}

// With neither a screen, a restore nor a scene given, DoTransition reaches its last branch, which
// hides the screens and activates none. toState then becomes the state.
void GUI3DTransitionManager::AddHideCurrent(std::string_view fromGUI, std::string_view toState,
                                            std::string_view transitionName) {
    AddTransition(fromGUI, "", transitionName, true, true, false, false, "", false, false, false, false, toState);
}

// DoTransition restores without reading disable or hide; hide only decides whether the current
// screen's outros play first.
void GUI3DTransitionManager::AddRestoreTransition(std::string_view fromGUI, std::string_view transitionName,
                                                  bool disable, bool hide) {
    AddTransition(fromGUI, "", transitionName, disable, hide, false, true, "", false, false, false, false, "");
}

// The target screen is fromGUI itself, but it isn't activated as long as loadScene is set, since
// DoTransition tests the scene first. The saved states are dropped.
void GUI3DTransitionManager::AddLoadSceneTransition(std::string_view fromGUI, std::string_view transitionName,
                                                    bool hideCurrent, std::string_view loadScene, bool loaderScreen,
                                                    bool fadeToBlack, bool fadeOutMusic) {
    AddTransition(fromGUI, fromGUI, transitionName, false, hideCurrent, false, false, loadScene, loaderScreen,
                  fadeToBlack, fadeOutMusic, true, "");
}

void GUI3DTransitionManager::AddGUI(vallundo::GUI3D& gui) {
    for (const Ref<vallundo::GUI3D>& known : guis) {
        if (known.Get() == &gui) {
            return;
        }
    }
    guis.emplace_back(&gui);
    // The key is the object's name, so a transition's FromGUI must match that name for the
    // screen's outros to be found. A second screen of the same name replaces the first one's list.
    // Animations added below the screen later are not picked up.
    std::vector<Ref<GUI3DTransition>>& list = transitions[gui.Object().Name()];
    list.clear();
    for (GUI3DTransition* transition : gui.GetComponentsInChildren<GUI3DTransition>(Search::IncludeInactive)) {
        list.emplace_back(transition);
    }
}

// The lists are loaded before the state is set, so a listener of the first change already finds
// the table filled. The state starts out empty, so an empty ActiveGUI raises nothing.
void GUI3DTransitionManager::Init() {
    // A scene's table in code may be joined by rows in its data, for ways that its screens' contents add.
    for (GUI3DTransitionList* list : Object().GetComponents<GUI3DTransitionList>()) {
        list->LoadList(*this);
    }
    SetCurrentState(ActiveGUI);
}

void GUI3DTransitionManager::SetCurrentState(std::string_view state) {
    if (state == currentState) {
        return;
    }
    // Stored before the event is raised, so that listeners who ask for CurrentState get the new
    // name.
    currentState = state;
    OnChangeState.Raise(currentState);
}

// The pointer leads into the table itself; it stays valid when more rows are added, since map
// entries don't move.
const GUI3DTransitionManager::Transition* GUI3DTransitionManager::FindTransition(std::string_view state,
                                                                                 std::string_view name) const {
    const auto table = fsm.find(state);
    if (table == fsm.end()) {
        return nullptr;
    }
    const auto entry = table->second.find(name);
    return entry != table->second.end() ? &entry->second : nullptr;
}

// Null means that the name is not a known screen, which is different from an empty list, a screen
// without animations. ExecuteTransition switches at once for the first, but still raises
// OnStartTransition for the second.
const std::vector<Ref<GUI3DTransition>>* GUI3DTransitionManager::TransitionsOf(std::string_view screen) const {
    const auto found = transitions.find(screen);
    return found != transitions.end() ? &found->second : nullptr;
}

void GUI3DTransitionManager::ExecuteTransition(std::string_view name, Handler<> onEnd, bool enqueue) {
    OnTransitionExecEnd wrapped;
    // An empty handler is left unwrapped, so the lambda never calls an empty onEnd.
    if (onEnd) {
        wrapped = OnTransitionExecEnd([onEnd](bool) { onEnd(); });
    }
    ExecuteTransition(name, std::move(wrapped), enqueue);
}

void GUI3DTransitionManager::ExecuteTransition(std::string_view name, OnTransitionExecEnd newCallback, bool enqueue) {
    // Waiting requests are compared by name only: a second "Back" is dropped together with its
    // callback, even if the caller differs.
    if (executingTransition) {
        if (!enqueue) {
            return;
        }
        for (const QueuedTransition& waiting : queuedTransitions) {
            if (waiting.Transition == name) {
                return;
            }
        }
        queuedTransitions.push_back({std::string(name), std::move(newCallback)});
        return;
    }
    callback = newCallback;
    // The name is looked up in the state of this moment. A queued request is thus resolved from
    // the state reached when its turn comes, not from the one in which it was made.
    const Transition* found = FindTransition(currentState, name);
    if (found == nullptr) {
        Log::Warning("Transition {} from {} doesn't exist.", name, currentState);
        newCallback(false);
        return;
    }
    const Transition transition = *found;
    executingTransition = true;
    currentTransition = transition;
    switchDone = false;
    GUI3DManager* manager = GUI3DManager::Instance();
    if (transition.SaveCurrentState && manager != nullptr) {
        manager->SaveCurrentState();
    }
    if (transition.ClearCallStack && manager != nullptr) {
        manager->ClearCallStack();
    }
    const std::vector<Ref<GUI3DTransition>>* screenAnimations = TransitionsOf(currentState);
    if (!transition.HideOthers || screenAnimations == nullptr) {
        DoTransition(transition);
        return;
    }
    // The target is taken first: when every outro has ended already, the last one switches inside its start, and a
    // restore has popped the state that it names by the time the start is told.
    const std::string target = StartTarget(transition);
    // Counts first and starts afterwards: an animation that is hidden already ends inside its start.
    const std::vector<Ref<GUI3DTransition>> animations = *screenAnimations;
    // Must run before the list is cleared, because it walks that list to find the subscriptions to
    // remove.
    UnsubscribeAwaited();
    awaited.clear();
    transCount = 0;
    for (const Ref<GUI3DTransition>& animation : animations) {
        // Its own node's switch, not the hierarchy's: one under a switched-off part of the screen is started too, and
        // Tick ends it, since it never steps.
        if (animation && animation->TransitionEnabled && animation->ExecOutro && animation->Object().ActiveSelf()) {
            animation->TransitionEndEvent.Add({this, &GUI3DTransitionManager::OnTransitionEnd});
            awaited.push_back({animation, false});
            ++transCount;
        }
    }
    // Walks a copy, because a start can end the last outro, switch and run the caller's callback,
    // which may begin another transition and rebuild awaited during this loop. With three outros,
    // two of them hidden already, transCount goes 3, 2, 1 here and reaches 0 when the third ends;
    // counting while starting would have switched after the first.
    const std::vector<Awaited> started = awaited;
    for (const Awaited& entry : started) {
        if (entry.Animation) {
            entry.Animation->StartOutroTransition();
        }
    }
    OnStartTransition.Raise(target);
    // Serves a screen with no outro to wait for. If all outros ended inside their starts, the
    // count is 0 as well, but CountDown has switched by then and switchDone prevents a second
    // switch.
    if (transCount == 0 && !switchDone && currentTransition) {
        DoTransition(*currentTransition);
    }
}

// Tests in the same order as DoTransition, so the name told is the one that the switch goes to.
std::string GUI3DTransitionManager::StartTarget(const Transition& transition) const {
    if (!transition.LoadScene.empty()) {
        return transition.LoadScene;
    }
    if (!transition.SwitchToGUI.empty()) {
        return transition.SwitchToGUI;
    }
    const GUI3DManager* manager = GUI3DManager::Instance();
    if (transition.RestoreLastGUIState && manager != nullptr && manager->GetLastStateName() != nullptr) {
        return *manager->GetLastStateName();
    }
    return std::string();
}

void GUI3DTransitionManager::OnTransitionEnd(const GUI3DOnTransitionEndEvent& event) {
    CountDown(dynamic_cast<const GUI3DTransition*>(event.Target.Get()));
}

// Each awaited entry counts once, however often its animation reports an end. A destroyed
// animation arrives as null and matches the first destroyed entry not yet counted, so several of
// them are counted one by one.
void GUI3DTransitionManager::CountDown(const GUI3DTransition* ended) {
    bool counted = false;
    for (Awaited& entry : awaited) {
        if (!entry.Ended && entry.Animation.Get() == ended) {
            entry.Ended = true;
            counted = true;
            break;
        }
    }
    if (!counted || transCount <= 0) {
        return;
    }
    if (--transCount > 0) {
        return;
    }
    UnsubscribeAwaited();
    if (currentTransition && !switchDone) {
        DoTransition(*currentTransition);
    }
}

void GUI3DTransitionManager::UnsubscribeAwaited() {
    for (const Awaited& entry : awaited) {
        if (entry.Animation) {
            entry.Animation->TransitionEndEvent.Remove({this, &GUI3DTransitionManager::OnTransitionEnd});
        }
    }
}

void GUI3DTransitionManager::Tick() {
    // A scene's load waits for its fade; a fade that another started in its place has taken the call with it.
    if (currentTransition && switchDone && !currentTransition->LoadScene.empty() && !ScreenFade::IsFading()) {
        Load();
        return;
    }
    if (!executingTransition || transCount <= 0) {
        return;
    }
    // An outro whose object went off, or that was switched off or destroyed, never ends by itself; nor does one whose
    // screen a popup switched off on its way out, since a switched-off component takes no steps.
    for (std::size_t index = 0; index < awaited.size(); ++index) {
        const Awaited& entry = awaited[index];
        const GUI3DTransition* animation = entry.Animation.Get();
        const bool stuck = animation == nullptr || !animation->Object().ActiveInHierarchy() ||
                           !animation->TransitionEnabled || !animation->Enabled();
        if (!entry.Ended && stuck) {
            CountDown(animation);
            // That call may have switched and, through the callback, started another transition
            // with a new awaited list. The loop then goes on in the new list from the next index;
            // entries before it get their turn in the next step.
            if (!executingTransition || index >= awaited.size()) {
                return;
            }
        }
    }
}

void GUI3DTransitionManager::DoTransition(Transition transition) {
    // Set before the calls below, so that an end event raised during them can't switch again.
    switchDone = true;
    GUI3DManager* manager = GUI3DManager::Instance();
    if (!transition.LoadScene.empty()) {
        // A scene "Arena" gives the state "Loading_Arena". Unless State names another, requests
        // made during the fade are looked up there and no longer in the screen's table.
        SetCurrentState("Loading_" + transition.LoadScene);
        if (transition.FadeOutMusic) {
            if (MainMenuMusicMgr::IsAvailable()) {
                MainMenuMusicMgr::Instance()->FadeOut(FADE_SECONDS);
            } else if (InGameMusicMgr::IsAvailable()) {
                InGameMusicMgr::Instance()->FadeOut(FADE_SECONDS);
            } else if (SoundManager::IsAvailable()) {
                SoundManager::FadeOutMusic(FADE_SECONDS);
            }
        }
        if (transition.Fade) {
            ScreenFade::SetFadeColor(Color::BLACK);
            // Load is reached from here or from Tick, whichever comes first; it clears
            // currentTransition, so the later call does nothing.
            ScreenFade::FadeOut(FADE_SECONDS, {this, &GUI3DTransitionManager::Load});
        } else {
            Load();
        }
    } else {
        if (manager != nullptr) {
            if (!transition.SwitchToGUI.empty()) {
                manager->Activate(transition.SwitchToGUI, transition.DisableOthers, transition.HideOthers);
            } else if (transition.RestoreLastGUIState) {
                manager->RestoreLastState();
            } else if (transition.HideOthers) {
                manager->HideOthers(static_cast<vallundo::GUI3D*>(nullptr));
            }
        }
        currentTransition.reset();
    }
    // Cleared before the callback runs, so a transition requested from it starts at once instead
    // of being queued or dropped.
    executingTransition = false;
    if (!transition.State.empty()) {
        SetCurrentState(transition.State);
    }
    // The member is emptied before the call, since the callback may start a transition that stores
    // its own; clearing afterwards would wipe that one.
    const OnTransitionExecEnd done = callback;
    callback = OnTransitionExecEnd();
    done(true);
    if (queuedTransitions.empty()) {
        return;
    }
    // Takes one request per switch; those behind it wait for the switches that follow.
    QueuedTransition next = std::move(queuedTransitions.front());
    queuedTransitions.pop_front();
    // The callback may have started another transition already; then the waiting one is dropped.
    if (executingTransition) {
        return;
    }
    ExecuteTransition(next.Transition, std::move(next.Callback), false);
}

void GUI3DTransitionManager::Load() {
    if (!currentTransition) {
        return;
    }
    const Transition transition = *currentTransition;
    // Cleared before loading, otherwise Tick would call Load again in each step until the scene is
    // gone.
    currentTransition.reset();
    // The time scale is global, so a paused or slowed game is put back to normal speed before the
    // next scene.
    Time::SetTimeScale(1.0f);
    if (transition.LoaderScreen) {
        Loader::LoadLevel(transition.LoadScene);
    } else {
        Log::Error("Direct scene loading is not available and LoaderScreen is false: {}", transition.LoadScene);
    }
}

}  // namespace vallundo
