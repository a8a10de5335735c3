/*
 * Carries a social login from the menu's controls to its outcome. SocialChecker chooses the first
 * transition, after an interstitial where one is due. The login controls put handlers on the
 * static events of MirtelSocial through SocialLoginFlow, first for the login and then, in most
 * flows, for the profile, and take each pair off once it has answered. Gated buttons hold back
 * their own action through CancelActions and run the button's transition themselves when the login
 * is done. Popups, transitions and the stored session number are shared by way of the managers, so
 * closing and showing popups has to happen in order.
 */
#include "screens/menu/social_login.h"

#include "character/quality_manager.h"
#include "core/config_params.h"
#include "core/startup/loader.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/time.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/stored_prefs.h"
#include "engine/platform/web_request.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_checkbox.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_transition_manager.h"
#include "online/mirtel_social.h"
#include "online/platform_bindings.h"
#include "online/reports/mirtel_player_info_manager.h"
#include "online/social/social_friends_manager.h"
#include "online/startup/startup_info.h"
#include "online/startup_info_manager.h"
#include "shop/ads/ads_manager.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(SocialChecker);
REGISTER_COMPONENT(SocialLoginPopup);
REGISTER_COMPONENT(LoginSocialButton);
REGISTER_COMPONENT(CancelLoginSocialButton);
REGISTER_COMPONENT(LoginSocialCheckbox);
REGISTER_COMPONENT(RequiereSocialLoginButton);
REGISTER_COMPONENT(LeaderboardsButton);
REGISTER_COMPONENT(DisableLeaderboardButtonPanel);

namespace {

constexpr std::string_view LOGIN_SHEET = "LoginSocial";
constexpr std::string_view POPUPS_SHEET = "Popups";
constexpr std::string_view BAD_TEXT = "!BAD_TEXT!";
// Key of the session number for which SocialCheck last used up the login offer; a missing key
// reads as -1 there.
constexpr std::string_view POPUP_SESSION = "FacebookPopupSession";

// Dereferences the instance unchecked, unlike the popup and transition helpers below, so the
// facade must exist before any handler here runs.
MirtelSocial& Social() {
    return *MirtelSocial::Instance();
}

// Without a GUI manager the transition is dropped silently, so callers need no check of their own.
void Execute(std::string_view transition) {
    if (GUI3DManager::IsAvailable()) {
        GUI3DManager::Instance()->TransitionManager()->ExecuteTransition(transition);
    }
}

/// The popup "Error" with the localized text.
void ShowError(std::string_view sheet, std::string_view id) {
    GUI3DLocalization& texts = GUI3DLocalization::Instance();
    texts.Load(sheet);
    if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
        popups->ShowPopup("Error", texts.GetText(sheet, id, BAD_TEXT));
    }
}

void ShowPopup(std::string_view name) {
    if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
        popups->ShowPopup(name);
    }
}

void CloseCurrentPopup(GUI3DPopupResult result) {
    if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
        popups->CloseCurrentPopup(result);
    }
}

// Sends the profile on under this device's id. Without the info manager nothing is sent, and the
// profile is not kept for later.
void ReportPlayer(const SocialUserData& user) {
    if (!MirtelPlayerInfoManager::IsAvailable()) {
        return;
    }
    // The comparison ignores case, so "Male" and "male" both give true; any other text, an empty
    // one included, gives false.
    const bool male = ToLower(user.Gender) == "male";
    MirtelPlayerInfoManager::Instance()->AddPlayerInfo(user.Id, DataFolder::DeviceId(), user.Name, user.Username, male,
                                                       user.Birthday, user.Email, user.Location, user.LocationId);
}

/// After a sync of the save: the shop's items anew and the menu from the start.
void ReloadMenu() {
    Shop::Instance()->RefreshItems();
    Loader::LoadLevel(Loader::MAIN_MENU);
}

/// After a platform sign-in.
void ForgetStartupSignInChoice() {
    StoredPrefs::DeleteKey("DisableScoreloopAtStartup");
}

}  // namespace

// Goes through the virtual handlers, so a behaviour that overrides them gives its own answer. A
// failure reported this way carries an empty error text.
template <class Base>
void SocialLoginFlow<Base>::AnswerLogin(bool success) {
    if (success) {
        OnLoginSucceeded();
    } else {
        OnLoginFailed("");
    }
}

