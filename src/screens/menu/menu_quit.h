#pragma once

#include "gui3d/gui3d_popup_manager.h"

namespace vallundo {

/// Escape on the bare menu asks whether to close the game.
class MainMenuQuit final : public Component {
public:
    bool buttonEscape = false;

private:
    void Tick() override;
    void OnClose(GUI3DPopupResult result);

    bool adapterBackHeld = false;  ///< The pad adapter's B was down last frame.
};

/// Polls the back key while the menu shows and leaves quitting to MainMenuQuit.
class ExitGame final : public Component {
public:
    void OnExit(GUI3DPopupResult result);

private:
    void Tick() override;
};

}  // namespace vallundo
