#pragma once

#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_interactive_object.h"

namespace vallundo {

class GUI3DPopFrontTransition;
class GUI3DPadController;

/// Clicks on every release of the control on its object, with the click of the scene's sound table.
class ButtonSound final : public Component {
public:
    Ref<GUI3DInteractiveObject> button;  ///< Unset: the one on the same object.

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRelease(const GUI3DOnReleaseEvent& event);
};

/// Pops with the pop of the scene's sound table whenever the pop on its object plays its intro.
class PopFrontSound final : public Component {
public:
    Ref<GUI3DPopFrontTransition> transition;  ///< Unset: the one on the same object.

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTransitionStart(const GUI3DOnTransitionStartEvent& event);
    void PlayIfIntro();
};

/// Switches the pad navigation off in the states where the run is played, and on in every other.
class PadControllerEnabler final : public Component {
public:
    Ref<GUI3DPadController> padController;  ///< Unset: the one on the same object.

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void OnStateChanged(const std::string& state);
};

}  // namespace vallundo
