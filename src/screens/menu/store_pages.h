#pragma once

#include <string>

#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_checkbox.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_popup_manager.h"

namespace vallundo {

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
