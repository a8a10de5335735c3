#pragma once

#include <map>
#include <memory>
#include <string>

#include "shop/ads/ads_platform.h"

namespace vallundo {

/// The adapter that ships: no ad is ever ready, and a show never answers.
class AdsPlatformInertAds final : public IAdsPlatform {
public:
    void Initialize(bool) override {}
    void OnAppPause(bool) override {}
    bool IsVideoAdReady(PlacementAd) override { return false; }
    void ShowVideoAd(PlacementAd, OnResult) override {}
    bool IsShowingAd() override { return false; }
    void RequestVideoAd(PlacementAd) override {}
    void DrawDebugOverlay() override {}
    void Tick() override {}
    bool IsService() const override { return false; }
};

/// For the engine's own ad service, which this platform has not: nothing is ready, a show fails at once.
class AdsPlatformEngineAds final : public IAdsPlatform {
public:
    std::string GameId = "1048576";  ///< The service's id of the game.

    void Initialize(bool testMode) override;
    void OnAppPause(bool) override {}
    bool IsVideoAdReady(PlacementAd) override { return false; }
    void ShowVideoAd(PlacementAd placement, OnResult callback) override;
    bool IsShowingAd() override { return showingAd; }
    void RequestVideoAd(PlacementAd) override {}
    void DrawDebugOverlay() override {}
    void Tick() override {}

    const std::map<PlacementAd, std::string>& Placements() const { return placementDic; }

private:
    bool showingAd = false;
    std::map<PlacementAd, std::string> placementDic;
};

/// One interstitial ad unit of an advertising network, as the network's library offers it. Its notifications may
/// come at any time on the main thread; the adapter only records them.
class NetworkInterstitialAd {
public:
    struct Listener {
        Handler<> Loaded;
        Handler<> FailedToLoad;
        Handler<> Shown;
        Handler<> Dismissed;
        Handler<> FailedToShow;
    };

    virtual ~NetworkInterstitialAd() = default;
    virtual void Listen(Listener listener) = 0;
    virtual bool IsAvailable() const = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
};

/// The network's library: starts it and makes its ad units. None is linked into the desktop build.
class AdsNetwork {
public:
    /// The library in use; null on the desktop, where no ad is ever made.
    static AdsNetwork* Current();
    /// For tests: a library stand-in, or null again.
    static void Install(AdsNetwork* network);

    virtual ~AdsNetwork() = default;
    /// The callback comes once the library is ready.
    virtual void Initialize(const std::string& appId, bool testMode, Handler<> initialized) = 0;
    virtual void RequestConsentIfRequired() = 0;
    virtual std::unique_ptr<NetworkInterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
};

/// The adapter over an advertising network. Both placements show the one interstitial unit; a shown ad counts as
/// finished only once it is dismissed, and the caller hears the result from Tick.
class AdsPlatformNetworkAds final : public IAdsPlatform {
public:
    enum class AdState { Idle = 0, Showing = 1, Ended = 2 };

    /// The application key and the ad unit come from the settings "adsAppId" and "adsUnitId".
    AdsPlatformNetworkAds();

    void Initialize(bool testMode) override;
    void OnAppPause(bool) override {}
    bool IsVideoAdReady(PlacementAd placement) override;
    void ShowVideoAd(PlacementAd placement, OnResult callback) override;
    bool IsShowingAd() override { return currentAdState != AdState::Idle; }
    void RequestVideoAd(PlacementAd placement) override;
    void DrawDebugOverlay() override;
    void Tick() override;

    AdState State() const { return currentAdState; }
    bool LoadingNextAd() const { return loadingNextAd; }

private:
    void OnInitialized();
    void LoadIfNecessary();
    void OnLoaded();
    void OnFailedToLoad();
    void OnShown();
    void OnDismissed();
    void OnFailedToShow();
    /// Stands in for the network's screen in the developer's editor.
    static bool InEditor();

    std::string appId;
    std::string adId;
    std::unique_ptr<NetworkInterstitialAd> currentAd;
    OnResult currentCb;
    AdState currentAdState = AdState::Idle;
    bool loadingNextAd = false;
    ShowResult showResult = ShowResult::Failed;
    /// Keeps the notifications from outliving the adapter.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace vallundo
