#include "screens/menu/store_pages.h"

#include "core/config_params.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/settings.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(RateUsPopUp);
REGISTER_COMPONENT(MoreGamesButton);

namespace {

/// The address, or the setting's when the scene leaves it empty; nothing opens when both are empty.
void OpenUrl(const std::string& url, std::string_view setting) {
    const std::string& address = url.empty() ? Settings::Get(setting) : url;
    if (!address.empty()) {
        PlatformServices::OpenUrl(address);
    }
}

}  // namespace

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
            OpenUrl(URL_Android, "rateUrlAndroid");
            config->RateGame();
            break;
        case GUI3DPopupResult::Error:
            break;
    }
}

void MoreGamesButton::Describe(Fields& fields) {
    ReleaseBehaviour::Describe(fields);
    fields.Add("androidURL", androidURL);
    fields.Add("iOSURL_iPhone_And_iPod", iOSURL_iPhone_And_iPod);
    fields.Add("iOSURL_iPad", iOSURL_iPad);
    fields.Add("kindleURL", kindleURL);
}

void MoreGamesButton::OnRelease(const GUI3DOnReleaseEvent&) {
    OpenUrl(androidURL, "moreGamesUrl");
}

}  // namespace vallundo
