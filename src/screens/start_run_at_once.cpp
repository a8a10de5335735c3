#include "core/startup/loader.h"
#include "run/level_start_preferences.h"

namespace vallundo {

// TODO(screens): stands in for the main menu; remove it with the real one.
class StartRunAtOnce final : public Component {
    void OnFirstFrame() override {
        // As the menu's play button does.
        LevelStartPreferences::SelectLocation(LevelStartPreferences::Location(), LevelStartPreferences::Difficulty());
        Loader::LoadLevel(Loader::IN_GAME);
    }
};

REGISTER_COMPONENT(StartRunAtOnce);

}  // namespace vallundo
