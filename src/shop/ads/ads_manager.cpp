/*
 * Passes ad requests, frame ticks, pauses and debug drawing to one owned adapter, made in
 * Initialize or swapped in by UsePlatform. A show wraps the caller's callback, so the result goes
 * through OnShowResult, which lowers the sound flag before the caller hears it. The adapter is
 * tested before use because the factory can return null.
 */
#include "shop/ads/ads_manager.h"

#include "engine/base/log.h"
#include "engine/platform/web_request.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(AdsManager);

void AdsManager::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("platform", platform);
    fields.Add("testMode", testMode);
    fields.Add("adValueInCurrency", adValueInCurrency);
}

void AdsManager::Initialize() {
    Log::Info("--- AdsManager.CreateAdsPlatform: {}", vallundo::ToString(platform));
    adsPlatform = AdsPlatformFactory::CreateAdsPlatform(platform);
    if (adsPlatform) {
        adsPlatform->Initialize(testMode);
    }
}

void AdsManager::UsePlatform(std::unique_ptr<IAdsPlatform> adapter) {
    adsPlatform = std::move(adapter);
    if (adsPlatform) {
        adsPlatform->Initialize(testMode);
    }
}

bool AdsManager::IsVideoAdReady(PlacementAd placement) {
    // The adapter is asked last, so offline it is not consulted at all.
    return adsPlatform && Network::IsReachable() && adsPlatform->IsVideoAdReady(placement);
}

void AdsManager::ShowVideoAd(PlacementAd placement, OnResult callback) {
    if (!adsPlatform) {
        callback(ShowResult::Failed);
        return;
    }
    // Raised before the call because an adapter may answer inside it, as AdsPlatformEngineAds
    // does; raised afterwards, the flag would stay true.
    restoreSoundVolume = true;
    Log::Info("--- AdsManager.ShowVideoAd: {}", vallundo::ToString(placement));
    adsPlatform->ShowVideoAd(placement,
                             OnResult(this, [this, callback](ShowResult result) { OnShowResult(result, callback); }));
}

void AdsManager::OnShowResult(ShowResult result, const OnResult& callback) {
    // Lowered first, so a callback that starts another show keeps the flag that show raises.
    restoreSoundVolume = false;
    callback(result);
}

void AdsManager::RequestVideoAd(PlacementAd placement) {
    if (adsPlatform) {
        adsPlatform->RequestVideoAd(placement);
    }
}

bool AdsManager::IsShowingAd() {
    return adsPlatform && adsPlatform->IsShowingAd();
}

void AdsManager::Tick() {
    if (adsPlatform) {
        adsPlatform->Tick();
    }
}

void AdsManager::OnAppPause(bool paused) {
    if (adsPlatform) {
        adsPlatform->OnAppPause(paused);
    }
}

void AdsManager::DrawDebugOverlay() {
    if (adsPlatform) {
        adsPlatform->DrawDebugOverlay();
    }
}

}  // namespace vallundo
