#include "screens/menu/menu_behaviours.h"

#include "core/config_params.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/platform/platform_services.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_transition_manager.h"

namespace vallundo {

REGISTER_COMPONENT(MainMenuQuit);
REGISTER_COMPONENT(MoreGamesButton);
REGISTER_COMPONENT(RateUsPopUp);
REGISTER_COMPONENT(DisableOnSquareAspectRatio);
REGISTER_COMPONENT(PimoPlayAnim);
REGISTER_COMPONENT(PlayMusicCredits);

namespace {

GUI3DTransitionManager* Transitions() {
    return GUI3DManager::IsAvailable() ? GUI3DManager::Instance()->TransitionManager() : nullptr;
}

}  // namespace

void MainMenuQuit::Tick() {
    buttonEscape = Input::WasPressed(Key::Escape);
    GUI3DTransitionManager* transitions = Transitions();
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (!buttonEscape || transitions == nullptr || popups == nullptr || transitions->CurrentState() != "MainMenu" ||
        popups->CurrentPopup() != nullptr) {
        return;
    }
    popups->ShowPopup("Confirm", "Are you sure you want to close the game?", {this, &MainMenuQuit::OnClose});
}

void MainMenuQuit::OnClose(GUI3DPopupResult result) {
    if (result == GUI3DPopupResult::Yes) {
        Application::Quit();
    }
}

void RateUsPopUp::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("popup", popup);
    fields.Add("URL_IPhone", URL_IPhone);
    fields.Add("URL_Android", URL_Android);
    fields.Add("DontShowAgain", DontShowAgain);
}

void RateUsPopUp::OnActivated() {
    if (!popup) {
        popup = GetComponent<GUI3DPopup>();
    }
    if (popup) {
        popup->CloseEvent.Add({this, &RateUsPopUp::OnClose});
    }
    if (DontShowAgain) {
        DontShowAgain->Object().SetActive(ConfigParams::Instance()->rateAsked);
    }
}

void RateUsPopUp::OnDeactivated() {
    if (popup) {
        popup->CloseEvent.Remove({this, &RateUsPopUp::OnClose});
    }
}

void RateUsPopUp::OnClose(GUI3DPopupResult result) {
    KX_ConfigParams* config = ConfigParams::Instance();
    switch (result) {
        case GUI3DPopupResult::Cancel:
            if (DontShowAgain && DontShowAgain->Checked()) {
                config->NeverAskForRate();
            } else {
                config->RateQuestionAsked();
            }
            break;
        case GUI3DPopupResult::No:
            config->NeverAskForRate();
            break;
        case GUI3DPopupResult::Yes:
            PlatformServices::OpenUrl(URL_Android);
            config->RateGame();
            break;
        case GUI3DPopupResult::Error:
            break;
    }
}

void DisableOnSquareAspectRatio::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Enable", Enable);
}

void DisableOnSquareAspectRatio::OnCreated() {
    Object().SetActive((Screen::Width() == Screen::Height()) == Enable);
}

void MoreGamesButton::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("androidURL", androidURL);
    fields.Add("button", button);
}

void MoreGamesButton::OnActivated() {
    if (!button) {
        button = GetComponent<GUI3DButton>();
    }
    if (button) {
        button->ReleaseEvent.Add({this, &MoreGamesButton::OnRelease});
    }
}

void MoreGamesButton::OnDeactivated() {
    if (button) {
        button->ReleaseEvent.Remove({this, &MoreGamesButton::OnRelease});
    }
}

void MoreGamesButton::OnRelease(const GUI3DOnReleaseEvent&) {
    if (!androidURL.empty()) {
        PlatformServices::OpenUrl(androidURL);
    }
}

void PimoPlayAnim::OnFirstFrame() {
    // The body may be built under this object at its creation. Its graph calls the running pose "sprint".
    if (Animator* animator = GetComponentInChildren<Animator>()) {
        animator->Play("sprint");
    }
}

void PlayMusicCredits::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Intro", Intro);
    fields.Add("Loop", Loop);
}

void PlayMusicCredits::OnFirstFrame() {
    musicStarted = false;
}

void PlayMusicCredits::Tick() {
    musicStarted = true;
}

}  // namespace vallundo
