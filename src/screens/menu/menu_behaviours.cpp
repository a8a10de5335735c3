/*
 * Components that scene objects of the menu and the credits carry. They run on the engine's
 * callbacks: most find their controls and subscribe on activation, poll in Tick and act in the
 * close and release handlers. Two local helpers serve several of them: one finds the transition
 * manager, whose current state gates the quit question and the cheat, and the other opens an
 * address from the scene or the settings. What has to outlast a component goes through
 * ConfigParams or PlayerAccount.
 */
#include "screens/menu/menu_behaviours.h"

#include <algorithm>

#include "core/config_params.h"
#include "core/save/player_account.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/settings.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition_manager.h"

namespace vallundo {

REGISTER_COMPONENT(MainMenuQuit);
REGISTER_COMPONENT(MoreGamesButton);
REGISTER_COMPONENT(RateUsPopUp);
REGISTER_COMPONENT(DisableOnSquareAspectRatio);
REGISTER_COMPONENT(PimoPlayAnim);
REGISTER_COMPONENT(PlayMusicCredits);
REGISTER_COMPONENT(ShowOnlyOnPlatforms);
REGISTER_COMPONENT(ExitGame);
REGISTER_COMPONENT(Cheat);

namespace {

// Null while the GUI manager is not available, so callers have to test the result before they use
// it.
GUI3DTransitionManager* Transitions() {
    return GUI3DManager::IsAvailable() ? GUI3DManager::Instance()->TransitionManager() : nullptr;
}

/// The address, or the setting's when the scene leaves it empty; nothing opens when both are empty.
void OpenUrl(const std::string& url, std::string_view setting) {
    const std::string& address = url.empty() ? Settings::Get(setting) : url;
    if (!address.empty()) {
        PlatformServices::OpenUrl(address);
    }
}

}  // namespace

void MainMenuQuit::Tick() {
    buttonEscape = Input::WasPressed(Key::Escape);
    GUI3DTransitionManager* transitions = Transitions();
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    // The state test keeps Escape on other screens from asking, and a current popup of any kind
    // blocks a second question on top of it.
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
    // Looks on its own object only when the scene set no popup. The reference is kept, so
    // OnDeactivated removes the handler from the popup that got it.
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
            // A missing box counts as unticked, so Cancel then only records that the question was
            // asked.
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
            OpenUrl(URL_Android, "rateUrlAndroid");
            // Recorded even when neither the scene nor the setting gives an address and no page
            // opens.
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
    // Compares exact pixel counts, once at creation. With Enable off, 1080 by 1080 gives true ==
    // false and the object goes inactive, while 1920 by 1080 gives false == false and it is
    // active.
    Object().SetActive((Screen::Width() == Screen::Height()) == Enable);
}

void MoreGamesButton::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("androidURL", androidURL);
    fields.Add("iOSURL_iPhone_And_iPod", iOSURL_iPhone_And_iPod);
    fields.Add("iOSURL_iPad", iOSURL_iPad);
    fields.Add("kindleURL", kindleURL);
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
    OpenUrl(androidURL, "moreGamesUrl");
}

void ShowOnlyOnPlatforms::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("platforms", platforms);
    fields.Add("Disable", Disable);
    fields.Add("DisableOnOuya", DisableOnOuya);
    fields.Add("DisableIfNotOuya", DisableIfNotOuya);
    fields.Add("showOnAmazonKindle", showOnAmazonKindle);
}

// With a list, Disable swaps the two sides. If DisableIfNotOuya and showOnAmazonKindle are off, a
// listed platform shows and the others hide while Disable is off, and the reverse holds while it
// is on. Either of those two flags hides a listed platform whatever Disable says; neither affects
// an unlisted one.
bool ShowOnlyOnPlatforms::IsVisibleOn(Platform platform) const {
    if (platforms.empty()) {
        return !Disable;
    }
    if (std::find(platforms.begin(), platforms.end(), platform) == platforms.end()) {
        return Disable;
    }
    return !Disable && !DisableIfNotOuya && !showOnAmazonKindle;
}

void ShowOnlyOnPlatforms::OnActivated() {
    if (!guiObject) {
        guiObject = GetComponent<GUI3DObject>();
    }
    if (!text) {
        text = GetComponent<GUI3DText>();
    }
    // This method only hides. On a platform that passes, visibility stays as it was, so an earlier
    // hiding is not undone here.
    if (IsVisibleOn(Application::CurrentPlatform())) {
        return;
    }
    if (text) {
        text->SetVisible(false);
    } else if (guiObject) {
        guiObject->SetVisible(false);
    } else {
        Object().SetActive(false);
    }
}

void ExitGame::Tick() {
    // The menu's own quit confirmation answers the back key.
    if (GUI3DManager::IsAvailable() && GUI3DManager::Instance()->IsActive("MainMenu")) {
        Input::WasPressed(Key::Escape);
    }
}

void ExitGame::OnExit(GUI3DPopupResult) {}

void Cheat::Describe(Fields& fields) {
    Component::Describe(fields);
}

void Cheat::OnFirstFrame() {
    transitions = Transitions();
}

// On 1920 by 1080 the limits are 960 and 540: (100, 900) is Second, (1500, 200) is Fourth, and the
// middle point (960, 540) counts as right and upper, so it is First.
Cheat::Quadrant Cheat::QuadrantOf(Vec2 point, int width, int height) {
    const float halfWidth = static_cast<float>(width / 2);
    const float halfHeight = static_cast<float>(height / 2);
    if (point.x >= halfWidth) {
        return point.y < halfHeight ? Quadrant::Fourth : Quadrant::First;
    }
    return point.y >= halfHeight ? Quadrant::Second : Quadrant::Third;
}

bool Cheat::Tap(Quadrant quadrant) {
    if (mode == CheatMode::None) {
        id = 0;
        if (quadrant == deleteAllCheat[0]) {
            mode = CheatMode::DeleteAll;
            // id is the index of the tap expected next.
            id = 1;
        }
        return false;
    }
    if (mode != CheatMode::DeleteAll) {
        return false;
    }
    // The wrong tap is used up and not tried as a new first one: after Second, Second the gesture
    // is idle again and needs all four taps. The old id does no harm, since the next tap in mode
    // None clears it.
    if (quadrant != deleteAllCheat[id]) {
        mode = CheatMode::None;
        return false;
    }
    ++id;
    if (id < static_cast<int>(deleteAllCheat.size())) {
        return false;
    }
    mode = CheatMode::None;
    id = 0;
    return true;
}

void Cheat::Tick() {
    // Only the credits listen; leaving them keeps the gesture where it was.
    const bool onCredits = transitions && transitions->CurrentState() == "Credits";
    // Tap may run only for a real click; a frame without one would otherwise count as a wrong tap
    // and reset the gesture.
    if (!onCredits || !Input::WasPressed(MouseButton::Left)) {
        return;
    }
    if (!Tap(QuadrantOf(Input::MousePosition(), Screen::Width(), Screen::Height()))) {
        return;
    }
    Log::Info("Deleting all!");
    PlayerAccount::EraseAll();
    Application::Quit();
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
