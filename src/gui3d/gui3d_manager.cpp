/*
 * Gathers the screens among its object's direct children at initialisation, then switches their
 * input and their visibility, which are two separate settings. Lookups by name go through
 * GUI3DsByName, while bulk work walks GUI3DList and passes over entries whose screen is gone.
 * Named transitions and the current state are handed to the transition manager, and dropped
 * silently when there is none. SaveCurrentState pushes onto lastStates and lastStateNames
 * together, and RestoreLastState reads their newest entries as a pair, so the two stacks must grow
 * and shrink in step.
 */
#include "gui3d/gui3d_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/screen_fade.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_transition_manager.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DManager);

void GUI3DManager::Describe(Fields& fields) {
    ComponentSingleton<GUI3DManager>::Describe(fields);
    fields.Add("MaxDeltaTime", MaxDeltaTime);
    fields.Add("PreloadAtlas", PreloadAtlas);
}

// Static, so it can be asked before a manager exists: a fade alone answers true, and without a
// manager only the fade counts.
bool GUI3DManager::ScreensAreChanging() {
    if (ScreenFade::IsFading()) {
        return true;
    }
    GUI3DTransitionManager* transitions = IsAvailable() ? Instance()->TransitionManager() : nullptr;
    return transitions != nullptr && transitions->ExecutingTransition();
}

GUI3DTransitionManager* GUI3DManager::TransitionManager() {
    // A lookup that finds nothing is not remembered, so the next call searches again.
    if (!transitionManager) {
        transitionManager = GetComponent<GUI3DTransitionManager>();
    }
    return transitionManager;
}

GUI3DTransitionManager* GUI3DManager::SceneTransitions() {
    return IsAvailable() ? Instance()->TransitionManager() : nullptr;
}

const std::string& GUI3DManager::SceneState() {
    // The function returns a reference, so the case without a transition manager needs a string
    // that outlives the call.
    static const std::string none;
    const GUI3DTransitionManager* transitions = SceneTransitions();
    return transitions != nullptr ? transitions->CurrentState() : none;
}

// The order matters: all child screens are registered first, so the transition manager has been
// given every one of them before its Init, and the screens' own Init calls come after that.
void GUI3DManager::Initialize() {
    transitionManager = GetComponent<GUI3DTransitionManager>();
    for (const Transform* child : GetTransform().Children()) {
        if (vallundo::GUI3D* gui = child->Object().GetComponent<vallundo::GUI3D>()) {
            Register(*gui);
        }
    }
    if (transitionManager) {
        transitionManager->Init();
    }
    // The loop runs on a copy, because a screen registered during some Init would grow GUI3DList
    // and invalidate its iterators. Such a late screen gets no Init here.
    const std::vector<Ref<vallundo::GUI3D>> registered = GUI3DList;
    for (const Ref<vallundo::GUI3D>& gui : registered) {
        if (gui) {
            gui->Init();
        }
    }
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    for (const std::string& atlas : PreloadAtlas) {
        registry.PreloadAtlas(atlas);
    }
}

void GUI3DManager::Register(vallundo::GUI3D& gui) {
    const std::string& name = gui.Object().Name();
    // Also for the same screen registered again: nothing should register a screen twice.
    if (GUI3DsByName.contains(name)) {
        Log::Error("Another GUI with the same name already exists! Name: {}", name);
    }
    // The list is checked by address, not by name. Two screens both named "Menu" each get an
    // entry, so bulk calls reach both, while GetGUI("Menu") finds only the later one. The same
    // screen registered twice keeps one entry.
    const bool listed = std::any_of(GUI3DList.begin(), GUI3DList.end(),
                                    [&gui](const Ref<vallundo::GUI3D>& known) { return known == &gui; });
    if (!listed) {
        GUI3DList.emplace_back(&gui);
    }
    GUI3DsByName[name] = &gui;
    if (GUI3DTransitionManager* transitions = TransitionManager()) {
        transitions->AddGUI(gui);
    }
}

// Screens are torn down before the global parameters are told, so a screen's Destroy still runs
// ahead of that notice.
void GUI3DManager::Destroy() {
    for (const Ref<vallundo::GUI3D>& gui : GUI3DList) {
        if (gui) {
            gui->Destroy();
        }
    }
    GUI3DGlobalParameters::OnDestroyed();
}

void GUI3DManager::OnActivated() {
    // Zero marks that no frame has been measured yet. Without this reset, the first LateTick after
    // a reactivation would count the whole inactive time as one frame.
    lastTime = 0.0f;
    deltaTime = 0.0f;
    GUI3DGlobalParameters::Instance();
}

void GUI3DManager::OnDeactivated() {
    if (GUI3DGlobalParameters::IsAvailable()) {
        GUI3DGlobalParameters::Instance().ClearTextures();
    }
}

