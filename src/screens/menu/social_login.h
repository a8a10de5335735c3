#pragma once

#include <string>

#include "engine/base/enum_names.h"
#include "engine/scene/world.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_popup.h"

namespace vallundo {

class GUI3DButton;
class GUI3DCheckbox;
class SocialUserData;

// What the menu does about a social login. Without a social network, as shipped, none of the facade's events ever
// comes, the login offer is never made and the gated buttons act as plain ones.

/// A behaviour that follows a social login on the social facade's static events for as long as a flow of its own
/// runs: the login's success and failure, then the profile's. Unless a behaviour answers otherwise, a login goes on
/// to wait for the profile, and the profile is reported as the player's.
template <class Base>
class SocialLoginFlow : public Base {
public:
    /// As a login result: the success or the failure handler.
    void AnswerLogin(bool success);

    virtual void OnLoginSucceeded();
    virtual void OnLoginFailed(const std::string& error);
    virtual void OnUserData(const SocialUserData& user);
    virtual void OnRequestFailed(const std::string& error);

protected:
    /// Listening twice adds the handlers once.
    void ListenToLogin(bool listen);
    void ListenToProfile(bool listen);
};

/// What the player sees first in the menu: after a run perhaps an interstitial, then the menu, or at most once a
/// session the offer to log in.
class SocialChecker final : public Component {
public:
    static constexpr float INTERSTITIAL_WAIT = 5.0f;  ///< Seconds of real time that the offer wall may take.

    int count = 0;
    float TimeOut = 0.0f;

    void Describe(Fields& fields) override;
    /// The platform sign-in answers nothing that the check needs.
    void OnAuth(bool /*success*/) {}
    void OnCancel();

private:
    void OnFirstFrame() override;
    void Tick() override;
    void OnAppPause(bool paused) override;

    bool InterstitialIsDue() const;
    void ShowInterstitial();
    void OnCloseInterstitial();
    void SocialCheck();

    bool waitingInterstitial = false;
    float lastTime = 0.0f;
};

/// The "SocialLogin" popup: Yes starts listening for a login, and the profile that follows is reported.
class SocialLoginPopup final : public SocialLoginFlow<Component> {
public:
    Ref<GUI3DPopup> popup;

    void Describe(Fields& fields) override;
    void OnAuth(bool success) { AnswerLogin(success); }
    /// Refreshes the shop and opens the menu anew.
    void OnSync(bool synced);

    /// Logs out as well.
    void OnRequestFailed(const std::string& error) override;

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnClose(GUI3DPopupResult result);
};

/// The login screen's button: it listens for a login, and goes on to the menu once the profile came.
class LoginSocialButton final : public SocialLoginFlow<ReleaseBehaviour<GUI3DButton>> {
public:
    void OnLogin(bool success) { AnswerLogin(success); }
    void OnSync(bool synced);
    void OnReadData(bool result, const std::string& text);
    void OnRelease(const GUI3DOnReleaseEvent& event) override;

    /// Goes on to the menu.
    void OnUserData(const SocialUserData& user) override;

private:
    void OnCreated() override;
};

/// The login screen's way on to the menu without a login.
class CancelLoginSocialButton final : public ReleaseBehaviour<GUI3DButton> {
public:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// The options' box for the social login: it shows whether the player is logged in, and checking it logs in.
class LoginSocialCheckbox final : public SocialLoginFlow<Component> {
public:
    Ref<GUI3DCheckbox> checkbox;

    void Describe(Fields& fields) override;
    void OnAuth(bool success) { AnswerLogin(success); }
    void OnSync(bool synced);

    /// Asks for the profile at once.
    void OnLoginSucceeded() override;
    /// Unchecks the box.
    void OnLoginFailed(const std::string& error) override;
    /// Keeps waiting for the profile.
    void OnRequestFailed(const std::string& error) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnChange(const GUI3DOnCheckboxChangeEvent& event);
    /// Without raising the change.
    void Uncheck();

    bool settingState = false;
};

/// A button that needs a login where a social network is there to log in to.
class RequiereSocialLoginButton final : public ReleaseBehaviour<GUI3DButton> {
public:
    /// A platform sign-in that succeeded lets the button act.
    void OnAuth(bool success);
    void OnRelease(const GUI3DOnReleaseEvent& event) override;

private:
    void OnLoginPopupClosed(GUI3DPopupResult result);
};

/// Opens the leaderboards, after a login where one is possible; without internet it says so.
class LeaderboardsButton final : public SocialLoginFlow<ReleaseBehaviour<GUI3DButton>> {
public:
    enum class Tab { Leaderboards = 0, Achievements = 1 };

    static constexpr float TIMEOUT = 10.0f;  ///< Seconds.

    Tab OpenType = Tab::Leaderboards;
    bool checkFacebook = true;

    void Describe(Fields& fields) override;
    void OnAuth(bool success);
    /// The platform's own leaderboard or achievement screen, which the desktop does not have.
    void OpenBoard();
    void OnRelease(const GUI3DOnReleaseEvent& event) override;

    /// Asks for the friends and goes on.
    void OnLoginSucceeded() override;
    void OnLoginFailed(const std::string& error) override;

private:
    void OnActivated() override;
    void Tick() override;

    float timeCounter = 0.0f;
    bool popup = false;
    bool tryAuth = false;
};

ENUM_NAMES(LeaderboardsButton::Tab, {Leaderboards, "Leaderboards"}, {Achievements, "Achievements"});

/// Keeps its panel hidden.
class DisableLeaderboardButtonPanel final : public Component {
private:
    void OnActivated() override;
};

}  // namespace vallundo
