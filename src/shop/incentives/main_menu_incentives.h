#pragma once

#include <string>

#include "engine/scene/component.h"
#include "gui3d/gui3d_popup.h"
#include "shop/offers/daily_reward_mgr.h"

namespace vallundo {

class GUI3DTransitionManager;

/// The popups on the way into the main menu: pays the daily reward, then, in the state IncentivesState, shows what
/// is due one after another and leads on with "GoMainMenu".
class MainMenuIncentives final : public Component {
public:
    std::string IncentivesState = "Incentives";

    void Describe(Fields& fields) override;

    void OnClose(GUI3DPopupResult result);
    const DailyRewardMgr& DailyReward() const { return dailyRewardManager; }

private:
    void OnCreated() override;
    void Tick() override;
    void RegisterIncentives();
    void ShowNextOrLeave();
    GUI3DTransitionManager* Transitions() const;

    bool firstUpdate = true;
    DailyRewardMgr dailyRewardManager;
};

}  // namespace vallundo
