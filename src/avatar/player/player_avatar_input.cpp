/*
 * Reduces the controls to two virtual buttons and a steering value, then maps these to the
 * avatar's actions. OnUpdateInput picks the Android reader or the desktop one; either sets
 * HorizontalRotation and returns the buttons. MapButtons must run after the reader, because its
 * slalom test needs the new steering; it also hands a fuelled vehicle the buttons that it denies
 * the rider. The unmapped buttons are kept with their frame number, so that the pressed-this-frame
 * queries do not depend on the mapping.
 */
#include "avatar/player/player_avatar_input.h"

#include "avatar/avatar.h"
#include "avatar/vehicles/vehicle.h"
#include "character/quality_manager.h"
#include "core/startup/host_adapters.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(PlayerAvatarInput);

namespace {

/// Below this a stick or an axis counts as centred on a phone, where tilt steers.
constexpr float AXIS_DEAD_ZONE = 0.1f;

// On the desktop the keyboard's two buttons have their pad twins, south for X and west for Z: a player with a pad
// in hand rides with the same two buttons.
bool JumpKeyHeld() {
    return Input::IsHeld(Key::X) || Input::IsHeld(PadButton::South);
}

bool JumpKeyPressed() {
    return Input::WasPressed(Key::X) || Input::WasPressed(PadButton::South);
}

bool JumpKeyReleased() {
    return Input::WasReleased(Key::X) || Input::WasReleased(PadButton::South);
}

bool BrakeKeyHeld() {
    return Input::IsHeld(Key::Z) || Input::IsHeld(PadButton::West);
}

bool BrakeKeyPressed() {
    return Input::WasPressed(Key::Z) || Input::WasPressed(PadButton::West);
}

bool ClipOnPadConnected() {
    return MogaInput::IsAvailable() && MogaInput::Instance()->IsConnected();
}

}  // namespace

void PlayerAvatarInput::Describe(Fields& fields) {
    AvatarInput::Describe(fields);
    fields.Add("Curve", Curve);
    fields.Add("UseCurve", UseCurve);
    fields.Add("MaxInputAccelerationY", MaxInputAccelerationY);
    fields.Add("BrakingSlalomInputDeadZone", BrakingSlalomInputDeadZone);
}

// On a phone the curve is applied before the clamp and the scaling in ReadMobile, so it is fed the
// tilt itself, not a value from -1 to 1.
float PlayerAvatarInput::Shaped(float raw) const {
    return UseCurve ? Curve.Evaluate(raw) : raw;
}

void PlayerAvatarInput::OnUpdateInput() {
    const bool touchPlatform = Application::CurrentPlatform() == Platform::Android;
    const Buttons buttons = touchPlatform ? ReadMobile() : ReadKeyboard();
    // Stored before MapButtons and the ignore block, so that JumpPressedThisFrame still reports a
    // press when the jump itself is refused.
    lastButtons = buttons;
    lastButtonsFrame = Time::FrameCount();
    MapButtons(buttons, avatar ? avatar->ActiveVehicle() : nullptr);
    // Comes last, to undo what the reader and MapButtons have just set. Clearing Swipe also
    // discards one kept from an earlier reading.
    if (ignoreMovementInput) {
        HorizontalRotation = 0.0f;
        Swipe = false;
        UseVehicle = false;
        SetJump(false);
        JumpDown = false;
        Brake = false;
        BrakeSlalom = false;
    }
}

bool PlayerAvatarInput::JumpPressedThisFrame() const {
    // lastButtons is not cleared between readings. Without the frame check, a press read in frame
    // 100 would still be reported in frame 105 if no reading came between.
    return lastButtonsFrame == Time::FrameCount() && lastButtons.rightSidePressedFirstTime;
}

bool PlayerAvatarInput::BrakePressedThisFrame() const {
    return lastButtonsFrame == Time::FrameCount() && lastButtons.leftSidePressedFirstTime;
}

PlayerAvatarInput::Buttons PlayerAvatarInput::ReadKeyboard() {
    HorizontalRotation = Shaped(Input::AxisValue(Axis::Horizontal));
    // The pad's north button presses Space too.
    Swipe = Swipe || Input::WasPressed(Key::Space);
    // Filled by position, and every member is a bool, so a new order in Buttons would swap jump
    // and brake without a compile error.
    return {JumpKeyHeld(), JumpKeyPressed(), JumpKeyReleased(), BrakeKeyHeld(), BrakeKeyPressed()};
}

