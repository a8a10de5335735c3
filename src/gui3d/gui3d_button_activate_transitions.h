#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "gui3d/gui3d_events.h"

namespace vallundo {

class GUI3D;
class GUI3DButton;
class GUI3DTransition;

/// Wires a button in scene data to panel animations and one screen action: on release it plays the animations and,
/// once they have all ended, loads a scene, shows a screen or restores the last saved screen state.
class GUI3DButtonActivateTransitions : public Component {
public:
    std::vector<Ref<GUI3DTransition>> StartInTransition;   ///< Their intros play.
    std::vector<Ref<GUI3DTransition>> ToggleTransition;    ///< They toggle.
    std::vector<Ref<GUI3DTransition>> StartOutTransition;  ///< Their outros play.
    Ref<vallundo::GUI3D> SwitchToGUI;
    bool DeactivateOnChangeGUI = true;  ///< Showing SwitchToGUI switches the other screens' input off.
    bool HideOnChangeGUI = false;
    bool SaveCurrentState = false;  ///< Only with SwitchToGUI.
    bool RestoreLastGUIState = false;
    std::string LoadScene;
    bool LoaderScreen = true;
    bool Fade = true;
    bool FadeOutMusic = true;

    void Describe(Fields& fields) override;

    /// Asked at every release that no earlier handler cancelled; false ignores it.
    virtual bool CheckIfEnabled() { return true; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    /// What a release does once it is let through: the animations, then the screen action.
    void Act();

private:
    void OnRelease(const GUI3DOnReleaseEvent& event);
    void OnTransitionEnd(const GUI3DOnTransitionEndEvent& event);
    /// afterAnimations: the music fades only through the sound manager.
    void ScreenAction(bool afterAnimations);
    void Load();
    void Await(GUI3DTransition& transition);

    Ref<GUI3DButton> button;
    int transitions = 0;
};

}  // namespace vallundo
