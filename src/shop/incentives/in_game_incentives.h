#pragma once

#include <string>

#include "engine/scene/component.h"
#include "gui3d/gui3d_popup.h"

namespace vallundo {

class GUI3DTransitionManager;
class Incentive;

/// The hints and shop suggestions after a run. In the screen state IncentivesState it shows the incentive that is
/// due, or a full-screen ad when one is due instead, and then leads on with "GoNext".
class InGameIncentives final : public Component {
public:
    static constexpr int PRIORITY_UNIQUE = 1;
    static constexpr int PRIORITY_MISSION = 2;
    static constexpr int PRIORITY_INTERSTICIAL = 3;
    static constexpr int PRIORITY_LOCATION = 4;
    static constexpr int LEVEL_FOR_INTERSTITIAL = 5;
    static constexpr int PLAYS_COUNT_FOR_INTERSTITIAL = 5;
    static constexpr float TimeOut = 5.0f;  ///< Seconds of real time that a full-screen ad may take to close.

    std::string IncentivesState = "Incentives";

    void Describe(Fields& fields) override;

    void OnChangeState(const std::string& state);
    /// Whether a full-screen ad replaces the incentive now: every fifth run, and after each level-up from level 5.
    bool MustShowInterstitial();
    /// The ad that is due: the offer wall's full-screen ad, or, where the backend says so, a video when one is ready.
    void ShowDueAd();
    void ShowFullScreenAd();
    void OnInterstitialClose();
    void OnVideoClose(bool shown);
    void OnClose(GUI3DPopupResult result);
    /// Whether a "Yes" to it runs its transition here: one to the shop needs the scene's shop screen.
    static bool LeadsSomewhere(const Incentive& incentive);

    // Each opens a tab of the shop once "GoShop" has run.
    void OnShopTransitionEndSwitchToSnowball(bool success);
    void OnShopTransitionEndSwitchToSnowmobile(bool success);
    void OnShopTransitionEndSwitchToJetpack(bool success);
    void OnShopTransitionEndSwitchToMagnet(bool success);
    void OnShopTransitionEndSwitchToLuckyBreak(bool success);
    void OnShopTransitionEndSwitchToWarp(bool success);
    void OnShopTransitionEndSwitchToShield(bool success);
    void OnShopTransitionEndSwitchToEarlyStart(bool success);
    void OnShopTransitionEndSwitchToSkullyMultiplier(bool success);
    void OnShopTransitionEndSwitchToDarkTunnels(bool success);
    void OnShopTransitionEndSwitchToTabWithSomethingToBuyInSkullies(bool success);
    void OnShopTransitionEndSwitchToTabWithSomethingToBuyInBucks(bool success);

private:
    void OnFirstFrame() override;
    void Tick() override;
    void RegisterIncentives();
    void GoNext() const;
    GUI3DTransitionManager* Transitions() const;

    std::string lastState;
    int lastLevel = 0;
    int playsCount = 0;
    bool waitingInterstitial = false;
    float lastTime = 0.0f;
};

}  // namespace vallundo
