#pragma once

#include <memory>

#include "engine/base/enum_names.h"
#include "engine/base/handler.h"

namespace vallundo {

/// The kind of ad asked for.
enum class PlacementAd { Rewarded = 0, Interstitial = 1 };
ENUM_NAMES(PlacementAd, {Rewarded, "Rewarded"}, {Interstitial, "Interstitial"});

/// How a shown ad ended.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
ENUM_NAMES(ShowResult, {Failed, "Failed"}, {Skipped, "Skipped"}, {Finished, "Finished"});

/// Which adapter the ads manager makes.
enum class AdsPlatformType { InertAds = 0, EngineAds = 1, NetworkAds = 2 };
ENUM_NAMES(AdsPlatformType, {InertAds, "InertAds"}, {EngineAds, "EngineAds"}, {NetworkAds, "NetworkAds"});

/// An adapter over an advertising service. Results reach the game from Tick, inside the frame loop.
class IAdsPlatform {
public:
    using OnResult = Handler<ShowResult>;

    virtual ~IAdsPlatform() = default;

    virtual void Initialize(bool testMode) = 0;
    virtual void OnAppPause(bool isPaused) = 0;
    virtual bool IsVideoAdReady(PlacementAd placement) = 0;
    /// Some adapters never answer when no ad is ready: ask IsVideoAdReady first.
    virtual void ShowVideoAd(PlacementAd placement, OnResult callback) = 0;
    virtual bool IsShowingAd() = 0;
    /// Starts loading one.
    virtual void RequestVideoAd(PlacementAd placement) = 0;
    virtual void DrawDebugOverlay() = 0;
    virtual void Tick() = 0;
    /// False for an adapter that stands where the game has no advertising service: no video will ever come.
    virtual bool IsService() const { return true; }
};

/// Makes the adapter of a type; null for an unknown one.
class AdsPlatformFactory {
public:
    static std::unique_ptr<IAdsPlatform> CreateAdsPlatform(AdsPlatformType type);
};

}  // namespace vallundo
