#pragma once

#include <string>
#include <vector>

#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_slide_transitions.h"
#include "gui3d/gui3d_transition_manager.h"

namespace vallundo {

class GUI3DObject;

/// Pulses the colour of its object's material between two colours.
class TextGlow final : public Component {
public:
    Color Color1 = Color::WHITE;
    Color Color2 = Color::WHITE;
    float Timer = 2.0f;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void Tick() override;

    Color sourceColor, destColor;
    float currentTimer = 0.0f;
};

/// Pulses a button while the menu is in one of the given states; a Timer of 0 gives a steady highlight.
class GlowWhenInState final : public Component {
public:
    Color GlowColor{1.0f, 0.0f, 0.0f, 1.0f};
    std::vector<std::string> GlowStates;
    float Timer = 2.0f;

    void Describe(Fields& fields) override;
    bool Glowing() const { return glowing; }

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;
    void OnStateChanged(const std::string& state);
    void SetButtonColor(Color color);

    Ref<GUI3DButton> button;
    Ref<GUI3DTransitionManager> manager;
    bool glowing = false;
    Color sourceColor, destColor;
    float currentTimer = 0.0f;
};

/// Greys the GUI objects below it whenever their screen is not the one in front.
class DarkenObjectsOnBackground final : public Component {
public:
    Color BackgroundColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::vector<std::string> ForegroundStates;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnStateChanged(const std::string& state);

    std::vector<Ref<GUI3DObject>> objects;
    std::vector<Color> colors;
    Ref<GUI3DTransitionManager> listened;
};

/// The logo's slide, which follows every collapse and expand of the menu panel that starts while the logo is at rest.
class LogoTransition final : public GUI3DMenuSlideTransition {
public:
    Ref<GUI3DMenuSlideTransition> MainMenuTransition;

    void Describe(Fields& fields) override;
    void OnResetTransition() override;
    void OnUpdate() override;

private:
    States lastMainMenuState = States::Intro;
};

/// Collapses or expands the menu panel that it lies on, shows or hides extra transitions with it, and points its
/// arrow the way the next release will move the panel.
class ExpandButton final : public ReleaseBehaviour<GUI3DButton> {
public:
    std::vector<Ref<GUI3DTransition>> ExecTransitions;
    Ref<GUI3DObject> Arrow;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
    void OrientArrow();
    void AwaitEnd(GUI3DTransition& moving);
    void OnMotionEnd(const GUI3DOnTransitionEndEvent& event);

    Ref<GUI3DMenuSlideTransition> transition;
};

}  // namespace vallundo
