#pragma once

#include <string>

#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_checkbox.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_popup_manager.h"

namespace vallundo {

/// Asks for a rating a few seconds into a menu visit, once the player has come back often and long enough, and
/// again a while after each "later".
class RateUs final : public Component {
public:
    float Timer = 3.0f;  ///< Seconds of game time before the question.
    int SessionsCount = 5;
    int DaysCount = 1;    ///< Days since the first start before the first question.
    int RetryInDays = 1;  ///< Days after a "later" before the next question.
    std::string URL_IPhone;
    std::string URL_Android;  ///< Opened on Yes; the popup opens its own page, so scenes leave this empty.

    void Describe(Fields& fields) override;
    /// Whether a question is due now.
    bool MayAsk() const;
    void OnClose(GUI3DPopupResult result);

private:
    void OnCreated() override;
    void Tick() override;

    bool rateUs = false;
};

/// The "RateUs" popup: Yes opens the game's store page, No never asks again, and Cancel asks later, or never with
/// the box ticked that shows once the question has come before.
class RateUsPopUp final : public Component {
public:
    Ref<GUI3DPopup> popup;
    std::string URL_IPhone;   ///< Empty for the setting "rateUrlIPhone".
    std::string URL_Android;  ///< Empty for the setting "rateUrlAndroid".
    Ref<GUI3DCheckbox> DontShowAgain;

    void Describe(Fields& fields) override;
    void OnClose(GUI3DPopupResult result);

private:
    void OnActivated() override;
    void OnDeactivated() override;
};

/// Opens the page of our other games: the one for Android, which is also the desktop's.
class MoreGamesButton final : public ReleaseBehaviour<GUI3DButton> {
public:
    std::string androidURL;  ///< Empty for the setting "moreGamesUrl".
    std::string iOSURL_iPhone_And_iPod;
    std::string iOSURL_iPad;
    std::string kindleURL;

    void Describe(Fields& fields) override;

private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

}  // namespace vallundo
