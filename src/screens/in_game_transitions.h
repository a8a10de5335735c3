#pragma once

#include "gui3d/gui3d_transition_manager.h"

namespace vallundo {

/// The run scene's screens and every named way between them.
class InGameTransitions final : public GUI3DTransitionList {
public:
    void LoadList(GUI3DTransitionManager& manager) override;

    /// The mission-complete screen of this display: a square one has a layout of its own.
    static const char* MissionCompleteScreen(int width, int height);
};

}  // namespace vallundo
