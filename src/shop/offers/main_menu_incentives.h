#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

/// The offers shown on the way into the main menu.
// TODO(shop): the daily reward, pending earnings and new-challenge popups; until then it leads straight on.
class MainMenuIncentives final : public Component {
private:
    void OnCreated() override;
    void OnStateChanged(const std::string& state);
};

}  // namespace vallundo