void GUI3DManager::LateTick() {
    const float now = Time::RealTime();
    if (lastTime != 0.0f) {
        deltaTime = now - lastTime;
    }
    // With the default cap, a hitch of 0.1 s yields 0.025. The rest is lost rather than caught up
    // later, since lastTime takes the true time.
    deltaTime = std::min(deltaTime, MaxDeltaTime);
    lastTime = now;
}

void GUI3DManager::ExecuteTransition(std::string_view name, bool enqueue) {
    ExecuteTransition(name, nullptr, enqueue);
}

void GUI3DManager::ExecuteTransition(std::string_view name, Handler<bool> onEnd, bool enqueue) {
    if (GUI3DTransitionManager* transitions = TransitionManager()) {
        transitions->ExecuteTransition(name, std::move(onEnd), enqueue);
    }
}

void GUI3DManager::SetCurrentState(std::string_view name) {
    if (GUI3DTransitionManager* transitions = TransitionManager()) {
        transitions->SetCurrentState(name);
    }
}

void GUI3DManager::SwitchOthers(const vallundo::GUI3D* target, bool disableOthers, bool hideOthers) {
    if (!disableOthers && !hideOthers) {
        return;
    }
    // A null target counts as no popup, and no entry is then spared as the target, so every
    // ordinary screen is up for switching.
    const bool targetIsPopup = target != nullptr && target->IsPopupScreen();
    const std::vector<Ref<vallundo::GUI3D>> registered = GUI3DList;
    for (const Ref<vallundo::GUI3D>& entry : registered) {
        vallundo::GUI3D* gui = entry;
        if (gui == nullptr || gui == target || gui->IsPopupScreen()) {
            continue;
        }
        // AlwaysCheckEvents keeps a screen's input on when an ordinary screen opens. When the
        // target is a popup that is not enough: the screen needs DontDisableOnPopup as well.
        if (disableOthers && (!gui->AlwaysCheckEvents || (targetIsPopup && !gui->DontDisableOnPopup))) {
            gui->SetActive(false);
        }
        if (hideOthers && !gui->AlwaysVisible) {
            gui->SetVisible(false);
        }
    }
}

vallundo::GUI3D* GUI3DManager::Activate(std::string_view name, bool disableOthers, bool hideOthers, bool setState) {
    vallundo::GUI3D* target = GetGUI(name);
    // Runs even when the name is unknown, so with the flags set the other screens are still
    // switched off or hidden although null is returned.
    SwitchOthers(target, disableOthers, hideOthers);
    if (target != nullptr) {
        target->SetActive(true);
        target->SetVisible(true);
    }
    // A popup, or a screen whose SetState is off, leaves the current state alone. A name without a
    // screen passes the test and is set as the state.
    if (setState && !(target != nullptr && (target->IsPopupScreen() || !target->SetState))) {
        SetCurrentState(name);
    }
    return target;
}

vallundo::GUI3D* GUI3DManager::Activate(vallundo::GUI3D* gui, bool disableOthers, bool hideOthers, bool setState) {
    if (GUI3DList.empty()) {
        return nullptr;
    }
    SwitchOthers(gui, disableOthers, hideOthers);
    // The others have been switched by now, but unlike the overload by name, no screen here means
    // no state change.
    if (gui == nullptr) {
        return nullptr;
    }
    // The state changes before the screen is shown, the reverse of the overload by name. Anything
    // that reacts to the state runs while the screen still has its former input and visibility.
    if (setState && !gui->IsPopupScreen() && gui->SetState) {
        SetCurrentState(gui->Object().Name());
    }
    gui->SetActive(true);
    gui->SetVisible(true);
    return gui;
}

vallundo::GUI3D* GUI3DManager::GetGUI(std::string_view name) const {
    const auto found = GUI3DsByName.find(name);
    return found != GUI3DsByName.end() ? found->second.Get() : nullptr;
}

void GUI3DManager::Deactivate(std::string_view name) {
    Deactivate(GetGUI(name));
}

void GUI3DManager::Deactivate(vallundo::GUI3D* gui) {
    if (gui != nullptr) {
        gui->SetActive(false);
        gui->SetVisible(false);
    }
}

void GUI3DManager::HideOthers(std::string_view name) {
    HideOthers(GetGUI(name));
}

void GUI3DManager::HideOthers(vallundo::GUI3D* keep) {
    // A copy again, so that a registration made while SetVisible runs cannot invalidate the loop.
    const std::vector<Ref<vallundo::GUI3D>> registered = GUI3DList;
    for (const Ref<vallundo::GUI3D>& entry : registered) {
        vallundo::GUI3D* gui = entry;
        if (gui != nullptr && gui != keep && !gui->IsPopupScreen() && !gui->AlwaysVisible) {
            gui->SetVisible(false);
        }
    }
}

