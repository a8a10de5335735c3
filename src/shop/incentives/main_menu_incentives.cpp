/*
 * Runs the chain of popups between entering the incentives state and the main menu. Creation
 * settles the daily reward, then registers the incentives with IncentivesManager. The first Tick
 * in the right state starts the chain: ShowNextOrLeave shows a due incentive, and OnClose either
 * follows that incentive's transition or asks again. When nothing is due, "GoMainMenu" ends the
 * chain.
 */
#include "shop/incentives/main_menu_incentives.h"

#include "challenges/pimo_mob_data.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_transition_manager.h"
#include "online/startup_info_manager.h"
#include "shop/incentives/incentives_manager.h"
#include "shop/incentives/priority_evaluators.h"

namespace vallundo {
namespace {

/// Leaving for these goes through the menu first, so that their back button lands there.
bool LeavesThroughMenu(const std::string& transition) {
    return transition == "GoMob" || transition == "GoVersus" || transition == "GoVersusPendingMatchesList";
}

// AddIncentive does nothing without a manager in the scene, so one must be there before this
// component is created; otherwise the later check finds nothing due.
void Register(const char* name, int priority, int maxConsecutiveCount, int maxCountPerSession, const char* popup,
              std::shared_ptr<PriorityEvaluator> evaluator, std::vector<std::any> params = {},
              std::optional<std::string> transition = std::nullopt) {
    Incentive::Setup setup;
    setup.MaxConsecutiveCount = maxConsecutiveCount;
    setup.MaxCountPerSession = maxCountPerSession;
    setup.MinPlaysBetween = 0;
    setup.Popup = popup;
    setup.PenaltyPerView = 0;
    setup.OverrideGlobalRules = true;
    setup.PriorityEval = std::move(evaluator);
    setup.PopupParams = std::move(params);
    setup.TransitionToExecute = std::move(transition);
    IncentivesManager::AddIncentive(std::make_shared<Incentive>(name, nullptr, priority, std::move(setup)));
}

}  // namespace

REGISTER_COMPONENT(MainMenuIncentives);

void MainMenuIncentives::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("IncentivesState", IncentivesState);
}

void MainMenuIncentives::OnCreated() {
    dailyRewardManager.InitDailyReward();
    RegisterIncentives();
}

void MainMenuIncentives::RegisterIncentives() {
    Register("OfferWallReward", 0, 0, 0, "GettingReward", std::make_shared<TapjoyRewardEvaluator>());
    // The evaluator keeps a reference and the parameter a plain pointer to this member, so neither
    // may be used after the component is gone. The cast fixes the type held in std::any: reading
    // it back must name const DailyRewardMgr*.
    Register("DailyReward", 1, 0, 1, "DailyReward", std::make_shared<DailyRewardEvaluator>(dailyRewardManager),
             {static_cast<const DailyRewardMgr*>(&dailyRewardManager)});
    Register("RateUs", 2, 0, 1, "RateUs", std::make_shared<RateUsEvaluator>(5, 1, 1));
    Register("PendingEarnings", 0, 0, 0, "PendingEarnings", std::make_shared<PendingEarningsEvaluator>());
    // Asked once, at creation: a challenge that arrives later gets no entry. The evaluator asks
    // again at each check, while the popup's parameter stays the one captured here.
    if (std::shared_ptr<PimoMobData> mob = StartupInfoManager::CurrentMob()) {
        Register("NewMob", 21, 1, 0, "NewMobAvailable", std::make_shared<NewMobAvailableEvaluator>(), {mob}, "GoMob");
    }
}

void MainMenuIncentives::Tick() {
    GUI3DTransitionManager* transitions = Transitions();
    if (!firstUpdate || transitions == nullptr || transitions->CurrentState() != IncentivesState) {
        return;
    }
    // Cleared only once the state matches, so earlier ticks keep waiting; from here on OnClose
    // alone continues the chain.
    firstUpdate = false;
    ShowNextOrLeave();
}

void MainMenuIncentives::OnClose(GUI3DPopupResult result) {
    const std::shared_ptr<Incentive> incentive = IncentivesManager::LastIncentive();
    GUI3DTransitionManager* transitions = Transitions();
    // Yes alone is not enough: RateUs has no transition, so agreeing to it moves on to the next
    // popup, while Yes on NewMob leads through "GoMainMenu" to "GoMob".
    if (result != GUI3DPopupResult::Yes || !incentive || !incentive->TransitionToExecute || transitions == nullptr) {
        // The popups chain: each incentive shows at most once for a play count.
        ShowNextOrLeave();
        return;
    }
    const std::string& transition = *incentive->TransitionToExecute;
    if (LeavesThroughMenu(transition)) {
        transitions->ExecuteTransition("GoMainMenu");
        transitions->ExecuteTransition(transition, GUI3DTransitionManager::OnTransitionExecEnd(), true);
        return;
    }
    transitions->ExecuteTransition(transition, incentive->TransitionEndCallback, true);
}

void MainMenuIncentives::ShowNextOrLeave() {
    if (IncentivesManager::CheckForIncentive()) {
        IncentivesManager::ShowCurrentIncentive({this, &MainMenuIncentives::OnClose});
        return;
    }
    if (GUI3DTransitionManager* transitions = Transitions()) {
        transitions->ExecuteTransition("GoMainMenu", GUI3DTransitionManager::OnTransitionExecEnd(), true);
    }
}

GUI3DTransitionManager* MainMenuIncentives::Transitions() const {
    return GetComponent<GUI3DTransitionManager>();
}

}  // namespace vallundo
