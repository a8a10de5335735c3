/*
 * Shows or hides its object by the transition manager's state and by the popup that is up. State
 * and popup events act at once, and Tick compares again at intervals to catch what they did not
 * settle. Both ways end in Show and Hide, which isActive guards against repeats. Hide clears
 * isActive at once, but the object is deactivated only when its last outro has ended;
 * transitioning marks that span.
 */
#include "shop/gui/gui_enabler_by_state.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_transition.h"
#include "gui3d/gui3d_transition_manager.h"

namespace vallundo {

REGISTER_COMPONENT(GUIEnablerByState);

namespace {

constexpr int CHECK_EVERY_FRAMES = 30;
constexpr std::string_view PROCESSING = "Processing";
constexpr std::string_view CONNECTING = "Connecting";

bool HasOutro(const GUI3DTransition& transition) {
    return transition.TransitionEnabled && transition.ExecOutro;
}

}  // namespace

void GUIEnablerByState::Describe(Fields& fields) {
    fields.Add("EnabledStates", EnabledStates);
    fields.Add("ShowOnPopup", ShowOnPopup);
}

void GUIEnablerByState::GUI3DInit() {
    if (ShowOnPopup) {
        if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
            popups->OnShowPopup.Add({this, &GUIEnablerByState::OnPopupShown});
        }
    }
    manager = FindComponent<GUI3DTransitionManager>();
    if (manager) {
        manager->OnChangeState.Add({this, &GUIEnablerByState::OnStateChange});
        manager->OnStartTransition.Add({this, &GUIEnablerByState::OnTransitionStart});
    }
    // Cleared first, so that a repeated init does not list a transition twice. The list and
    // isActive must both be ready before OnStateChange below, since that may call Show, which uses
    // them.
    transitions.clear();
    for (GUI3DTransition* transition : GetComponentsInChildren<GUI3DTransition>(Search::IncludeInactive)) {
        transitions.emplace_back(transition);
    }
    isActive = GUI3DManager::IsInitialized() && GUI3DManager::Instance()->IsActive(Object().Name());
    // Applies the present state, as no change event may come for it. This can show the object but
    // not hide it; hiding is left to the other handlers and to Tick.
    OnStateChange(CurrentState());
}

std::string GUIEnablerByState::CurrentState() const {
    return manager ? manager->CurrentState() : std::string();
}

std::string GUIEnablerByState::PopupShowing() const {
    const GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    return popups != nullptr && popups->CurrentPopup() != nullptr ? popups->CurrentPopupName() : std::string();
}

bool GUIEnablerByState::IsEnabledState(std::string_view state) const {
    return std::ranges::find(EnabledStates, state) != EnabledStates.end();
}

void GUIEnablerByState::OnStateChange(const std::string& state) {
    if (IsEnabledState(state)) {
        Show();
    }
}

void GUIEnablerByState::OnTransitionStart(const std::string& state) {
    const std::string popup = PopupShowing();
    // With ShowOnPopup set, a popup other than "Processing" makes the object hide at a
    // transition's start even when the state is listed. So under "Error" it hides, while under
    // "Processing" a listed state leaves it alone.
    const bool popupKeepsIt = ShowOnPopup && !popup.empty() && popup != PROCESSING;
    if (!popupKeepsIt && IsEnabledState(state)) {
        return;
    }
    if (isActive) {
        Hide();
    }
}

void GUIEnablerByState::OnPopupShown() {
    const std::string popup = PopupShowing();
    if (popup == PROCESSING || popup == CONNECTING) {
        Hide();
    } else {
        Show();
    }
    // Asked for at each showing, so that OnPopupClosed can settle the object by the state again
    // once a popup has overridden it.
    if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
        popups->AddClosePopUpCallback({this, &GUIEnablerByState::OnPopupClosed});
    }
}

void GUIEnablerByState::OnPopupClosed(GUI3DPopupResult /*result*/) {
    const GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    // Another popup is waiting, and its own showing will decide; acting now could make the object
    // flicker between the two.
    if (ShowOnPopup && popups != nullptr && popups->HasQueuedPopUps()) {
        return;
    }
    if (IsEnabledState(CurrentState())) {
        Show();
    } else {
        Hide();
    }
}

void GUIEnablerByState::Tick() {
    // Lets every 30th call through. During an outro nothing is corrected, because isActive is
    // already false then, and a listed state would bring the object straight back.
    if (++frames % CHECK_EVERY_FRAMES != 0 || transitioning) {
        return;
    }
    const std::string popup = PopupShowing();
    const bool enabledState = IsEnabledState(CurrentState());
    if (isActive) {
        // While such a popup is up the state does not count, and "Processing" alone hides the
        // object here.
        if (ShowOnPopup && !popup.empty()) {
            if (popup == PROCESSING) {
                Hide();
            }
        } else if (!enabledState) {
            Hide();
        }
    } else if (enabledState && (!ShowOnPopup || popup.empty())) {
        Show();
    }
}

void GUIEnablerByState::Show() {
    if (isActive || !GUI3DManager::IsInitialized()) {
        return;
    }
    GUI3DManager::Instance()->Activate(Object().Name(), false, false, false);
    for (const Ref<GUI3DTransition>& transition : transitions) {
        if (transition && HasOutro(*transition)) {
            // Show may interrupt an outro. Dropping the handler, and clearing transitioning below,
            // keeps the end of that outro from deactivating an object that has just been shown
            // again.
            transition->TransitionEndEvent.Remove({this, &GUIEnablerByState::OnOutroEnded});
            transition->StartIntroTransition();
        }
    }
    isActive = true;
    transitioning = false;
}

void GUIEnablerByState::Hide() {
    if (!isActive) {
        return;
    }
    isActive = false;
    // Counts all outros before starting one. Were both done in one loop, an outro that ended at
    // once would bring the count to 0 while others had yet to start. The tests in the two loops
    // must stay the same, or the count would not match the end events.
    transitionsCount = 0;
    for (const Ref<GUI3DTransition>& transition : transitions) {
        if (transition && HasOutro(*transition) && transition->Object().ActiveInHierarchy()) {
            ++transitionsCount;
        }
    }
    if (transitionsCount == 0) {
        // Nothing to play out: waiting for an outro would keep the screen up for ever.
        Deactivate();
        return;
    }
    transitioning = true;
    for (const Ref<GUI3DTransition>& transition : transitions) {
        if (transition && HasOutro(*transition) && transition->Object().ActiveInHierarchy()) {
            transition->TransitionEndEvent.Add({this, &GUIEnablerByState::OnOutroEnded});
            transition->StartOutroTransition();
        }
    }
}

void GUIEnablerByState::OnOutroEnded(const GUI3DOnTransitionEndEvent& event) {
    if (auto* transition = dynamic_cast<GUI3DTransition*>(event.Target.Get())) {
        transition->TransitionEndEvent.Remove({this, &GUIEnablerByState::OnOutroEnded});
    }
    // With two outros the count goes from 2 to 1 and then to 0, and the second end deactivates. If
    // Show has stepped in meanwhile, transitioning is false and a late end changes nothing on
    // screen.
    if (--transitionsCount <= 0 && transitioning) {
        Deactivate();
    }
}

void GUIEnablerByState::Deactivate() {
    // Cleared even when the GUI manager is gone, so that Tick can resume its checks.
    transitioning = false;
    if (GUI3DManager::IsInitialized()) {
        GUI3DManager::Instance()->Deactivate(Object().Name());
    }
}

}  // namespace vallundo
