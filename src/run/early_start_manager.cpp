/*
 * Starts the early start offer when a run is reset, provided that the transition is set and the
 * player owns at least one. During the tutorial the offer waits for the generator's finish event
 * instead.
 */
#include "run/early_start_manager.h"

#include "avatar/avatar_inventory.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_transition.h"
#include "run/tutorial/tutorial_track_generator.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(EarlyStartManager);

void EarlyStartManager::Describe(Fields& fields) {
    fields.Add("EarlyStartTransition", EarlyStartTransition);
}

void EarlyStartManager::Reset() {
    PlayerAvatar* player = CharHelper::GetAvatar();
    if (!EarlyStartTransition || player == nullptr || player->GetInventory()->GetEarlyStarts() <= 0) {
        return;
    }
    const bool tutorial = TrackManager::IsAvailable() && TrackManager::Instance()->TutorialActive();
    // An active tutorial without a generator has no event to wait for, so the offer then comes at
    // once.
    if (TutorialTrackGenerator* generator = tutorial ? TutorialTrackGenerator::Instance() : nullptr) {
        // Removing first keeps repeated resets during one tutorial from adding the handler twice.
        generator->OnTutorialFinish.Remove({this, &EarlyStartManager::OnTutorialFinish});
        generator->OnTutorialFinish.Add({this, &EarlyStartManager::OnTutorialFinish});
        return;
    }
    EarlyStartTransition->StartOnActivate = true;
    EarlyStartTransition->StartIntroTransition();
}

// Unsubscribes first, so that a later finish does not bring the offer again unless Reset has asked
// for it.
void EarlyStartManager::OnTutorialFinish() {
    if (TutorialTrackGenerator* generator = TutorialTrackGenerator::Instance()) {
        generator->OnTutorialFinish.Remove({this, &EarlyStartManager::OnTutorialFinish});
    }
    if (EarlyStartTransition) {
        EarlyStartTransition->StartIntroTransition();
    }
}

}  // namespace vallundo
