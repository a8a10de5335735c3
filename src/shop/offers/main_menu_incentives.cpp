/*
 * Waits for the state "Incentives" and answers it by executing "GoMainMenu" through the
 * GUI3DManager, if there is one. The subscription is made on creation, provided that GetComponent
 * finds a transition manager.
 */
#include "shop/offers/main_menu_incentives.h"

#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_transition_manager.h"

namespace vallundo {

REGISTER_COMPONENT(MainMenuIncentives);

void MainMenuIncentives::OnCreated() {
    if (GUI3DTransitionManager* transitions = GetComponent<GUI3DTransitionManager>()) {
        transitions->OnChangeState.Add({this, &MainMenuIncentives::OnStateChanged});
    }
}

void MainMenuIncentives::OnStateChanged(const std::string& state) {
    if (state == "Incentives" && GUI3DManager::IsAvailable()) {
        GUI3DManager::Instance()->ExecuteTransition("GoMainMenu", true);
    }
}

}  // namespace vallundo
