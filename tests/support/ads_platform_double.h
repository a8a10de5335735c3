#pragma once

#include <deque>

#include "shop/ads/ads_platform.h"

namespace vallundo {

/// An ad service in memory. It has an ad ready when told so; a show ends with Outcome, from the next Tick, as the
/// real adapters answer.
class AdsPlatformDouble final : public IAdsPlatform {
public:
    bool Ready = true;
    ShowResult Outcome = ShowResult::Finished;
    int Shows = 0;
    int Requests = 0;

    void Initialize(bool) override {}
    void OnAppPause(bool) override {}
    bool IsVideoAdReady(PlacementAd) override { return Ready; }
    void ShowVideoAd(PlacementAd, OnResult callback) override {
        ++Shows;
        pending.push_back(std::move(callback));
    }
    bool IsShowingAd() override { return !pending.empty(); }
    void RequestVideoAd(PlacementAd) override { ++Requests; }
    void DrawDebugOverlay() override {}
    void Tick() override {
        while (!pending.empty()) {
            OnResult callback = std::move(pending.front());
            pending.pop_front();
            callback(Outcome);
        }
    }

private:
    std::deque<OnResult> pending;
};

}  // namespace vallundo
