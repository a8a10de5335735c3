/*
 * Shows one popup of the scene at a time and keeps further requests in a queue until it closes.
 * Every ShowPopup form ends in the one that takes a PopupQueue, which either queues the request or
 * fills the popup, shows it and subscribes OnPopupClosed to its CloseEvent. OnPopupClosed undoes
 * what showing did, runs the collected close callbacks with the result and lets CheckQueue start
 * the next request. Popups are found through a name map that is built once, at the latest when the
 * first name is looked up.
 */
#include "gui3d/gui3d_popup_manager.h"

#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_text.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DPopupManager);

void GUI3DPopupManager::Describe(Fields& fields) {
    GUI3D::Describe(fields);
    fields.Add("TintColor", TintColor);
    fields.Add("TintBackgroundElements", TintBackgroundElements);
}

// Searches the scene only while no screen is recorded, for instance before OnInit ran; in a scene
// without one, each call searches again.
GUI3DPopupManager* GUI3DPopupManager::Instance() {
    if (!instance) {
        instance = FindComponent<GUI3DPopupManager>();
    }
    return instance.Get();
}

void GUI3DPopupManager::OnInit() {
    GUI3D::OnInit();
    Visible = true;
    AlwaysVisible = true;
    instance = this;
}

void GUI3DPopupManager::OnFirstFrame() {
    GUI3D::OnFirstFrame();
    BuildPopups();
}

void GUI3DPopupManager::OnActivated() {
    GUI3D::OnActivated();
    instance = this;
}

// Clears the record only when it names this screen: another one that was activated since stays the
// answer of Instance.
void GUI3DPopupManager::Destroy() {
    if (instance.Get() == this) {
        instance = nullptr;
    }
    GUI3D::Destroy();
}

// Does its work once, at the first frame or at the first FindPopup, whichever comes sooner. A
// popup whose object is off at that moment does not enter the map, so its name counts as unknown
// afterwards.
void GUI3DPopupManager::BuildPopups() {
    if (popupsBuilt) {
        return;
    }
    popupsBuilt = true;
    // The popups authored on; each is switched off until it is asked for.
    for (GUI3DPopup* popup : GetComponentsInChildren<GUI3DPopup>(Search::ActiveOnly)) {
        popups[popup->Object().Name()] = popup;
    }
    for (auto& [name, popup] : popups) {
        if (popup && popup.Get() != currentPopup.Get()) {
            popup->Object().SetActive(false);
        }
    }
}

GUI3DPopup* GUI3DPopupManager::FindPopup(std::string_view name) {
    BuildPopups();
    const auto found = popups.find(name);
    return found != popups.end() ? found->second.Get() : nullptr;
}

std::string GUI3DPopupManager::CurrentPopupName() const {
    return currentPopup ? currentPopup->Object().Name() : std::string();
}

// Like the other short forms, fills only its own fields of a request and leaves the rest at their
// defaults, so DisableGUI stays true.
GUI3DPopup* GUI3DPopupManager::ShowPopup(std::string_view popupType, std::string_view text) {
    PopupQueue request = Request(popupType);
    request.Text = std::string(text);
    return ShowPopup(request);
}

GUI3DPopup* GUI3DPopupManager::ShowPopup(std::string_view popupType, GUI3DSkinType icon) {
    PopupQueue request = Request(popupType);
    request.Icon = icon;
    return ShowPopup(request);
}

GUI3DPopup* GUI3DPopupManager::ShowPopup(std::string_view popupType, std::string_view text, std::string_view title) {
    PopupQueue request = Request(popupType);
    request.Text = std::string(text);
    request.Title = std::string(title);
    return ShowPopup(request);
}

GUI3DPopup* GUI3DPopupManager::ShowPopup(std::string_view popupType, OnCloseCallback onClose) {
    PopupQueue request = Request(popupType);
    request.Callback = std::move(onClose);
    return ShowPopup(request);
}

GUI3DPopup* GUI3DPopupManager::ShowPopup(std::string_view popupType, OnCloseCallback onClose,
                                         std::vector<std::any> params) {
    PopupQueue request = Request(popupType);
    request.Callback = std::move(onClose);
    request.Params = std::move(params);
    return ShowPopup(request);
}

GUI3DPopup* GUI3DPopupManager::ShowPopup(std::string_view popupType, std::string_view text, OnCloseCallback onClose) {
    PopupQueue request = Request(popupType);
    request.Text = std::string(text);
    request.Callback = std::move(onClose);
    return ShowPopup(request);
}

// Text and title count as given here even when empty: a title of "" overwrites the one from an
// earlier showing, while the forms without a title leave that one standing.
GUI3DPopup* GUI3DPopupManager::ShowPopup(std::string_view popupType, std::string_view text, std::string_view title,
                                         GUI3DSkinType icon, OnCloseCallback onClose) {
    PopupQueue request = Request(popupType);
    request.Text = std::string(text);
    request.Title = std::string(title);
    request.Icon = icon;
    request.Callback = std::move(onClose);
    return ShowPopup(request);
}