// Every flow takes its handlers off before it puts them on: the events are static and outlive the scene, so a box
// checked twice or a button pressed twice would otherwise answer one login twice.
template <class Base>
void SocialLoginFlow<Base>::ListenToLogin(bool listen) {
    // The handlers are named by the base's virtual functions, yet a call through such a pointer
    // reaches the derived override. Remove and Add must name the same functions, or the removal
    // would not match what was added.
    MirtelSocial::fbLoginDidSucceedEvent().Remove({this, &SocialLoginFlow::OnLoginSucceeded});
    MirtelSocial::fbLoginDidFailEvent().Remove({this, &SocialLoginFlow::OnLoginFailed});
    if (listen) {
        MirtelSocial::fbLoginDidSucceedEvent().Add({this, &SocialLoginFlow::OnLoginSucceeded});
        MirtelSocial::fbLoginDidFailEvent().Add({this, &SocialLoginFlow::OnLoginFailed});
    }
}

// Works as ListenToLogin does, for the second stage. The failure event is the one for requests,
// not for the login, so the two stages must not be mixed up.
template <class Base>
void SocialLoginFlow<Base>::ListenToProfile(bool listen) {
    MirtelSocial::fbRequestUserDataSucceededEvent().Remove({this, &SocialLoginFlow::OnUserData});
    MirtelSocial::fbRequestFailedEvent().Remove({this, &SocialLoginFlow::OnRequestFailed});
    if (listen) {
        MirtelSocial::fbRequestUserDataSucceededEvent().Add({this, &SocialLoginFlow::OnUserData});
        MirtelSocial::fbRequestFailedEvent().Add({this, &SocialLoginFlow::OnRequestFailed});
    }
}

// Moves from the first stage to the second: the login handlers come off before the profile
// handlers go on. This default sends no request for the profile itself; LoginSocialCheckbox
// overrides it to send one.
template <class Base>
void SocialLoginFlow<Base>::OnLoginSucceeded() {
    Log::Info("Login Success...");
    ShowPopup("Processing");
    ListenToLogin(false);
    ListenToProfile(true);
}

// Closes no popup, because in this default flow "Processing" goes up only after a successful
// login. Overrides whose flow shows it earlier have to close it themselves.
template <class Base>
void SocialLoginFlow<Base>::OnLoginFailed(const std::string& error) {
    Log::Info("Login Failed: {}", error);
    ListenToLogin(false);
    ShowError(LOGIN_SHEET, "CouldntLoginFacebook");
}

template <class Base>
void SocialLoginFlow<Base>::OnUserData(const SocialUserData& user) {
    CloseCurrentPopup(GUI3DPopupResult::No);
    ListenToProfile(false);
    ReportPlayer(user);
}

// CloseCurrentPopup names no popup, so it has to run while "Processing" is still the current one,
// before ShowError puts up another.
template <class Base>
void SocialLoginFlow<Base>::OnRequestFailed(const std::string& /*error*/) {
    CloseCurrentPopup(GUI3DPopupResult::No);
    ListenToProfile(false);
    ShowError(LOGIN_SHEET, "CouldntRequestUserInfo");
}

// The member templates are defined in this source file, so each base in use has to be instantiated
// here. A flow over a new base needs its own line, or its members will be missing at link time.
template class SocialLoginFlow<Component>;
template class SocialLoginFlow<ReleaseBehaviour<GUI3DButton>>;

void SocialChecker::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("count", count);
    fields.Add("TimeOut", TimeOut);
}

// True only on Android outside Kindle, when the player comes back from a level other than the main
// menu and the startup info allows interstitials. A fresh start has no last level and so shows
// none.
bool SocialChecker::InterstitialIsDue() const {
    const bool phone = Application::CurrentPlatform() == Platform::Android;
    const std::string lastLevel = Loader::GetLastLevel();
    if (!phone || QualityManager::IsKINDLE() || lastLevel.empty() || lastLevel == Loader::MAIN_MENU ||
        !StartupInfoManager::IsStartupInfoAvailable()) {
        return false;
    }
    const std::shared_ptr<const StartupInfo> answer = StartupInfoManager::GetStartupInfo();
    return answer != nullptr && answer->interstitialsEnabled;
}

void SocialChecker::OnFirstFrame() {
    waitingInterstitial = false;
    if (!InterstitialIsDue()) {
        SocialCheck();
        return;
    }
    ShowInterstitial();
}

