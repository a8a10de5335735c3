#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/singleton.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "gui3d/gui3d_events.h"
#include "screens/hud/button_pulse.h"

namespace vallundo {

class GUI3DButton;
class GUI3DText;
class GUI3DTransition;

/// Reminds the player of one of the run's buttons: its panel comes in with a word, and the button pulses until the
/// run's button (a half of the screen, a key or a pad's button) or the reminder itself is pressed.
class ButtonUsageReminderGUI final : public ComponentSingletonGUI3D<ButtonUsageReminderGUI> {
public:
    Ref<GUI3DTransition> leftButtonTransition;
    Ref<GUI3DTransition> rightButtonTransition;
    Ref<GUI3DButton> leftButton;
    Ref<GUI3DButton> rightButton;
    Ref<GUI3DText> leftText;
    Ref<GUI3DText> rightText;
    Curve curve;
    float blinkTime = 1.0f;

    void Describe(Fields& fields) override;

    void ShowLeft(std::string_view text, float hideTime);
    void ShowRight(std::string_view text, float hideTime);
    /// "Hold" on the right button for 10 s.
    void ShowSprintReminder() { ShowRight("Hold", 10.0f); }
    void Hide();
    bool LeftBlinking() const { return leftBlink; }
    bool RightBlinking() const { return rightBlink; }

private:
    void Initialize() override;
    void Destroy() override;
    void Tick() override;
    void LateTick() override;
    void OnLeftPress(const GUI3DOnPressEvent& event);
    void OnRightPress(const GUI3DOnPressEvent& event);

    /// A reminder asked for while the scene is still being made, as the run's start does under the opening film:
    /// the buttons' transitions are not set up yet and would put it back to hidden, so it waits for the first step.
    struct Request {
        bool right = true;
        std::string text;
        float hideTime = -1.0f;
    };
    void ShowWhenReady(Request request);
    std::optional<Request> pending;
    bool stepped = false;
    RunButtonPresses runButtons;

    bool leftBlink = false;
    bool rightBlink = false;
    Vec3 leftScale{1.0f};
    Vec3 rightScale{1.0f};
    float leftBlinkTime = 0.0f;
    float rightBlinkTime = 0.0f;
    float hideTime = -1.0f;
};

}  // namespace vallundo