GUI3DPopup* GUI3DPopupManager::ShowPopup(const PopupQueue& request) {
    // Looked up before the queue test, so that a queued request can answer its popup too. An
    // unknown name that is queued answers null now, and its callback gets Error only when its turn
    // comes.
    GUI3DPopup* popup = FindPopup(request.PopupType);
    if (showingPopup || locked) {
        popupQueue.push_back(request);
        return popup;
    }
    if (popup == nullptr) {
        Log::Warning("Warning: {} is not a valid Popup name!", request.PopupType);
        request.Callback(GUI3DPopupResult::Error);
        return nullptr;
    }
    GUI3DManager* manager = GUI3DManager::IsInitialized() ? GUI3DManager::Instance() : nullptr;
    if (request.DisableGUI && manager != nullptr) {
        // Must come before Activate, which may change the state to be saved; OnPopupClosed
        // restores it.
        manager->SaveCurrentState();
    }
    if (manager != nullptr) {
        manager->Activate(this, request.DisableGUI, false);
    }
    for (auto& [name, each] : popups) {
        if (each) {
            each->Object().SetActive(false);
        }
    }
    // Set before Show, so that a request made by a behaviour while the popup switches on is queued
    // and does not replace it halfway.
    showingPopup = true;
    if (request.Text && popup->TextField) {
        popup->TextField->SetText(*request.Text);
    }
    if (request.Title && popup->Title) {
        popup->Title->SetText(*request.Title);
    }
    if (request.Icon != GUI3DSkinType::None && popup->Icon) {
        popup->Icon->ObjectSize = Vec2();
        popup->Icon->RefreshMaterial(request.Icon);
    }
    popup->Params = request.Params;
    // Kept for OnPopupClosed, which has no request at hand and must restore the state only if it
    // was saved.
    disableGUI = request.DisableGUI;
    popup->Show();
    // Joins callbacks that AddClosePopUpCallback left while no popup was up; those came first and
    // run first.
    onCloseCallback.push_back(request.Callback);
    // Added for this showing only and removed at the close; otherwise a popup shown twice would
    // report its second close twice.
    popup->CloseEvent.Add({this, &GUI3DPopupManager::OnPopupClosed});
    currentPopup = popup;
    // Raised after currentPopup is set, so handlers can ask for the popup or its name.
    OnShowPopup.Raise();
    if (TintBackgroundElements) {
        GUI3DGlobalParameters::Instance().TintNonPopupMaterials(TintColor);
    }
    return popup;
}

void GUI3DPopupManager::OnPopupClosed(GUI3DPopupResult result) {
    // Cleared before the callbacks run, so that a callback that asks for another popup gets it at
    // once, unless the screen is locked.
    showingPopup = false;
    GUI3DPopup* popup = currentPopup.Get();
    if (popup != nullptr) {
        popup->Object().SetActive(false);
    }
    if (disableGUI && GUI3DManager::IsInitialized()) {
        GUI3DManager::Instance()->RestoreLastState();
    }
    if (popup != nullptr) {
        popup->CloseEvent.Remove({this, &GUI3DPopupManager::OnPopupClosed});
    }
    // Cleared, like the tint, before the callbacks: one that shows a new popup sets both again,
    // and clearing them afterwards would lose that.
    currentPopup = nullptr;
    if (TintBackgroundElements) {
        GUI3DGlobalParameters::Instance().UntintNonPopupMaterials();
    }
    if (!onCloseCallback.empty()) {
        // Taken out of the member first, because a callback that shows a popup adds to
        // onCloseCallback. Looping over the member would then run on a changing vector and could
        // call the new popup's callback with the old result.
        const std::vector<OnCloseCallback> callbacks = std::move(onCloseCallback);
        onCloseCallback.clear();
        for (const OnCloseCallback& callback : callbacks) {
            callback(result);
        }
    }
    CheckQueue();
}

void GUI3DPopupManager::CheckQueue() {
    if (popupQueue.empty()) {
        return;
    }
    // Taken out of the queue before the call, since ShowPopup may itself add to the queue and only
    // holds a reference to the request.
    const PopupQueue next = std::move(popupQueue.front());
    popupQueue.pop_front();
    ShowPopup(next);
}

// The callback runs after those already collected. With no popup up it stays for the next close,
// and if the popup is already closing, it gets the result of the earlier close.
void GUI3DPopupManager::CloseCurrentPopup(PopupResult result, OnCloseCallback callback, bool purgeQueue) {
    onCloseCallback.push_back(std::move(callback));
    if (purgeQueue) {
        // Done before Close, which can end in CheckQueue at once and would show the next waiting
        // request.
        popupQueue.clear();
    }
    if (currentPopup) {
        currentPopup->Close(result);
    }
}

void GUI3DPopupManager::AddClosePopUpCallback(OnCloseCallback callback) {
    onCloseCallback.push_back(std::move(callback));
}

// Locks do not nest: after two calls with true, one with false releases. A popup that is already
// up stays up, as only ShowPopup looks at the lock.
void GUI3DPopupManager::Lock(bool lock) {
    if (lock == locked) {
        return;
    }
    locked = lock;
    if (!locked) {
        CheckQueue();
    }
}

void GUI3DPopupManager::Tick() {
    // Its cameras run only while a popup is up, or while a press that began on one of its panels lasts.
    if (!currentPopup && !IsPanelPressed()) {
        DisableCameras();
        return;
    }
    EnableCameras();
    GUI3D::Tick();
}

}  // namespace vallundo
