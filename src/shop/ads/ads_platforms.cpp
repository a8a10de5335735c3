/*
 * Makes the adapter for a platform type and runs the network adapter as a small state machine. A
 * request creates the ad object on first use and loads it, and a show stores the caller's
 * callback. Notifications from the ad only record the state and result; Tick then delivers the
 * result and loads the next ad. In a developer run with no network installed, a drawn overlay with
 * a close button drives the same states.
 */
#include "shop/ads/ads_platforms.h"

#include "engine/platform/settings.h"
#include "engine/render/overlay.h"
#include "engine/runtime/application.h"

namespace vallundo {
namespace {

// Not owned: Install keeps a bare pointer, so the network must stay alive until another one or
// null is installed.
AdsNetwork* installedNetwork = nullptr;

// The editor's stand-in for the ad: a close button at the top right, sized by the screen.
constexpr float CLOSE_MARGIN = 10.0f;
constexpr float CLOSE_WIDTH_SHARE = 0.15f;
constexpr float CLOSE_HEIGHT_SHARE = 0.15f;
constexpr float CLOSE_FONT_SHARE = 0.05f;

}  // namespace

std::unique_ptr<IAdsPlatform> AdsPlatformFactory::CreateAdsPlatform(AdsPlatformType type) {
    switch (type) {
        case AdsPlatformType::InertAds:
            return std::make_unique<AdsPlatformInertAds>();
        case AdsPlatformType::EngineAds:
            return std::make_unique<AdsPlatformEngineAds>();
        case AdsPlatformType::NetworkAds:
            return std::make_unique<AdsPlatformNetworkAds>();
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return nullptr;
}

// AdsPlatformEngineAds

void AdsPlatformEngineAds::Initialize(bool) {
    showingAd = false;
    placementDic = {{PlacementAd::Rewarded, "rewardedVideo"}, {PlacementAd::Interstitial, "video"}};
}

void AdsPlatformEngineAds::ShowVideoAd(PlacementAd, OnResult callback) {
    callback(ShowResult::Failed);
}

// AdsNetwork

AdsNetwork* AdsNetwork::Current() {
    return installedNetwork;
}

void AdsNetwork::Install(AdsNetwork* network) {
    installedNetwork = network;
}

// AdsPlatformNetworkAds

AdsPlatformNetworkAds::AdsPlatformNetworkAds() : appId(Settings::Get("adsAppId")), adId(Settings::Get("adsUnitId")) {}

bool AdsPlatformNetworkAds::InEditor() {
    // An installed network switches the overlay off even in a developer run, so a test's network
    // goes through the real path.
    return Application::IsDeveloper() && AdsNetwork::Current() == nullptr;
}

void AdsPlatformNetworkAds::Initialize(bool testMode) {
    AdsNetwork* network = AdsNetwork::Current();
    if (InEditor() || network == nullptr) {
        return;
    }
    // The network may call back after this adapter is destroyed. The weak pointer expires together
    // with `alive`, so the lambda checks it before touching `this`.
    const std::weak_ptr<int> living = alive;
    network->Initialize(appId, testMode, Handler<>([this, living] {
                            if (!living.expired()) {
                                OnInitialized();
                            }
                        }));
}

void AdsPlatformNetworkAds::OnInitialized() {
    if (AdsNetwork* network = AdsNetwork::Current()) {
        network->RequestConsentIfRequired();
    }
    // Loads the first ad ahead of any show. The placement makes no difference, since
    // RequestVideoAd ignores it.
    RequestVideoAd(PlacementAd::Interstitial);
}

bool AdsPlatformNetworkAds::IsVideoAdReady(PlacementAd) {
    if (InEditor()) {
        return true;
    }
    return currentAd && currentAd->IsAvailable();
}

void AdsPlatformNetworkAds::RequestVideoAd(PlacementAd) {
    AdsNetwork* network = AdsNetwork::Current();
    if (InEditor() || network == nullptr) {
        return;
    }
    // The object is kept between requests, so its listener is attached once. If creation gives
    // null, the next request tries again.
    if (!currentAd) {
        currentAd = network->CreateInterstitial(adId);
        if (!currentAd) {
            return;
        }
        // The ad object belongs to this adapter, so its notifications end with it.
        currentAd->Listen({
            .Loaded = Handler<>([this] { OnLoaded(); }),
            .FailedToLoad = Handler<>([this] { OnFailedToLoad(); }),
            .Shown = Handler<>([this] { OnShown(); }),
            .Dismissed = Handler<>([this] { OnDismissed(); }),
            .FailedToShow = Handler<>([this] { OnFailedToShow(); }),
        });
    }
    LoadIfNecessary();
}

void AdsPlatformNetworkAds::LoadIfNecessary() {
    // Repeated requests are harmless: nothing starts while a load is running or an ad is already
    // available.
    if (loadingNextAd || !currentAd || currentAd->IsAvailable()) {
        return;
    }
    currentAd->Load();
    loadingNextAd = true;
}

void AdsPlatformNetworkAds::ShowVideoAd(PlacementAd placement, OnResult callback) {
    if (!IsVideoAdReady(placement)) {
        RequestVideoAd(placement);
        return;
    }
    // Stored before Show, so it is in place even if the ad reports back inside that call.
    currentCb = std::move(callback);
    if (InEditor()) {
        currentAdState = AdState::Showing;
        showResult = ShowResult::Failed;
        return;
    }
    currentAd->Show();
}

void AdsPlatformNetworkAds::OnLoaded() {
    loadingNextAd = false;
}

void AdsPlatformNetworkAds::OnFailedToLoad() {
    // Not retried until the next request or the end of the next ad.
    loadingNextAd = false;
}

void AdsPlatformNetworkAds::OnShown() {
    currentAdState = AdState::Showing;
    // Stands until OnDismissed replaces it with Finished.
    showResult = ShowResult::Failed;
}

void AdsPlatformNetworkAds::OnDismissed() {
    showResult = ShowResult::Finished;
    currentAdState = AdState::Ended;
}

void AdsPlatformNetworkAds::OnFailedToShow() {
    showResult = ShowResult::Failed;
    currentAdState = AdState::Ended;
}

void AdsPlatformNetworkAds::Tick() {
    if (currentAdState != AdState::Ended) {
        return;
    }
    // State and callback are cleared before the call, so the callback may start another show.
    // Resetting them afterwards would wipe out that show's Showing state and its stored callback.
    currentAdState = AdState::Idle;
    OnResult callback = std::move(currentCb);
    currentCb = nullptr;
    callback(showResult);
    LoadIfNecessary();
}

void AdsPlatformNetworkAds::DrawDebugOverlay() {
    if (!InEditor() || currentAdState != AdState::Showing) {
        return;
    }
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    Overlay::Box({0.0f, 0.0f, width, height}, "Ad");
    const float closeWidth = width * CLOSE_WIDTH_SHARE;
    // On a 1920 by 1080 screen the button is 288 wide and 162 high, and its left edge is at 1920 -
    // 10 - 288 = 1622.
    const Rect close{width - CLOSE_MARGIN - closeWidth, CLOSE_MARGIN, closeWidth, height * CLOSE_HEIGHT_SHARE};
    if (Overlay::Button(close, "Close", height * CLOSE_FONT_SHARE)) {
        showResult = ShowResult::Finished;
        // Ends as OnDismissed does, so the caller hears Finished from the next Tick and not from
        // inside the drawing.
        currentAdState = AdState::Ended;
    }
}

}  // namespace vallundo
