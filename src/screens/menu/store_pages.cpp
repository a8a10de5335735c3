/*
 * Asks the player for a rating and opens store pages from the menu. RateUs checks the conditions
 * at creation, counts its timer down and shows the popup named "RateUs"; RateUsPopUp listens for
 * the popup's close, opens the page and records the answer. Both write to the one ConfigParams
 * instance, and MayAsk reads the asking rules back from it, so an answer decides whether a later
 * visit asks. MoreGamesButton stands apart and shares only the OpenUrl helper with the popup.
 */
#include "screens/menu/store_pages.h"

#include "core/config_params.h"
#include "engine/base/time.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/settings.h"
#include "engine/platform/web_request.h"
#include "engine/scene/fields.h"
#include "shop/stats/stats_manager.h"

namespace vallundo {

REGISTER_COMPONENT(RateUs);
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

void RateUs::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Timer", Timer);
    fields.Add("SessionsCount", SessionsCount);
    fields.Add("DaysCount", DaysCount);
    fields.Add("RetryInDays", RetryInDays);
    fields.Add("URL_IPhone", URL_IPhone);
    fields.Add("URL_Android", URL_Android);
}

bool RateUs::MayAsk() const {
    const KX_ConfigParams& config = *ConfigParams::Instance();
    // The session limit is inclusive: with SessionsCount 5, four sessions fail and the fifth
    // passes.
    if (!config.CanAskForRate() || !Network::IsReachable() || ConfigParams::IsKongregate() ||
        config.sessionsCount < SessionsCount) {
        return false;
    }
    // While rateAsked is set this is false, and only the retry interval below can make a question
    // due: with RetryInDays 1, zero days since the last question is too early and one day is
    // enough.
    const bool firstQuestionDue = config.daysFromFirstStart >= DaysCount && !config.rateAsked;
    return firstQuestionDue || config.daysFromLastRateQuestion >= RetryInDays;
}

void RateUs::OnCreated() {
    rateUs = MayAsk();
    if (!rateUs) {
        SetEnabled(false);
    }
}

void RateUs::Tick() {
    if (!rateUs) {
        return;
    }
    Timer -= Time::DeltaTime();
    if (Timer > 0.0f) {
        return;
    }
    // Cleared before the checks, so a visit gets one try: when they refuse below, the countdown
    // does not start again.
    rateUs = false;
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    // The menu's incentives may have put the same question in this visit: one answer is enough, and an open
    // question is not asked a second time behind itself.
    const bool alreadyAsking = popups != nullptr && popups->CurrentPopupName() == "RateUs";
    // MayAsk runs a second time because the network or the config may have changed during the
    // countdown.
    if (popups == nullptr || alreadyAsking || !MayAsk()) {
        return;
    }
    popups->ShowPopup("RateUs", {this, &RateUs::OnClose});
}

void RateUs::OnClose(GUI3DPopupResult result) {
    KX_ConfigParams* config = ConfigParams::Instance();
    switch (result) {
        case GUI3DPopupResult::Cancel:
            config->RateQuestionAsked();
            break;
        case GUI3DPopupResult::No:
            config->NeverAskForRate();
            break;
        case GUI3DPopupResult::Yes:
            if (!URL_Android.empty()) {
                PlatformServices::OpenUrl(URL_Android);
            }
            config->RateGame();
            break;
        case GUI3DPopupResult::Error:
            break;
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
        // Paired with the Remove in OnDeactivated, so that repeated showings do not pile up
        // subscriptions.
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
            // Without a checkbox in the scene, Cancel counts as "later".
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
    // Logged on each release, even when both addresses are empty and no page opens.
    StatsManager::LogEvent(StatVar::MORE_GAMES, "");
}

}  // namespace vallundo
