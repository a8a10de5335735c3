/*
 * Scales a hinted button around its resting size, and turns the rider's brake and jump presses
 * into press events on the left and right buttons. A hint calls HintShown as it comes in and
 * PassOn from its late step; the events raised there reach the buttons' own handlers, which can
 * then call EndPulse.
 */
#include "screens/hud/button_pulse.h"

#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_input.h"
#include "character/char_helper.h"
#include "engine/base/time.h"
#include "engine/scene/transform.h"
#include "gui3d/controls/gui3d_button.h"

namespace vallundo {

namespace {

const PlayerAvatarInput* RiderInput() {
    const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    return player != nullptr ? dynamic_cast<const PlayerAvatarInput*>(player->GetInput()) : nullptr;
}

}  // namespace

void PulseButton(GUI3DButton& button, Vec3 restScale, float& time, float delta, const Curve& curve, float period) {
    time += delta;
    // `time` is not wrapped here, so later blinks evaluate past 1: 1.5 s over a period of 1 s asks
    // the curve for 1.5. The check on the period also avoids a division by zero.
    const float shape = curve.IsEmpty() || period <= 0.0f ? 1.0f : curve.Evaluate(time / period);
    button.GetTransform().SetLocalScale(restScale * shape);
}

void EndPulse(GUI3DButton& button, Vec3 restScale, bool& blinking) {
    if (!blinking) {
        return;
    }
    blinking = false;
    button.GetTransform().SetLocalScale(restScale);
}

void RunButtonPresses::HintShown() {
    shownFrame = Time::FrameCount();
}

bool RunButtonPresses::PressesCount() const {
    return Time::FrameCount() != shownFrame;
}

void RunButtonPresses::PassOn(GUI3DButton* left, GUI3DButton* right) const {
    const PlayerAvatarInput* input = PressesCount() ? RiderInput() : nullptr;
    if (input == nullptr) {
        return;
    }
    if (left != nullptr && input->BrakePressedThisFrame()) {
        left->PressEvent.Raise(GUI3DOnPressEvent(left));
    }
    if (right != nullptr && input->JumpPressedThisFrame()) {
        right->PressEvent.Raise(GUI3DOnPressEvent(right));
    }
}

}  // namespace vallundo
