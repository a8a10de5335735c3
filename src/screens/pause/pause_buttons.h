#pragma once

#include "core/singleton.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_popup_manager.h"

namespace vallundo {

class GUI3DButton;
class GUI3DInteractiveObject;
class GUI3DText;
class Transform;
class GUI3DTransition;

/// The HUD's pause: its release pauses the run and opens the menu of the game mode. The start button of a pad
/// releases it too.
class PauseButton final : public ReleaseBehaviour<GUI3DInteractiveObject> {
private:
    void Tick() override;
    void OnRelease(const GUI3DOnReleaseEvent& event) override;

    bool adapterMenuHeld = false;  ///< The pad adapter's start or select was down last frame.
};

/// Goes on with the run, after the countdown where the scene has one.
class ResumeGameButton final : public ReleaseBehaviour<GUI3DInteractiveObject> {
private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// A back button of the pause menus: it goes on with the run only from one of them.
class ResumeGameBackButton final : public ReleaseBehaviour<GUI3DButton> {
private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// Asks for another difficulty.
class ChangeDifficultyButton final : public ReleaseBehaviour<GUI3DButton> {
private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// Leaves for the main menu, after a yes to "ExitGame" when confirmLoad is set.
class MainMenuButton final : public ReleaseBehaviour<GUI3DButton> {
public:
    bool confirmLoad = true;

    void Describe(Fields& fields) override;
    void GoMainMenu();

private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
    void OnPopupClosed(GUI3DPopupResult result);
};

/// Starts the run again: in place under a white flash, or by loading the scene when its setup has changed.
class ResetButton final : public ReleaseBehaviour<GUI3DButton> {
public:
    bool confirmReset = false;

    void Describe(Fields& fields) override;
    void Reset();

private:
    void OnActivated() override;
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
    void OnPopupClosed(GUI3DPopupResult result);
    void OnFadedOut();
    /// In a reply match: whether the match has a try left.
    static bool ReplyMatchHasRetries();
};

/// The 3-2-1 before play goes on. It runs on GUI time, while the game is still paused.
class ResumeCountDownGUI final : public ComponentSingletonGUI3D<ResumeCountDownGUI> {
public:
    static constexpr int DURATION = 3;
    static constexpr float TIME_MULTIPLIER = 1.25f;

    Ref<GUI3DTransition> transition;
    Ref<GUI3DText> text;

    void Describe(Fields& fields) override;
    void ResumeGame();
    bool IsCounting() const { return counting; }
    float Countdown() const { return countdown; }

private:
    void OnFirstFrame() override;
    void Tick() override;
    void Finish();

    bool counting = false;
    float countdown = 0.0f;
    float startingScale = 1.0f;
    int lastDigit = 0;
    Ref<Transform> textTransform;  ///< The digit's node, which shrinks through each second.
};

}  // namespace vallundo
