/*
 * Subscribes to the transition manager that GetComponent finds and answers the state "Incentives"
 * by executing "GoNext" at once. Without a transition manager it never subscribes, and without a
 * GUI3DManager it ignores the state.
 */
#include "shop/offers/in_game_incentives.h"

#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_transition_manager.h"

namespace vallundo {

REGISTER_COMPONENT(InGameIncentives);

void InGameIncentives::OnCreated() {
    GUI3DTransitionManager* transitions = GetComponent<GUI3DTransitionManager>();
    if (transitions != nullptr) {
        transitions->OnChangeState.Add({this, &InGameIncentives::OnStateChanged});
    }
}

void InGameIncentives::OnStateChanged(const std::string& state) {
    if (state == "Incentives" && GUI3DManager::IsAvailable()) {
        GUI3DManager::Instance()->ExecuteTransition("GoNext", true);
    }
}

}  // namespace vallundo
