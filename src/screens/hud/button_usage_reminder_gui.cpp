/*
 * Shows one of two button hints at a time, pulses its button and takes it away when its time runs
 * out. ShowLeft and ShowRight set the blink flag, pulse clock and countdown that Tick then
 * advances, and Hide clears them. Requests made before the first Tick are parked and replayed by
 * it. LateTick feeds the rider's presses into the same PressEvent that a tap on the hint raises,
 * so both end the pulse through OnLeftPress or OnRightPress; the panel itself stays until the
 * countdown ends or the other side is shown.
 */
#include "screens/hud/button_usage_reminder_gui.h"

#include "engine/base/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "screens/hud/button_pulse.h"

namespace vallundo {

REGISTER_COMPONENT(ButtonUsageReminderGUI);

void ButtonUsageReminderGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("leftButtonTransition", leftButtonTransition);
    fields.Add("rightButtonTransition", rightButtonTransition);
    fields.Add("leftButton", leftButton);
    fields.Add("rightButton", rightButton);
    fields.Add("leftText", leftText);
    fields.Add("rightText", rightText);
    fields.Add("curve", curve);
    fields.Add("blinkTime", blinkTime);
}

void ButtonUsageReminderGUI::Initialize() {
    if (leftButton) {
        // The resting scale is read before any pulse has touched the button. Each later scale is
        // computed from it, so pulses never build on one another.
        leftScale = leftButton->GetTransform().LocalScale();
        leftButton->PressEvent.Add({this, &ButtonUsageReminderGUI::OnLeftPress});
    }
    if (rightButton) {
        rightScale = rightButton->GetTransform().LocalScale();
        rightButton->PressEvent.Add({this, &ButtonUsageReminderGUI::OnRightPress});
    }
    if (leftButtonTransition) {
        leftButtonTransition->StartOutroTransition();
    }
    if (rightButtonTransition) {
        rightButtonTransition->StartOutroTransition();
    }
}

void ButtonUsageReminderGUI::Destroy() {
    if (leftButton) {
        leftButton->PressEvent.Remove({this, &ButtonUsageReminderGUI::OnLeftPress});
    }
    if (rightButton) {
        rightButton->PressEvent.Remove({this, &ButtonUsageReminderGUI::OnRightPress});
    }
}

void ButtonUsageReminderGUI::ShowLeft(std::string_view text, float time) {
    if (!stepped) {
        // The text is copied because the caller's view may not outlive the wait. There is one
        // slot, so a later request, left or right, replaces an earlier one.
        pending = Request{false, std::string(text), time};
        return;
    }
    if (leftButtonTransition) {
        leftButtonTransition->StartIntroTransition();
    }
    if (rightButtonTransition) {
        rightButtonTransition->StartOutroTransition();
    }
    if (leftButton) {
        leftButton->GetTransform().SetLocalScale(leftScale);
    }
    leftBlink = true;
    rightBlink = false;
    leftBlinkTime = 0.0f;
    hideTime = time;
    // Marks this frame so that the press which brought the hint in cannot end its pulse at once.
    runButtons.HintShown();
    if (leftText) {
        leftText->SetText(text);
    }
}

void ButtonUsageReminderGUI::ShowRight(std::string_view text, float time) {
    if (!stepped) {
        pending = Request{true, std::string(text), time};
        return;
    }
    if (rightButtonTransition) {
        rightButtonTransition->StartIntroTransition();
    }
    if (leftButtonTransition) {
        leftButtonTransition->StartOutroTransition();
    }
    if (rightButton) {
        rightButton->GetTransform().SetLocalScale(rightScale);
    }
    rightBlink = true;
    leftBlink = false;
    rightBlinkTime = 0.0f;
    hideTime = time;
    runButtons.HintShown();
    if (rightText) {
        rightText->SetText(text);
    }
}

void ButtonUsageReminderGUI::Hide() {
    // A request still waiting is dropped too, or the first Tick would show a hint that was already
    // called off.
    pending.reset();
    leftBlink = false;
    rightBlink = false;
    if (leftButton) {
        leftButton->GetTransform().SetLocalScale(leftScale);
    }
    if (rightButton) {
        rightButton->GetTransform().SetLocalScale(rightScale);
    }
    if (leftButtonTransition) {
        leftButtonTransition->StartOutroTransition();
    }
    if (rightButtonTransition) {
        rightButtonTransition->StartOutroTransition();
    }
    hideTime = -1.0f;
}

void ButtonUsageReminderGUI::OnLeftPress(const GUI3DOnPressEvent&) {
    if (leftButton) {
        EndPulse(*leftButton, leftScale, leftBlink);
    }
}

void ButtonUsageReminderGUI::OnRightPress(const GUI3DOnPressEvent&) {
    if (rightButton) {
        EndPulse(*rightButton, rightScale, rightBlink);
    }
}

namespace {

/// A hidden button keeps its whole panel hidden. Its words switch their own drawing back on when the HUD comes back
/// after a lost life, which left them floating without the pill behind them until the next reminder.
void KeepHidden(GUI3DTransition* transition, const GUI3DText* text) {
    // A transition can still read Hide while its start is pending. It is about to come in, so its
    // renderers are left alone.
    if (transition == nullptr || text == nullptr || transition->CurrentState != GUI3DTransition::States::Hide ||
        transition->IsStartPending()) {
        return;
    }
    const Renderer* drawn = text->GetComponent<Renderer>();
    if (drawn != nullptr && drawn->Enabled()) {
        transition->EnableRenderers(false);
    }
}

}  // namespace

void ButtonUsageReminderGUI::LateTick() {
    runButtons.PassOn(leftButton.Get(), rightButton.Get());
    KeepHidden(leftButtonTransition.Get(), leftText.Get());
    KeepHidden(rightButtonTransition.Get(), rightText.Get());
}

void ButtonUsageReminderGUI::ShowWhenReady(Request request) {
    if (request.right) {
        ShowRight(request.text, request.hideTime);
    } else {
        ShowLeft(request.text, request.hideTime);
    }
}

void ButtonUsageReminderGUI::Tick() {
    if (!stepped) {
        stepped = true;
        if (pending) {
            // The request is taken out and the slot emptied before it is shown. `stepped` is
            // already true here, so ShowLeft or ShowRight runs in full instead of parking it
            // again.
            const Request request = std::move(*pending);
            pending.reset();
            ShowWhenReady(request);
        }
    }
    const float dt = Time::DeltaTime();
    // PulseButton holds the resting size for a period of zero or less, so a missing blink time
    // falls back to one second to keep the button pulsing.
    const float period = blinkTime > 0.0f ? blinkTime : 1.0f;
    if (leftBlink && leftButton) {
        PulseButton(*leftButton, leftScale, leftBlinkTime, dt, curve, period);
    }
    if (rightBlink && rightButton) {
        PulseButton(*rightButton, rightScale, rightBlinkTime, dt, curve, period);
    }
    // A negative time means no countdown, so a hint shown with -1 stays until Hide or the other
    // side replaces it. With 10, the hint goes on the step that takes the rest below zero, and
    // Hide sets -1 again so that this runs once.
    if (hideTime >= 0.0f) {
        hideTime -= dt;
        if (hideTime < 0.0f) {
            Hide();
        }
    }
}

}  // namespace vallundo
