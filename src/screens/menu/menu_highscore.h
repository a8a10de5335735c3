#pragma once

#include "core/singleton.h"

namespace vallundo {

class GUI3DText;

/// The best score on the menu.
class MainMenuHighscoreGUI final : public ComponentSingletonGUI3D<MainMenuHighscoreGUI> {
public:
    Ref<GUI3DText> text;

    void Describe(Fields& fields) override;
    void RefreshHighscore();

private:
    void Initialize() override;
    void OnActivated() override;
};

/// Shows its object only once there is a best score to show.
class HighscoreGUIEnabler final : public Component {
private:
    void OnActivated() override;
};

/// Kept for scenes that carry it; it does nothing.
class SetHighscoreValue final : public Component {};

}  // namespace vallundo