bool GUI3DManager::IsActive(std::string_view name) const {
    const vallundo::GUI3D* gui = GetGUI(name);
    // Looks at visibility alone: a screen that shows with its input switched off still counts.
    return gui != nullptr && gui->Visible;
}

bool GUI3DManager::IsPopupShowing() const {
    return std::any_of(GUI3DList.begin(), GUI3DList.end(), [](const Ref<vallundo::GUI3D>& gui) {
        return gui && gui->IsPopupScreen() && gui->IsShowingPopup();
    });
}

void GUI3DManager::SaveCurrentState() {
    std::vector<GUIStates> states;
    for (const Ref<vallundo::GUI3D>& entry : GUI3DList) {
        vallundo::GUI3D* gui = entry;
        if (gui == nullptr || gui->IsPopupScreen()) {
            continue;
        }
        states.emplace_back(gui, gui->CheckEvents, gui->Visible);
        // Only visible screens store their transition states, which RestoreLastState asks back
        // from screens it shows again.
        if (gui->Visible) {
            gui->SaveTransitionStates();
        }
    }
    lastStates.push_back(std::move(states));
    GUI3DTransitionManager* transitions = TransitionManager();
    // A name is pushed even without a transition manager, then an empty one, to keep both stacks
    // equally long.
    lastStateNames.push_back(transitions != nullptr ? transitions->CurrentState() : std::string());
}

void GUI3DManager::RestoreLastState() {
    if (lastStates.empty()) {
        return;
    }
    const std::vector<GUIStates> states = std::move(lastStates.back());
    lastStates.pop_back();
    // Hiding goes first in a pass of its own, so that screens which must go are gone before the
    // second pass shows any.
    for (const GUIStates& state : states) {
        if (state.Gui && !state.Gui->AlwaysVisible && !state.Visible) {
            state.Gui->SetVisible(false);
        }
    }
    // Every screen that comes back in front sets the state in turn, so that listeners follow each change and the
    // last one wins.
    GUI3DTransitionManager* transitions = TransitionManager();
    bool stateSet = false;
    for (const GUIStates& state : states) {
        vallundo::GUI3D* gui = state.Gui;
        if (gui == nullptr) {
            continue;
        }
        if (!gui->AlwaysVisible && state.Visible) {
            gui->SetVisible(true);
            gui->RestoreTransitionStates();
        }
        // A saved "inactive" is not applied to a screen with AlwaysCheckEvents, whose input stays
        // as it is; a saved "active" applies to every screen.
        if (state.Active || !gui->AlwaysCheckEvents) {
            gui->SetActive(state.Active);
        }
        if (state.Visible && state.Active && gui->SetState && transitions != nullptr) {
            SetCurrentState(gui->Object().Name());
            stateSet = true;
        }
    }
    // Popped whether or not the name is used, to match the entry already taken off lastStates.
    const std::string savedName = lastStateNames.empty() ? std::string() : std::move(lastStateNames.back());
    if (!lastStateNames.empty()) {
        lastStateNames.pop_back();
    }
    // The saved name is only the fallback, for when no restored screen was both visible and active
    // with SetState on.
    if (!stateSet) {
        SetCurrentState(savedName);
    }
}

void GUI3DManager::ClearCallStack() {
    lastStates.clear();
    lastStateNames.clear();
    // Screens hold saved transition states of their own, which would otherwise outlive the stack
    // entries they belong to.
    for (const Ref<vallundo::GUI3D>& gui : GUI3DList) {
        if (gui) {
            gui->ClearTransitionStates();
        }
    }
}

void GUI3DManager::ForceAddState(std::string_view name, bool activeState, bool visible) {
    if (GUI3DList.empty()) {
        return;
    }
    std::vector<GUIStates> states;
    // With two saves on the stack, the newest is taken off both stacks and one is pushed below,
    // leaving two; an empty stack ends with one.
    if (!lastStates.empty()) {
        states = std::move(lastStates.back());
        lastStates.pop_back();
        lastStateNames.pop_back();
    }
    states.clear();
    for (const Ref<vallundo::GUI3D>& entry : GUI3DList) {
        vallundo::GUI3D* gui = entry;
        if (gui == nullptr || gui->IsPopupScreen()) {
            continue;
        }
        // Every other screen is recorded as inactive and hidden, and so is the named one where its
        // flags are false. An unknown name records all of them so.
        const bool chosen = gui->Object().Name() == name;
        states.emplace_back(gui, chosen && activeState, chosen && visible);
    }
    lastStates.push_back(std::move(states));
    GUI3DTransitionManager* transitions = TransitionManager();
    lastStateNames.push_back(transitions != nullptr ? transitions->CurrentState() : std::string());
}

const std::string* GUI3DManager::GetLastStateName() const {
    return lastStateNames.empty() ? nullptr : &lastStateNames.back();
}

}  // namespace vallundo
