#pragma once

#include <memory>

#include "core/singleton.h"
#include "shop/ads/ads_platform.h"

namespace vallundo {

/// The scene's way to video ads: whether one is ready, showing one, loading one. It owns one adapter, chosen by
/// `platform`; without an adapter nothing is ever ready and a show fails at once.
class AdsManager final : public ComponentSingleton<AdsManager> {
public:
    using OnResult = IAdsPlatform::OnResult;

    AdsPlatformType platform = AdsPlatformType::NetworkAds;
    bool testMode = false;
    int adValueInCurrency = 5;  ///< Bucks for each finished rewarded video.
    float OriginalFxVolume = 0.0f;
    float OriginalMusicVolume = 0.0f;

    void Describe(Fields& fields) override;

    /// False where the game has no advertising service at all (no adapter, or the inert one): no video will ever come,
    /// so screens leave out their offers of one.
    bool OffersVideos() const { return adsPlatform && adsPlatform->IsService(); }
    /// False offline, whatever the adapter holds.
    bool IsVideoAdReady(PlacementAd placement);
    void ShowVideoAd(PlacementAd placement, OnResult callback);
    void RequestVideoAd(PlacementAd placement);
    bool IsShowingAd();
    void MuteSound() { restoreSoundVolume = true; }
    void UnmuteSound() { restoreSoundVolume = false; }
    /// From the request to show an ad until its result.
    bool RestoreSoundVolume() const { return restoreSoundVolume; }

    /// Puts another adapter in place, initialized; for tests and tools.
    void UsePlatform(std::unique_ptr<IAdsPlatform> adapter);
    IAdsPlatform* Platform() const { return adsPlatform.get(); }

private:
    void Initialize() override;
    void Tick() override;
    void OnAppPause(bool paused) override;
    void DrawDebugOverlay() override;
    void OnShowResult(ShowResult result, const OnResult& callback);

    bool restoreSoundVolume = false;
    std::unique_ptr<IAdsPlatform> adsPlatform;
};

}  // namespace vallundo
