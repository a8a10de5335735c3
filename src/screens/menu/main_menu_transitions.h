#pragma once

#include "gui3d/gui3d_transition_manager.h"

namespace vallundo {

/// The main menu's screens and every named way between them. L logs the volatile textures' reference counts.
class MainMenuTransitions final : public GUI3DTransitionList {
public:
    void LoadList(GUI3DTransitionManager& manager) override;

private:
    void Tick() override;
};

/// In the credits scene, "Back" loads the main menu again.
class CreditsTransitions final : public Component {
public:
    Ref<GUI3DTransitionManager> TransitionManager;

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
};

/// From the more-games screen, "LoadMainMenu" loads the main menu again.
class MoreGamesTransitions final : public Component {
public:
    Ref<GUI3DTransitionManager> TransitionManager;

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
};

}  // namespace vallundo