// Call it only after InterstitialIsDue returned true: the startup info is dereferenced here
// without another null check.
void SocialChecker::ShowInterstitial() {
    if (StartupInfoManager::GetStartupInfo()->useHeyZap) {
        AdsManager* ads = AdsManager::IsAvailable() ? AdsManager::Instance() : nullptr;
        if (ads == nullptr || !ads->IsVideoAdReady(PlacementAd::Interstitial)) {
            SocialCheck();
            return;
        }
        // Whatever the ShowResult, the menu check follows, so a skipped or failed video still
        // leads on. Tick's time-out does not cover this path, since waitingInterstitial stays
        // false.
        ads->ShowVideoAd(PlacementAd::Interstitial, {this, [this](ShowResult) {
                                                         Log::Info("HandleAdDelegate");
                                                         SocialCheck();
                                                     }});
        return;
    }
    // The clock and the close handler are set before the placement is requested, so even an
    // immediate close finds both ready. With lastTime at 12.0, Tick gives up waiting at 17.0.
    lastTime = Time::RealTime();
    waitingInterstitial = true;
    TapjoyPlacementsManager::callbackOnDeactiveProcessing().Add({this, &SocialChecker::OnCloseInterstitial});
    TapjoyPlacementsManager::PlacementLoadAndShow("app_launch_2", true);
}

void SocialChecker::OnCloseInterstitial() {
    Log::Info("OnCloseInterstitial");
    SocialCheck();
}

void SocialChecker::OnCancel() {
    TapjoyPlacementsManager::callbackOnDeactiveProcessing().Remove({this, &SocialChecker::OnCloseInterstitial});
    SocialCheck();
}

void SocialChecker::Tick() {
    if (waitingInterstitial && Time::RealTime() - lastTime >= INTERSTITIAL_WAIT) {
        SocialCheck();
    }
}

void SocialChecker::OnAppPause(bool /*paused*/) {
    // The platform sign-in that a phone build would offer on return has no desktop form.
}

void SocialChecker::SocialCheck() {
    // Cleared first so that Tick cannot start the check again on the next frame after a time-out.
    waitingInterstitial = false;
    // The offer wall's event is static: a close reported after the time-out would otherwise run the check again.
    TapjoyPlacementsManager::callbackOnDeactiveProcessing().Remove({this, &SocialChecker::OnCloseInterstitial});
    std::string_view transition = "GoMainMenu";
    const int session = ConfigParams::Instance()->sessionsCount;
    // With 6 stored and session 7 the offer is still open; 7 is then stored, and a second check in
    // session 7 goes straight to the menu. Being offline stores nothing, so a later check in the
    // same session may still offer the login.
    if (StoredPrefs::GetInt(POPUP_SESSION, -1) != session && Network::IsReachable()) {
        StoredPrefs::SetInt(POPUP_SESSION, session);
        // The session is already marked as used at this point, even if the player turns out to be
        // logged in or the network has no API.
        if (!Social().IsFacebookLoggedIn() && Social().IsSocialApiAvailable()) {
            transition = "GoLoginSocial";
        }
    }
    Log::Info("{}", transition);
    Execute(transition);
}

void SocialLoginPopup::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("popup", popup);
}

void SocialLoginPopup::OnCreated() {
    GUI3DLocalization::Instance().Load(LOGIN_SHEET);
}

void SocialLoginPopup::OnActivated() {
    if (GUI3DPopup* control = FindControl(*this, popup)) {
        control->CloseEvent.Add({this, &SocialLoginPopup::OnClose});
    }
}

void SocialLoginPopup::OnDeactivated() {
    if (popup) {
        popup->CloseEvent.Remove({this, &SocialLoginPopup::OnClose});
    }
}

// Any result but Yes leaves the player as they were. Offline, the error is shown and no login
// handlers are put on.
void SocialLoginPopup::OnClose(GUI3DPopupResult result) {
    if (result != GUI3DPopupResult::Yes) {
        return;
    }
    if (!Network::IsReachable()) {
        ShowError(POPUPS_SHEET, "NoInternet");
        return;
    }
    ListenToLogin(true);
}

void SocialLoginPopup::OnSync(bool /*synced*/) {
    ReloadMenu();
}

// A login whose profile could not be read is undone, so the player does not stay logged in without
// having been reported.
void SocialLoginPopup::OnRequestFailed(const std::string& /*error*/) {
    CloseCurrentPopup(GUI3DPopupResult::No);
    ListenToProfile(false);
    if (Social().IsFacebookLoggedIn()) {
        Social().LogoutFacebook();
    }
    ShowError(LOGIN_SHEET, "CouldntRequestUserInfo");
}

