/*
 * Plays a video for hard cash and tells the player the outcome through popups. Watch runs on the
 * button's release or on a Yes in the reward popup, and the ad's result comes back through
 * OnShowRewarded, which adds the cash to the save and opens the reward popup. The amount travels
 * as the popup's first parameter, which OfferWallReward reads when it is activated.
 */
#include "shop/ads/rewarded_video.h"

#include "core/save/game_data.h"
#include "core/save/player_account.h"
#include "core/text/string_util.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "shop/ads/ads_manager.h"

namespace vallundo {

REGISTER_COMPONENT(GetFreeBucksButton);
REGISTER_COMPONENT(OfferWallReward);

// RewardedVideo

void RewardedVideo::Watch() {
    AdsManager* ads = AdsManager::IsAvailable() ? AdsManager::Instance() : nullptr;
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (ads != nullptr && ads->IsVideoAdReady(PlacementAd::Rewarded)) {
        if (popups != nullptr) {
            popups->ShowPopup("Processing");
        }
        // "Processing" goes up before the ad starts, so that even a result that came at once would
        // find it to close. Any result but Finished is passed on as not shown.
        ads->ShowVideoAd(PlacementAd::Rewarded, AdsManager::OnResult([](ShowResult result) {
                             OnShowRewarded(result == ShowResult::Finished);
                         }));
        return;
    }
    if (popups != nullptr) {
        GUI3DLocalization& texts = GUI3DLocalization::Instance();
        if (!texts.IsLoaded("Popups")) {
            // A screen that has no popup of its own may come first.
            texts.Load("Popups");
        }
        const std::string text(texts.GetText("Popups", "NoAdsAvailable", "!BAD_TEXT!"));
        popups->ShowPopup("Error", text, "Error");
    }
    if (ads != nullptr) {
        ads->RequestVideoAd(PlacementAd::Rewarded);
    }
}

void RewardedVideo::OnShowRewarded(bool shown) {
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (popups != nullptr && popups->IsShowingPopup()) {
        popups->CloseCurrentPopup(GUI3DPopupResult::No);
    }
    GameData* save = PlayerAccount::GameData();
    if (!shown || save == nullptr || !AdsManager::IsAvailable()) {
        return;
    }
    // Stays an int all the way: OfferWallReward asks the popup's first parameter for exactly an
    // int, so another type here would leave its text unset.
    const int value = AdsManager::Instance()->adValueInCurrency;
    save->AddPlayerHardCash(value);
    if (popups != nullptr) {
        popups->ShowPopup("OfferWallReward", GUI3DPopupManager::OnCloseCallback(), {value});
    }
}

// GetFreeBucksButton

void GetFreeBucksButton::OnActivated() {
    // Leaves before the base activation, since the object has just been switched off. With no ads
    // manager at all the button stays, and its release ends in Watch's error popup.
    if (AdsManager::IsAvailable() && !AdsManager::Instance()->OffersVideos()) {
        Object().SetActive(false);
        return;
    }
    ReleaseBehaviour::OnActivated();
}

void GetFreeBucksButton::OnRelease(const GUI3DOnReleaseEvent&) {
    RewardedVideo::Watch();
}

// OfferWallReward

void OfferWallReward::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Reward", Reward);
}

void OfferWallReward::OnActivated() {
    if (!popup) {
        popup = GetComponent<GUI3DPopup>();
    }
    if (!popup) {
        return;
    }
    if (Reward && !popup->Params.empty()) {
        if (const int* value = std::any_cast<int>(&popup->Params.front())) {
            Reward->SetText(StringUtil::FormatNumbers(*value));
        }
    }
    popup->CloseEvent.Add({this, &OfferWallReward::OnClose});
}

void OfferWallReward::OnDeactivated() {
    if (popup) {
        popup->CloseEvent.Remove({this, &OfferWallReward::OnClose});
    }
}

void OfferWallReward::OnClose(GUI3DPopupResult result) {
    // Unsubscribes before Watch, which can open further popups, so that the subscription does not
    // outlive the close it was made for.
    if (popup) {
        popup->CloseEvent.Remove({this, &OfferWallReward::OnClose});
    }
    if (result == GUI3DPopupResult::Yes) {
        RewardedVideo::Watch();
    }
}

}  // namespace vallundo
