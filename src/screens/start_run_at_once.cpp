#include "core/startup/loader.h"

namespace vallundo {

// TODO(screens): stands in for the main menu; remove it with the real one.
class StartRunAtOnce final : public Component {
    void OnFirstFrame() override { Loader::LoadLevel(Loader::IN_GAME); }
};

REGISTER_COMPONENT(StartRunAtOnce);

}  // namespace vallundo
