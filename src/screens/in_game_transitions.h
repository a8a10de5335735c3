#pragma once

#include "gui3d/gui3d_transition_manager.h"

namespace vallundo {

/// The run scene's screens and every named way between them.
class InGameTransitions final : public GUI3DTransitionList {
public:
    void LoadList(GUI3DTransitionManager& manager) override;

    /// The mission-complete screen of this picture: a square one has a screen of its own. The desktop keeps its
    /// picture at 4:3 or wider, a square window showing it between bars, so there the ordinary screen is chosen.
    static const char* MissionCompleteScreen(int width, int height);
};

}  // namespace vallundo
