#pragma once

#include <string>
#include <vector>

#include "gui3d/controls/gui3d_button.h"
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

}  // namespace vallundo