void LoginSocialButton::OnCreated() {
    GUI3DLocalization::Instance().Load(LOGIN_SHEET);
}

void LoginSocialButton::OnRelease(const GUI3DOnReleaseEvent& /*event*/) {
    ListenToLogin(true);
}

void LoginSocialButton::OnSync(bool /*synced*/) {
    ReloadMenu();
}

void LoginSocialButton::OnReadData(bool /*result*/, const std::string& /*text*/) {
    CloseCurrentPopup(GUI3DPopupResult::No);
}

// Replaces the default answer, so on this path the profile is not passed to ReportPlayer; its
// arrival only opens the way to the menu.
void LoginSocialButton::OnUserData(const SocialUserData& /*user*/) {
    Log::Info("OnRequestSuccess...");
    CloseCurrentPopup(GUI3DPopupResult::No);
    ListenToProfile(false);
    Execute("GoMainMenu");
}

void CancelLoginSocialButton::OnRelease(const GUI3DOnReleaseEvent& /*event*/) {
    Execute("GoMainMenu");
}

void LoginSocialCheckbox::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("checkbox", checkbox);
}

void LoginSocialCheckbox::OnActivated() {
    GUI3DCheckbox* control = FindControl(*this, checkbox);
    if (control == nullptr) {
        return;
    }
    // The flag makes OnChange ignore changes made by code. Here the box just mirrors the login
    // state, which must not start a login or a logout.
    settingState = true;
    control->SetChecked(Social().IsFacebookLoggedIn());
    settingState = false;
    control->CheckboxChangeEvent.Add({this, &LoginSocialCheckbox::OnChange});
}

void LoginSocialCheckbox::OnDeactivated() {
    if (checkbox) {
        checkbox->CheckboxChangeEvent.Remove({this, &LoginSocialCheckbox::OnChange});
    }
}

// Needs a valid checkbox. Without the flag, the change to unchecked would be taken for the
// player's own and could log them out.
void LoginSocialCheckbox::Uncheck() {
    settingState = true;
    checkbox->SetChecked(false);
    settingState = false;
}

// Unchecking logs out. Checking tests in turn for a missing API, an existing login and a missing
// connection, and only then logs in. The two error cases put the box back, so it does not show a
// login that never began.
void LoginSocialCheckbox::OnChange(const GUI3DOnCheckboxChangeEvent& event) {
    if (settingState) {
        return;
    }
    if (!event.Checked) {
        if (Social().IsFacebookLoggedIn()) {
            Social().LogoutFacebook();
        }
        return;
    }
    if (!Social().IsSocialApiAvailable()) {
        ShowError(POPUPS_SHEET, "NoSocialAPI");
        Uncheck();
    } else if (Social().IsFacebookLoggedIn()) {
        return;
    } else if (!Network::IsReachable()) {
        ShowError(POPUPS_SHEET, "NoInternet");
        Uncheck();
    } else {
        ShowPopup("Processing");
        // Handlers go on before the login is requested, so an answer given during the call is not
        // lost.
        ListenToLogin(true);
        Social().LoginFacebook();
    }
}

void LoginSocialCheckbox::OnSync(bool /*synced*/) {
    ReloadMenu();
}

void LoginSocialCheckbox::OnLoginSucceeded() {
    Log::Info("Login Success...");
    ListenToLogin(false);
    // Listening comes before the request for the same reason: the profile may be answered at once.
    ListenToProfile(true);
    Social().RetrieveFacebookUserInfo();
}

// The box is reset first, then "Processing" from OnChange is closed, and only after that does the
// error go up, as the close acts on whichever popup is current.
void LoginSocialCheckbox::OnLoginFailed(const std::string& error) {
    if (checkbox) {
        Uncheck();
    }
    Log::Info("Login Failed: {}", error);
    CloseCurrentPopup(GUI3DPopupResult::No);
    ListenToLogin(false);
    if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
        popups->ShowPopup("Error", "Couldn't login to Facebook...");
    }
}

void LoginSocialCheckbox::OnRequestFailed(const std::string& /*error*/) {
    // The profile's handlers stay, as the next request may still answer.
    CloseCurrentPopup(GUI3DPopupResult::No);
    ShowError(POPUPS_SHEET, "CouldntRequestUserInfo");
}

