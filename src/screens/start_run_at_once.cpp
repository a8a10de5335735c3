#include "core/startup/loader.h"
#include "run/level_start_preferences.h"
#include "run/tutorial/tutorial_track_generator.h"

namespace vallundo {

// TODO(screens): stands in for the main menu; remove it with the real one.
class StartRunAtOnce final : public Component {
    void OnFirstFrame() override {
        // As the menu's play button does.
        LevelStartPreferences::SelectLocation(LevelStartPreferences::Location(), LevelStartPreferences::Difficulty());
        // As the instant-action button does: a profile that never played starts with the tutorial.
        TutorialTrackGenerator::RequestForFirstPlay();
        Loader::LoadLevel(Loader::IN_GAME);
    }
};

REGISTER_COMPONENT(StartRunAtOnce);

}  // namespace vallundo
