#include "run/tutorial/tutorial_door.h"

#include "avatar/player/player_avatar.h"
#include "run/tutorial/tutorial_track_generator.h"

namespace vallundo {

REGISTER_COMPONENT(TutorialDoor);

void TutorialDoor::OnHitByAvatar(Avatar& avatar, Collider* /*collider*/) {
    if (passed || dynamic_cast<PlayerAvatar*>(&avatar) == nullptr) {
        return;
    }
    passed = true;
    if (TutorialTrackGenerator* generator = TutorialTrackGenerator::Instance()) {
        generator->StepEndReached();
    }
}

}  // namespace vallundo
