/*
 * Asks for confirmation when Escape or the adapter's B button is pressed on the bare main menu,
 * and quits on Yes.
 */
#include "screens/menu/menu_quit.h"

#include "core/startup/host_adapters.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_transition_manager.h"

namespace vallundo {

REGISTER_COMPONENT(MainMenuQuit);
REGISTER_COMPONENT(ExitGame);

void MainMenuQuit::Tick() {
    const bool adapterBack =
        MogaInput::IsAvailable() && MogaInput::Instance()->IsConnected() && MogaInput::Instance()->GetButtonB();
    // The adapter reports B for as long as it is held, so only the tick on which it goes down
    // counts: held for three ticks, it fires on the first alone.
    buttonEscape = Input::WasPressed(Key::Escape) || (adapterBack && !adapterBackHeld);
    // Updated before the early return, so a B pressed on another screen and still held does not
    // raise the question on reaching the menu.
    adapterBackHeld = adapterBack;
    GUI3DTransitionManager* transitions = GUI3DManager::SceneTransitions();
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (!buttonEscape || transitions == nullptr || popups == nullptr || transitions->CurrentState() != "MainMenu" ||
        popups->CurrentPopup() != nullptr) {
        return;
    }
    popups->ShowPopup("Confirm", "Are you sure you want to close the game?", {this, &MainMenuQuit::OnClose});
}

void MainMenuQuit::OnClose(GUI3DPopupResult result) {
    if (result == GUI3DPopupResult::Yes) {
        Application::Quit();
    }
}

// Nothing answers the question through this component: MainMenuQuit asks it and quits.
void ExitGame::OnExit(GUI3DPopupResult /*result*/) {}

void ExitGame::Tick() {
    // The menu's own quit confirmation answers the back key.
    if (GUI3DManager::IsAvailable() && GUI3DManager::Instance()->IsActive("MainMenu")) {
        Input::WasPressed(Key::Escape);
    }
}

}  // namespace vallundo
