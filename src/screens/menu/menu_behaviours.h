#pragma once

#include <string>

#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_checkbox.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_popup_manager.h"

namespace vallundo {

/// Escape on the bare menu asks whether to close the game.
class MainMenuQuit final : public Component {
public:
    bool buttonEscape = false;

private:
    void Tick() override;
    void OnClose(GUI3DPopupResult result);
};

/// The "RateUs" popup: Yes opens the game's store page, No never asks again, and Cancel asks later, or never with
/// the box ticked that shows once the question has come before.
class RateUsPopUp final : public Component {
public:
    Ref<GUI3DPopup> popup;
    std::string URL_IPhone = "https://apps.apple.com/app/vallundo";
    std::string URL_Android = "market://details?id=com.vallundo.game";
    Ref<GUI3DCheckbox> DontShowAgain;

    void Describe(Fields& fields) override;
    void OnClose(GUI3DPopupResult result);

private:
    void OnActivated() override;
    void OnDeactivated() override;
};

/// Shows its object only on square screens with Enable, or only on the others without.
class DisableOnSquareAspectRatio final : public Component {
public:
    bool Enable = false;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
};

/// Opens the page of our other games.
class MoreGamesButton final : public Component {
public:
    std::string androidURL;
    Ref<GUI3DButton> button;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRelease(const GUI3DOnReleaseEvent& event);
};

/// Keeps the hero of the credits running.
class PimoPlayAnim final : public Component {
private:
    void OnFirstFrame() override;
};

/// Carries the credits' music ids; the scene's sound list plays them.
class PlayMusicCredits final : public Component {
public:
    int Intro = 0;
    int Loop = 1;
    bool musicStarted = false;

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
    void Tick() override;
};

}  // namespace vallundo