PlayerAvatarInput::Buttons PlayerAvatarInput::ReadMobile() {
    const float axis = Input::AxisValue(Axis::Horizontal);
    float steering = 0.0f;
    Buttons buttons;
    if (QualityManager::IsNvidiaShield()) {
        // A hand-held console: its stick steers and its own buttons jump and brake; the screen is not read.
        steering = std::abs(axis) < AXIS_DEAD_ZONE ? 0.0f : Shaped(axis);
        buttons.rightSidePressed = Input::IsHeld(PadButton::South);
        buttons.rightSidePressedFirstTime = Input::WasPressed(PadButton::South);
        buttons.rightSideReleased = Input::WasReleased(PadButton::South);
        buttons.leftSidePressed = Input::IsHeld(PadButton::West);
        buttons.leftSidePressedFirstTime = Input::WasPressed(PadButton::West);
    } else if (ClipOnPadConnected()) {
        const MogaInput& pad = *MogaInput::Instance();
        steering = Shaped(pad.GetAxisX());
        buttons.rightSidePressed = pad.GetButtonA() || pad.GetButtonR2();
        buttons.rightSidePressedFirstTime = pad.GetButtonADown();
        buttons.rightSideReleased = pad.GetButtonAUp();
        buttons.leftSidePressed = pad.GetButtonB() || pad.GetButtonL2();
        buttons.leftSidePressedFirstTime = pad.GetButtonBDown();
    } else {
        steering = Shaped(Input::Acceleration().x);
        // The stick or the arrows add to the tilt instead of replacing it; the clamp below bounds
        // the sum.
        if (std::abs(axis) >= AXIS_DEAD_ZONE) {
            steering += Shaped(axis);
        }
        buttons.leftSidePressed = BrakeKeyHeld();
        buttons.leftSidePressedFirstTime = BrakeKeyPressed();
        buttons.rightSidePressed = JumpKeyHeld() || Input::IsHeld(Key::Return);
        buttons.rightSidePressedFirstTime = JumpKeyPressed() || Input::WasPressed(Key::Return);
        buttons.rightSideReleased = JumpKeyReleased() || Input::WasReleased(Key::Return);
        // Must follow the assignments above: touches only add to the buttons, and a later
        // assignment would wipe them out.
        ReadTouches(buttons);
    }
    // Scales the limit to exactly 1. With a limit of 0.3, a steering of 0.15 gives 0.5, while 0.45
    // is cut to 0.3 and gives 1.
    HorizontalRotation = Clamp(steering, -MaxInputAccelerationY, MaxInputAccelerationY) / MaxInputAccelerationY;
    return buttons;
}

void PlayerAvatarInput::ReadTouches(Buttons& buttons) {
    const int halfWidth = Screen::Width() / 2;
    for (const Touch& touch : Input::Touches()) {
        const bool began = touch.Phase == TouchPhase::Began;
        const bool ended = touch.Phase == TouchPhase::Ended;
        // A touch exactly on the middle line counts as left.
        if (touch.Position.x > static_cast<float>(halfWidth)) {
            buttons.rightSidePressed = true;
            buttons.rightSidePressedFirstTime = buttons.rightSidePressedFirstTime || began;
            buttons.rightSideReleased = buttons.rightSideReleased || ended;
        } else {
            buttons.leftSidePressed = true;
            buttons.leftSidePressedFirstTime = buttons.leftSidePressedFirstTime || began;
        }

        const auto start =
            std::ranges::find(touchStartPositionByFingerId, touch.FingerId, &std::pair<int, Vec2>::first);
        // Finger ids come back for later touches, so a new touch overwrites the old start. A
        // second entry with the same id would never be reached by the search.
        if (began) {
            if (start != touchStartPositionByFingerId.end()) {
                start->second = touch.Position;
            } else {
                touchStartPositionByFingerId.emplace_back(touch.FingerId, touch.Position);
            }
        } else if (ended && start != touchStartPositionByFingerId.end()) {
            // Measured when the finger lifts, up or down alike: on a screen 1000 pixels high it
            // must end more than 330 from where it began.
            const float swipeHeight = static_cast<float>(Screen::Height()) * SWIPE_SCREEN_HEIGHT;
            Swipe = Swipe || std::abs(touch.Position.y - start->second.y) > swipeHeight;
        }
    }
}

void PlayerAvatarInput::MapButtons(const Buttons& buttons, const Vehicle* vehicle) {
    // A vehicle without fuel counts as none, so its bans on jumping and braking lapse.
    const bool fuelled = vehicle != nullptr && vehicle->HasFuel();
    const bool mayJump = !fuelled || vehicle->allowJumping;
    const bool mayBrake = !fuelled || vehicle->allowBraking;

    if (mayJump) {
        SetJump(buttons.rightSidePressed);
        // Presses and releases are or-ed, so they outlast this reading, while the held state is
        // replaced each time.
        JumpDown = JumpDown || buttons.rightSidePressedFirstTime;
        JumpReleased = JumpReleased || buttons.rightSideReleased;
    } else {
        SetJump(false);
        JumpDown = false;
        JumpReleased = false;
    }

    if (mayBrake) {
        Brake = buttons.leftSidePressed;
        BrakeSlalom = buttons.leftSidePressed && std::abs(HorizontalRotation) > BrakingSlalomInputDeadZone;
    } else {
        Brake = false;
        BrakeSlalom = false;
    }

    if (!fuelled) {
        UseVehicle = false;
        return;
    }
    // A button works the vehicle only where the rider has lost it. With braking banned and jumping
    // allowed, the left button sets UseVehicle and the right one still jumps.
    const bool brakeUses = buttons.leftSidePressed && !vehicle->allowBraking;
    const bool jumpUses = buttons.rightSidePressed && !vehicle->allowJumping;
    if (!brakeUses && !jumpUses) {
        UseVehicle = false;
    } else if (vehicle->inputMode == VehicleInputMode::Continuous) {
        UseVehicle = true;
    } else {
        // In any other mode holding the button counts only in the frame of the press. Each press
        // is paired with its own button, so one that the rider keeps cannot trigger the vehicle.
        UseVehicle = (brakeUses && buttons.leftSidePressedFirstTime) || (jumpUses && buttons.rightSidePressedFirstTime);
    }
}

}  // namespace vallundo