// Returning with CancelActions untouched lets the button act as usual: for a developer, without a
// social API, or when logged in. Offline or not logged in, the action is held back and a popup is
// shown instead.
void RequiereSocialLoginButton::OnRelease(const GUI3DOnReleaseEvent& /*event*/) {
    if (Application::IsDeveloper()) {
        Log::Warning("The Cheat Console requires be logged in Facebook. The editor bypass this check.");
        return;
    }
    if (!Social().IsSocialApiAvailable()) {
        return;
    }
    // The console asks the server for its codes: without the internet it stays shut, logged in or not.
    if (!Network::IsReachable()) {
        button->CancelActions = true;
        ShowError(POPUPS_SHEET, "NoInternet");
        return;
    }
    if (Social().IsFacebookLoggedIn()) {
        return;
    }
    button->CancelActions = true;
    if (GUI3DPopupManager* popups = GUI3DPopupManager::Instance()) {
        popups->ShowPopup("SocialLogin", {this, &RequiereSocialLoginButton::OnLoginPopupClosed});
    }
}

void RequiereSocialLoginButton::OnAuth(bool success) {
    if (success) {
        ForgetStartupSignInChoice();
        if (button) {
            Execute(button->ExcuteTransition);
        }
    }
}

// Makes up for the action that OnRelease cancelled. Yes alone is not enough: the player must be
// logged in by now, unless there is no API to log in to.
void RequiereSocialLoginButton::OnLoginPopupClosed(GUI3DPopupResult result) {
    const bool mayGoOn = Social().IsFacebookLoggedIn() || !Social().IsSocialApiAvailable();
    if (result == GUI3DPopupResult::Yes && mayGoOn && button) {
        Execute(button->ExcuteTransition);
    }
}

void LeaderboardsButton::Describe(Fields& fields) {
    SocialLoginFlow::Describe(fields);
    fields.Add("OpenType", OpenType);
    fields.Add("checkFacebook", checkFacebook);
}

void LeaderboardsButton::OnActivated() {
    timeCounter = 0.0f;
    SocialLoginFlow::OnActivated();
}

void LeaderboardsButton::Tick() {
    timeCounter += Time::DeltaTime();
    if (popup && timeCounter > TIMEOUT) {
        CloseCurrentPopup(GUI3DPopupResult::Yes);
        popup = false;
    }
}

void LeaderboardsButton::OnRelease(const GUI3DOnReleaseEvent& /*event*/) {
    if (!Network::IsReachable()) {
        button->CancelActions = true;
        ShowError(POPUPS_SHEET, "NoInternet");
        return;
    }
    // Here the button's own action goes ahead, and the friends are requested alongside it. With
    // checkFacebook off, an existing login does not count, so an available API always leads to the
    // login below.
    if ((checkFacebook && Social().IsFacebookLoggedIn()) || !Social().IsSocialApiAvailable()) {
        SocialFriendsManager::Instance()->RequestFriends();
        return;
    }
    ShowPopup("Processing");
    // The button must not open the boards yet; OnLoginSucceeded runs its transition once the login
    // has come through.
    button->CancelActions = true;
    ListenToLogin(true);
    Social().LoginFacebook();
}

void LeaderboardsButton::OnAuth(bool success) {
    if (success) {
        ForgetStartupSignInChoice();
        if (tryAuth) {
            OpenBoard();
        }
    }
    tryAuth = false;
    CloseCurrentPopup(GUI3DPopupResult::Yes);
    popup = false;
}

void LeaderboardsButton::OpenBoard() {
    // The platform's game services are never active on the desktop, so there is no screen of theirs to open.
    Log::Info("LeaderboardsButton. No platform screen for {}", NameOf(OpenType));
}

// Ends the flow at the login, without the profile stage of the default. The friends are requested
// before the transition that OnRelease held back.
void LeaderboardsButton::OnLoginSucceeded() {
    ListenToLogin(false);
    SocialFriendsManager::Instance()->RequestFriends();
    CloseCurrentPopup(GUI3DPopupResult::Yes);
    if (button) {
        Execute(button->ExcuteTransition);
    }
}

// Closes the "Processing" popup that OnRelease opened before showing the error; the cancelled
// transition is not run.
void LeaderboardsButton::OnLoginFailed(const std::string& /*error*/) {
    ListenToLogin(false);
    CloseCurrentPopup(GUI3DPopupResult::Yes);
    ShowError(POPUPS_SHEET, "ErrorOccurred");
}

// Runs on activation, so switching the panel on from elsewhere only turns it off again.
void DisableLeaderboardButtonPanel::OnActivated() {
    Object().SetActive(false);
}

}  // namespace vallundo
